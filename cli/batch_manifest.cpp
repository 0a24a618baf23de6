/*
 * Turns a CSV manifest into one argument list per row for single renders. ManifestReader::Open
 * opens the file or standard input, wraps ReadMore in a CsvStream, checks the header with
 * ReadHeader and collects the command line's options with GivenOptions. Next then skips blank rows
 * and lets MakeRow join the given options and the cells into arguments. ReadMore feeds Decode,
 * which settles the encoding once, at the first piece holding a byte outside ASCII. Option names
 * are compared through SameOption, which parses with the declared command line, so two names of
 * one option count as the same. Open must succeed before Next yields anything.
 */
#include "cli/batch_manifest.h"

#include "cli/command_line.h"
#include "cli/csv_reader.h"
#include "platform/codecs/image_format.h"
#include "platform/files/file_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cerrno>
#include <unistd.h>

namespace pakuma::cli {

// A header column: the option it names, lower-cased; flag when the option takes no value, so its
// cell is read as a switch; path when its value is a file name resolved against the manifest's
// folder.
struct Column {
    QString name;
    bool flag = false;
    bool path = false;
};

// An option of the batch's command line, handed to every row that does not
// give it in a cell.
struct GivenOption {
    QString name;
    bool flag = false;
    // Every value the command line gave this option, in order; each becomes its own name-and-value
    // pair.
    QStringList values;
    // One entry per header column, true where that column names this option; empty when built
    // without columns, as SharedArguments does.
    std::vector<bool> sameAsColumn;
};

namespace {

// The first argument of every row's list, and argv[0] of every probing parse.
const QString kProgram = QStringLiteral("pakuma-render");

// The batch's own options, and the options that make a run do something
// else than render; none of them makes sense for one row.
const QStringList kBatchOwn{QStringLiteral("batch"), QStringLiteral("batch-glob"), QStringLiteral("jobs"),
                            QStringLiteral("report"), QStringLiteral("skip-existing")};
const QStringList kCommands{QStringLiteral("list-presets"), QStringLiteral("help"), QStringLiteral("version"),
                            QStringLiteral("save-preset"), QStringLiteral("delete-preset")};
// Options whose values are files, taken from the manifest's folder.
const QStringList kPathOptions{QStringLiteral("left"), QStringLiteral("right"), QStringLiteral("output"),
                               QStringLiteral("presets"), QStringLiteral("top")};

// Unknown when the declared command line rejects the name.
enum class OptionKind { Unknown, Flag, Value };

// What the declarations say of a name: after "--name x" a flag leaves x as
// a positional argument, an option with a value takes it.
OptionKind KindOf(const QString& name)
{
    // A new parser is declared on every call; SameOption calls this twice and ReadHeader calls
    // SameOption for each earlier column, so checking a header costs parses in proportion to the
    // square of its columns.
    QCommandLineParser parser;
    DeclareCommandLine(parser);
    if (!parser.parse({kProgram, QStringLiteral("--") + name, QStringLiteral("x")}))
        return OptionKind::Unknown;
    return parser.positionalArguments().isEmpty() ? OptionKind::Value : OptionKind::Flag;
}

QStringList Tokens(const QString& name, bool flag, const QString& value = {})
{
    // One dash for a single-letter name and two otherwise, so "o" becomes "-o" and "output"
    // "--output"; a flag gets no value token, whatever value holds.
    QStringList tokens{(name.size() == 1 ? QStringLiteral("-") : QStringLiteral("--")) + name};
    if (!flag)
        tokens << value;
    return tokens;
}

bool IsAnyOf(const QString& name, const QStringList& options)
{
    // Goes through SameOption, so another name of a listed option matches as well.
    return std::any_of(options.begin(), options.end(), [&](const QString& o) { return SameOption(name, o); });
}

// The most bytes one read asks for; a read may return fewer.
constexpr qint64 kPieceBytes = 64 * 1024;

bool IsAscii(const QByteArray& bytes)
{
    // True for no bytes too.
    return std::all_of(bytes.begin(), bytes.end(), [](char c) { return static_cast<uchar>(c) < 0x80; });
}

// Where a UTF-8 sequence starts that the bytes end before it is complete;
// their size when none does.
qsizetype IncompleteUtf8Tail(const QByteArray& bytes)
{
    // Looks back at most three bytes, over continuation bytes (0x80..0xBF), and stops at an ASCII
    // byte. Example: a piece ending E2 82 has its lead byte two from the end; 2 < 3, so the E2's
    // index is returned. Ending E2 82 AC gives 3, which is not < 3, so the size is returned.
    for (qsizetype i = bytes.size() - 1; i >= 0 && i >= bytes.size() - 3; --i) {
        const auto c = static_cast<uchar>(bytes.at(i));
        if (c < 0x80)
            break;
        if (c >= 0xC0) {
            // A lead byte 0xF0 and up starts four bytes, 0xE0 and up three, 0xC0 and up two.
            const qsizetype length = c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
            return bytes.size() - i < length ? i : bytes.size();
        }
    }
    return bytes.size();
}

QString CannotRead(const QString& path, const QString& reason)
{
    return QStringLiteral("cannot read the manifest %1: %2").arg(path, reason);
}

// Why a cell cannot be used as it stands; empty when it can. Paths go to
// the file system as bytes that end at a NUL, so "a.png\0.jpg" would be
// checked as a JPEG name and written as a.png.
QString CellProblem(const QString& cell, const Column& column)
{
    // Only cells that are not empty reach this check.
    if (cell.contains(QChar(0)))
        return QStringLiteral("the %1 cell holds a NUL character").arg(column.name);
    return {};
}

// The cells without the empty ones at the end, which spreadsheets write for
// columns that were once used or formatted.
QStringList WithoutEmptyTail(QStringList cells)
{
    // Trimmed, so a cell of spaces counts as empty.
    while (!cells.isEmpty() && cells.last().trimmed().isEmpty())
        cells.removeLast();
    return cells;
}

std::optional<std::vector<Column>> ReadHeader(const QStringList& cells, QString& error)
{
    // At least two characters, the first a letter or digit, so single-letter names such as "o" and
    // names written with dashes fail here and are reported as no option.
    static const QRegularExpression shape(QStringLiteral("^[A-Za-z0-9][A-Za-z0-9-]+$"));
    std::vector<Column> columns;
    for (const QString& cell : WithoutEmptyTail(cells)) {
        // Lower-cased, so "Left" and "LEFT" name left.
        const QString name = cell.trimmed().toLower();
        // Only names of the right shape reach the parser.
        const OptionKind kind = shape.match(name).hasMatch() ? KindOf(name) : OptionKind::Unknown;
        if (kind == OptionKind::Unknown) {
            error = QStringLiteral("column \"%1\" is not an option of pakuma-render").arg(cell.trimmed());
            return std::nullopt;
        }
        if (IsAnyOf(name, kBatchOwn) || IsAnyOf(name, kCommands)) {
            error = QStringLiteral("column \"%1\" cannot be given per row").arg(name);
            return std::nullopt;
        }
        // Compared through SameOption, so two columns naming one option under different names are
        // refused too.
        for (const Column& earlier : columns) {
            if (SameOption(name, earlier.name)) {
                error = QStringLiteral("columns \"%1\" and \"%2\" give the same option").arg(earlier.name, name);
                return std::nullopt;
            }
        }
        columns.push_back({name, kind == OptionKind::Flag, IsAnyOf(name, kPathOptions)});
    }
    // Checked after all columns are read, so the order of columns does not matter.
    for (const char* required : {"left", "right", "output"}) {
        const QString name = QString::fromLatin1(required);
        if (std::none_of(columns.begin(), columns.end(), [&](const Column& c) { return SameOption(c.name, name); })) {
            error = QStringLiteral("the header has no column \"%1\"").arg(name);
            return std::nullopt;
        }
    }
    return columns;
}

std::vector<GivenOption> GivenOptions(const QCommandLineParser& commandLine, const std::vector<Column>& columns)
{
    std::vector<GivenOption> given;
    // optionNames repeats a name given twice and lists each name an option was given under; seen
    // drops the repeats, since values() already holds every value of the option.
    for (const QString& name : commandLine.optionNames()) {
        const bool seen = std::any_of(given.begin(), given.end(),
                                      [&](const GivenOption& g) { return SameOption(g.name, name); });
        if (seen || IsAnyOf(name, kBatchOwn))
            continue;
        // A flag has no values, so AppendGiven writes its name once.
        GivenOption option{name, KindOf(name) == OptionKind::Flag, commandLine.values(name), {}};
        for (const Column& column : columns)
            option.sameAsColumn.push_back(SameOption(column.name, name));
        given.push_back(std::move(option));
    }
    return given;
}

std::optional<bool> ReadSwitch(const QString& cell)
{
    // Any case, spaces around ignored; an empty cell never comes here, because MakeRow skips it
    // first.
    const QString word = cell.trimmed().toLower();
    if (QStringList{"1", "true", "yes", "y", "on"}.contains(word))
        return true;
    if (QStringList{"0", "false", "no", "n", "off"}.contains(word))
        return false;
    return std::nullopt;
}

void AppendGiven(QStringList& arguments, const GivenOption& option)
{
    if (option.flag)
        arguments << Tokens(option.name, true);
    // One pair per value: two values of top give "--top a --top b".
    for (const QString& value : option.values)
        arguments << Tokens(option.name, false, value);
}

ManifestRow MakeRow(const CsvRecord& record, const std::vector<Column>& columns,
                    const std::vector<GivenOption>& given, const QDir& folder)
{
    // An error the CSV reader found in the record is kept with its line, and the cells are not
    // used.
    ManifestRow row{record.line, {kProgram}, record.error};
    if (!row.error.isEmpty())
        return row;
    const auto columnCount = static_cast<qsizetype>(columns.size());
    // Extra cells that are all empty are cut away and the row is made again. Example: header of 3
    // columns, "a,b,c,," has 5 cells, 3 without the empty tail, so it is resized to 3 and the
    // second call passes the count check.
    if (record.cells.size() > columnCount && WithoutEmptyTail(record.cells).size() <= columnCount) {
        CsvRecord trimmed = record;
        trimmed.cells.resize(columnCount);
        return MakeRow(trimmed, columns, given, folder);
    }
    // A row with too few cells, or with a non-empty cell past the header, fails here.
    if (record.cells.size() != columnCount) {
        row.error = QStringLiteral("%1 cells where the header has %2").arg(record.cells.size()).arg(columns.size());
        return row;
    }
    // A cell of spaces is empty: it neither overrides a given option nor adds one.
    const auto hasCell = [&](std::size_t i) { return !record.cells[static_cast<qsizetype>(i)].trimmed().isEmpty(); };
    // Given options come first in the list, cell options after them. A given option is left out
    // only when a column naming it has a non-empty cell; an empty cell leaves the command line's
    // value in force.
    for (const GivenOption& option : given) {
        bool overridden = false;
        for (std::size_t i = 0; i < columns.size(); ++i)
            overridden = overridden || (option.sameAsColumn[i] && hasCell(i));
        if (!overridden)
            AppendGiven(row.arguments, option);
    }
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Column& column = columns[i];
        const QString& cell = record.cells[static_cast<qsizetype>(i)];
        if (!hasCell(i))
            continue;
        row.error = CellProblem(cell, column);
        if (!row.error.isEmpty())
            return row;
        if (!column.flag) {
            // The cell is passed untrimmed; QDir::filePath leaves an absolute path as it is and
            // joins a relative one to the manifest's folder.
            row.arguments << Tokens(column.name, false, column.path ? folder.filePath(cell) : cell);
            continue;
        }
        const std::optional<bool> on = ReadSwitch(cell);
        if (!on) {
            row.error = QStringLiteral("bad value for %1: \"%2\" is not true or false (1/0, true/false, yes/no, "
                                       "on/off)").arg(column.name, cell);
            return row;
        }
        // A false cell adds nothing, yet it counts as a given cell, so it also keeps the command
        // line's flag off for this row.
        if (*on)
            row.arguments << Tokens(column.name, true);
    }
    return row;
}

} // namespace

