#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <QFile>
#include <QStringDecoder>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace pakuma::cli {

// One manifest row as the argument list of a single run (program name
// first), or the reason its cells cannot make one.
struct ManifestRow {
    int line = 0;
    QStringList arguments;
    QString error;
};

class CsvStream;
struct Column;
struct GivenOption;

// Where a batch's rows come from: a manifest or the files a pattern matches.
class RowSource {
public:
    virtual ~RowSource() = default;
    // The next row; nothing at the end or where reading had to stop, which
    // Error() then says.
    virtual std::optional<ManifestRow> Next() = 0;
    virtual const QString& Error() const = 0;
    // A remark on the reading made since the last call, once; empty if none.
    virtual QString TakeNote() { return {}; }
    // How messages name a row: "cat.csv:3", or the file a pattern matched.
    virtual QString Where(int line) const = 0;
};

// Reads a CSV manifest a row at a time, in memory that does not grow with
// its rows, and turns each row into arguments: the options of `commandLine`
// (the batch's own left out) unless a cell gives the same option, then one
// option per non-empty cell. Relative paths in cells are taken from the
// manifest's folder. A cell holding a NUL, or a path the file system would
// read as another name, makes a bad row.
//
// Cells may be separated by commas, semicolons or tabs, as the header line
// shows; header names are read in any case, and empty cells after the last
// column are no column. The text is UTF-8 unless the first piece read that
// holds a byte outside ASCII is not UTF-8: then the whole file is read as
// Windows-1252, which is what spreadsheets save as "CSV" in many locales.
// Up to that piece both readings give the same text, so rows read before
// the decision are never read again; a file found to be UTF-8 that later
// holds a byte sequence UTF-8 does not allow stops there.
class ManifestReader : public RowSource {
public:
    ManifestReader(const QString& path, const QCommandLineParser& commandLine);
    ~ManifestReader() override;

    // Opens the file and reads its header; false, with a reason, when the
    // file or its header cannot be used at all.
    bool Open(QString& error);

    // Errors are "LINE: reason" or the file's own failure.
    std::optional<ManifestRow> Next() override;
    const QString& Error() const override { return m_error; }
    // Says once that the file was read as Windows-1252.
    QString TakeNote() override { return std::exchange(m_note, QString()); }
    QString Where(int line) const override;

private:
    enum class Encoding { Undecided, Utf8, Windows1252 };

    bool ReadMore(QString& more);
    QString Decode(QByteArray bytes, bool atEnd);

    QString m_path;
    const QCommandLineParser& m_commandLine;
    QFile m_file;
    Encoding m_encoding = Encoding::Undecided;
    QByteArray m_held; // an incomplete UTF-8 sequence at a piece's end, while undecided
    QStringDecoder m_decoder{QStringDecoder::Utf8};
    QStringDecoder m_fallback{"windows-1252"};
    QString m_note;
    std::unique_ptr<CsvStream> m_csv;
    std::vector<Column> m_columns;
    std::vector<GivenOption> m_given;
    QString m_folder;
    QString m_error;
};

// Reads a whole CSV manifest, as ManifestReader does, into rows: the options of
// `commandLine` (the batch's own left out) unless a cell gives the same
// option, then one option per non-empty cell. Relative paths in cells are
// taken from the manifest's folder. Nothing, with a reason, when the file or
// its header cannot be used at all.
std::optional<std::vector<ManifestRow>> ReadManifest(const QString& path, const QCommandLineParser& commandLine,
                                                     QString& error);

// The options of the batch's command line that every row starts from, as
// arguments (program name first), the batch's own and `leaveOut` left out.
QStringList SharedArguments(const QCommandLineParser& commandLine, const QStringList& leaveOut = {});

// The first option of the command line that runs a command of its own
// (--list-presets, --save-preset, ...) rather than a render; empty if none.
QString CommandBesideBatch(const QCommandLineParser& commandLine);

// Whether the two names are the same option of pakuma-render.
bool SameOption(const QString& a, const QString& b);

} // namespace pakuma::cli