QString CommandBesideBatch(const QCommandLineParser& commandLine)
{
    // The first such option in the order the command line gave them.
    for (const QString& name : commandLine.optionNames()) {
        if (IsAnyOf(name, kCommands))
            return name;
    }
    return {};
}

// Parses a alone, with a dummy value when it takes one, then asks whether b is set; that holds
// only when both are names of one declared option. An unknown name equals nothing, not even
// itself.
bool SameOption(const QString& a, const QString& b)
{
    const OptionKind kind = KindOf(a);
    if (kind == OptionKind::Unknown || KindOf(b) == OptionKind::Unknown)
        return false;
    QCommandLineParser parser;
    DeclareCommandLine(parser);
    return parser.parse(QStringList{kProgram} << Tokens(a, kind == OptionKind::Flag, QStringLiteral("x")))
        && parser.isSet(b);
}

QStringList SharedArguments(const QCommandLineParser& commandLine, const QStringList& leaveOut)
{
    QStringList arguments{kProgram};
    // No columns, so nothing is overridden; GivenOptions has already dropped the batch's own
    // options.
    for (const GivenOption& option : GivenOptions(commandLine, {})) {
        if (!IsAnyOf(option.name, leaveOut))
            AppendGiven(arguments, option);
    }
    return arguments;
}

// Only stores; Open has to run before Next gives rows.
ManifestReader::ManifestReader(const QString& path, const QCommandLineParser& commandLine)
    : m_path(path)
    , m_commandLine(commandLine)
    , m_file(path)
{
}

ManifestReader::~ManifestReader() = default;

// Called by CsvStream whenever it needs text; true while more may come, false at the end, on an
// error or after an interrupt.
bool ManifestReader::ReadMore(QString& more)
{
    if (!m_error.isEmpty())
        return false;
    // What is there, without waiting for a whole piece: a manifest that
    // comes from a pipe is rendered as its rows arrive.
    QByteArray bytes(kPieceBytes, Qt::Uninitialized);
    // A raw read returns whatever is there; a result of zero is the end of the file.
    const ssize_t got = ::read(m_file.handle(), bytes.data(), static_cast<std::size_t>(bytes.size()));
    // Stops with no error set, so the CSV stream ends as if at the end of the file.
    if (got < 0 && errno == EINTR)
        return false; // an interrupt: the batch stops reading
    if (got < 0) {
        m_error = CannotRead(m_path, qt_error_string(errno));
        return false;
    }
    // Drops the part of the buffer the read did not fill.
    bytes.truncate(got);
    const bool atEnd = bytes.isEmpty();
    more += Decode(std::move(bytes), atEnd);
    return m_error.isEmpty() && !atEnd;
}

QString ManifestReader::Decode(QByteArray bytes, bool atEnd)
{
    if (m_encoding == Encoding::Undecided) {
        // A sequence cut at the piece's end waits for the rest, so that a
        // UTF-8 character split between two reads decides nothing.
        bytes.prepend(std::exchange(m_held, QByteArray()));
        // At the end nothing is held back: an unfinished sequence is decoded as it is and counted
        // as cutShort below.
        if (!atEnd) {
            const qsizetype cut = IncompleteUtf8Tail(bytes);
            m_held = bytes.mid(cut);
            bytes.truncate(cut);
        }
        // ASCII reads alike either way, so this piece decides nothing and any held bytes wait for
        // the next one.
        if (IsAscii(bytes))
            return m_decoder(bytes);
        // A sequence still open at the end of the file is no UTF-8 either.
        const bool cutShort = atEnd && IncompleteUtf8Tail(bytes) < bytes.size();
        QString text = m_decoder(bytes);
        if (!m_decoder.hasError() && !cutShort) {
            m_encoding = Encoding::Utf8;
            // The held tail follows the text through the same decoder, which goes on from where
            // the text ended.
            return text + m_decoder(std::exchange(m_held, QByteArray()));
        }
        // Without a Windows-1252 codec on the system, a file that is not UTF-8 ends up as an error
        // instead.
        if (m_fallback.isValid()) {
            m_encoding = Encoding::Windows1252;
            m_note = QStringLiteral("%1 is not UTF-8 text; read as Windows-1252").arg(m_path);
            return m_fallback(bytes + std::exchange(m_held, QByteArray()));
        }
    } else if (m_encoding == Encoding::Windows1252) {
        // Once Windows-1252 is decided, every byte decodes, so reading never fails here.
        return m_fallback(bytes);
    } else {
        // UTF-8 has been decided, so a bad sequence in a later piece ends reading with an error.
        QString text = m_decoder(bytes);
        if (!m_decoder.hasError())
            return text;
    }
    m_error = QStringLiteral("%1 is not UTF-8 text").arg(m_path);
    return {};
}

bool ManifestReader::Open(QString& error)
{
    if (StatusOf(m_path).folder) {
        error = CannotRead(m_path, QStringLiteral("it is a folder"));
        return false;
    }
    // "-" is standard input; its relative paths are taken from the working
    // folder, as the shell that feeds it would take them.
    const bool input = IsStandardStream(m_path);
    // Standard input is opened on its descriptor and left open when m_file goes away.
    const QString refusal = input ? m_file.open(STDIN_FILENO, QIODevice::ReadOnly, QFileDevice::DontCloseHandle)
                                        ? QString()
                                        : m_file.errorString()
                                  : OpenForReading(m_path, m_file);
    if (!refusal.isEmpty()) {
        error = CannotRead(m_path, refusal);
        return false;
    }
    // The stream is owned by the reader, so the this it captures outlives every call it makes.
    m_csv = std::make_unique<CsvStream>([this](QString& more) { return ReadMore(more); });
    const std::optional<CsvRecord> header = m_csv->Next();
    if (!header || !header->error.isEmpty()) {
        // The reader's own read or decode error comes first, then the CSV stream's, then the
        // header's own; with none of these the file was empty.
        error = !m_error.isEmpty() ? m_error
            : QStringLiteral("%1: %2").arg(m_path, !m_csv->Error().isEmpty() ? m_csv->Error()
                                                   : header ? header->error : QStringLiteral("no header row"));
        return false;
    }
    const std::optional<std::vector<Column>> columns = ReadHeader(header->cells, error);
    if (!columns) {
        // Puts the path and the header's line before ReadHeader's reason.
        error = QStringLiteral("%1:%2: %3").arg(m_path).arg(header->line).arg(error);
        return false;
    }
    m_columns = *columns;
    // Worked out once against the header, and shared by every row.
    m_given = GivenOptions(m_commandLine, m_columns);
    // The folder relative path cells are joined to: the working folder for standard input, else
    // the manifest's folder.
    m_folder = input ? AbsoluteFileName(QStringLiteral(".")) : QFileInfo(AbsoluteFileName(m_path)).path();
    return true;
}

QString ManifestReader::Where(int line) const
{
    // "-" is named "standard input" in messages.
    return QStringLiteral("%1:%2").arg(IsStandardStream(m_path) ? QStringLiteral("standard input") : m_path).arg(line);
}

std::optional<ManifestRow> ManifestReader::Next()
{
    if (!m_csv)
        return std::nullopt;
    std::optional<CsvRecord> record;
    // Rows of empty cells are how spreadsheets end a sheet; they are blank.
    do
        record = m_csv->Next();
    while (record && record->error.isEmpty() && WithoutEmptyTail(record->cells).isEmpty());
    if (!record) {
        // The CSV error is kept only when the reader has none, so a read or decode failure is the
        // one reported.
        if (m_error.isEmpty() && !m_csv->Error().isEmpty())
            m_error = QStringLiteral("%1: %2").arg(m_path, m_csv->Error());
        return std::nullopt;
    }
    return MakeRow(*record, m_columns, m_given, QDir(m_folder));
}

std::optional<std::vector<ManifestRow>> ReadManifest(const QString& path, const QCommandLineParser& commandLine,
                                                     QString& error)
{
    // Holds every row in memory; a bad row keeps its own error, and only a failure of the file
    // makes the whole call fail.
    ManifestReader reader(path, commandLine);
    if (!reader.Open(error))
        return std::nullopt;
    std::vector<ManifestRow> rows;
    while (std::optional<ManifestRow> row = reader.Next())
        rows.push_back(std::move(*row));
    if (!reader.Error().isEmpty()) {
        error = reader.Error();
        return std::nullopt;
    }
    return rows;
}

} // namespace pakuma::cli
