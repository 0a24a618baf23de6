#include "cli/batch_run.h"

#include "cli/batch_manifest.h"
#include "cli/batch_options.h"
#include "cli/batch_pool.h"
#include "cli/batch_progress.h"
#include "cli/batch_report.h"
#include "cli/command_line.h"
#include "cli/file_identity.h"
#include "cli/glob_rows.h"
#include "cli/interrupt_guard.h"
#include "cli/view_options.h"
#include "platform/codecs/image_format.h"
#include "platform/files/file_name.h"
#include "platform/files/in_place_write.h"
#include "platform/files/replacing_file.h"

#include <QElapsedTimer>
#include <QFile>

#include <algorithm>
#include <climits>
#include <deque>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

namespace pakuma::cli {
namespace {

const QString kPrefix = QStringLiteral("pakuma-render: ");

// Rows are read this far ahead of the first one handed to the workers: two
// rows naming one file within it both fail before either runs; a clash
// farther apart fails the later row, which never runs.
constexpr std::size_t kReadAhead = 256;
constexpr std::size_t kQueuePerWorker = 4;

// What --batch-glob needs beside it, and what it cannot have.
QString GlobMisuse(const QCommandLineParser& parser)
{
    if (parser.isSet(QStringLiteral("right")))
        return QStringLiteral("--right cannot be combined with --batch-glob: the matching files are the fronts");
    if (!parser.isSet(QStringLiteral("left")))
        return QStringLiteral("--batch-glob needs --left, the spine of every box");
    // A name without either would be the same file for every match.
    const QString output = parser.value(QStringLiteral("output"));
    if (!output.contains(QStringLiteral("{name}")) && !output.contains(QStringLiteral("{dir}")))
        return QStringLiteral("--batch-glob needs --output with {name} or {dir} in it, e.g. -o 'out/{name}.png'");
    return {};
}

// Options that cannot stand beside a batch, and why.
QString CommandLineMisuse(const QCommandLineParser& parser)
{
    const QString batch = parser.isSet(QStringLiteral("batch")) ? QStringLiteral("--batch") : QStringLiteral("--batch-glob");
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
    if (const QString command = CommandBesideBatch(parser); !command.isEmpty())
        return QStringLiteral("--%1 cannot be combined with %2").arg(command, batch);
    if (parser.isSet(QStringLiteral("batch")) && parser.isSet(QStringLiteral("output")))
        return QStringLiteral("--output is given per row, in the manifest's output column");
    if (parser.isSet(QStringLiteral("batch-glob")))
        if (const QString misuse = GlobMisuse(parser); !misuse.isEmpty())
            return misuse;
    // Options meant for every row are checked once here, rather than failing
    // every row alike; the file names stand in for the rows' own.
    QCommandLineParser shared;
    DeclareCommandLine(shared);
    QStringList arguments = SharedArguments(parser, {QStringLiteral("left"), QStringLiteral("output")});
    arguments << QStringLiteral("--left") << QStringLiteral("l.png") << QStringLiteral("--right")
              << QStringLiteral("r.png") << QStringLiteral("--output") << QStringLiteral("o.png");
    // Camera options may be meant for rows whose turn column switches the
    // 3D view on; a turn stands in for theirs.
    const QStringList camera = CameraOptions();
    if (!parser.isSet(QStringLiteral("turn"))
        && std::any_of(camera.begin(), camera.end(), [&](const QString& name) { return parser.isSet(name); }))
        arguments << QStringLiteral("--turn") << QStringLiteral("0");
    QString error;
    if (!shared.parse(arguments))
        return shared.errorText();
    if (!PrepareRequest(shared, error))
        return error;
    return {};
}

// An existing report is replaced only by a report: anything else at the
// name may be a face, a picture or the manifest of this very run.
bool HoldsAReport(const QString& path)
{
    QFile file;
    if (!OpenForReading(path, file).isEmpty())
        return true; // the write says why
    const QByteArray start = file.read(64).trimmed();
    return start.isEmpty() || start.startsWith('[');
}

QString ReportMisuse(const QString& path, const QString& manifest)
{
    if (path.isEmpty())
        return {};
    const QString prefix = QStringLiteral("cannot write the report %1: ").arg(path);
    if (IsStandardStream(path))
        return {}; // written whole at the end
    struct stat st {};
    const bool exists = ::stat(FileNameBytes(path).constData(), &st) == 0;
    if (exists && !NonRegularFileReason(st.st_mode).isEmpty())
        return prefix + NonRegularFileReason(st.st_mode);
    if (!manifest.isEmpty() && !IsStandardStream(manifest) && SameFile(KeysOf(path), KeysOf(manifest)))
        return prefix + QStringLiteral("it is the manifest");
    if (exists && !HoldsAReport(path))
        return prefix + QStringLiteral("the file holds something other than a report");
    ReplacingFile probe(path);
    if (!probe.Open())
        return prefix + probe.ErrorString();
    probe.Cancel();
    return {};
}

// Parses one row's arguments the way a single run parses its own; the row
// fails with the reason a single run would give.
std::optional<RenderRequest> RowRequest(const ManifestRow& row, QString& output, QString& error)
{
    if (!row.error.isEmpty()) {
        error = row.error;
        return std::nullopt;
    }
    QCommandLineParser parser;
    DeclareCommandLine(parser);
    if (!parser.parse(row.arguments)) {
        error = parser.errorText();
        return std::nullopt;
    }
    output = parser.value(QStringLiteral("output"));
    return PrepareRequest(parser, error);
}

// A row read, not yet handed to the workers.
struct ReadRow {
    RowOutcome outcome;
    std::optional<RenderRequest> request;
};

class Batch {
public:
    Batch(const BatchSettings& settings, QTextStream& err, InterruptGuard& guard)
        : m_settings(settings)
        , m_err(err)
        , m_guard(guard)
        , m_progress(err, 0, BatchProgress::StderrIsTerminal())
    {
    }

    // Renders the rows as they are read; ends the process by the signal
    // when interrupted.
    int Run(RowSource& rows);

private:
    void Read(RowSource& rows);
    void Check(ReadRow& row);
    void SkipIfWritten(ReadRow& row);
    void Fail(ReadRow& row, const QString& error);
    void Release(BatchPool& pool);
    void Finished(const RowOutcome& outcome);
    int FirstOpenLine() const;
    int Finish(const BatchPool& pool, const QString& readError);
    void Note(RowSource& rows);

    const BatchSettings& m_settings;
    QTextStream& m_err;
    InterruptGuard& m_guard;
    BatchProgress m_progress;
    ReportFile m_report;
    std::vector<RowOutcome> m_reportRows; // for --report -, printed whole at the end
    std::vector<FileKey> m_reportKeys;
    std::vector<FileKey> m_manifestKeys;
    IdentitySet m_outputs;
    std::deque<ReadRow> m_ahead;
    std::set<int> m_running; // lines handed to the pool, not yet back
    RowSource* m_rows = nullptr;
    bool m_readAll = false;
    bool m_reportFailed = false;
    int m_read = 0, m_written = 0, m_failed = 0, m_skipped = 0;
    QElapsedTimer m_clock;
};

int Batch::Run(RowSource& rows)
{
    m_rows = &rows;
    m_clock.start();
    if (!m_settings.manifestPath.isEmpty() && !IsStandardStream(m_settings.manifestPath))
        m_manifestKeys = KeysOf(m_settings.manifestPath);
    if (!m_settings.reportPath.isEmpty() && !IsStandardStream(m_settings.reportPath)) {
        QString error;
        if (!m_report.Create(m_settings.reportPath, error)) {
            m_err << kPrefix << error << Qt::endl;
            return 2;
        }
        m_reportKeys = KeysOf(m_settings.reportPath);
    }
    BatchPool pool([] { return InterruptGuard::Caught() != 0; });
    pool.SetJobs(m_settings.jobs);
    while (!InterruptGuard::Caught() && !(m_readAll && m_ahead.empty() && pool.Done())) {
        Read(rows);
        Release(pool);
        for (const RowOutcome& outcome : pool.TakeFinished(std::chrono::milliseconds(100)))
            Finished(outcome);
        m_progress.Update(m_written + m_failed + m_skipped);
    }
    if (InterruptGuard::Caught()) {
        for (const RowOutcome& outcome : pool.Abandon())
            Finished(outcome);
    }
    m_progress.Finish();
    const int status = Finish(pool, rows.Error());
    if (InterruptGuard::Caught())
        m_guard.Reraise(); // with the rows still rendering left as they are
    return status;
}

void Batch::Note(RowSource& rows)
{
    if (const QString note = rows.TakeNote(); !note.isEmpty())
        m_progress.Message(kPrefix + note);
}

void Batch::Read(RowSource& rows)
{
    while (!m_readAll && m_ahead.size() < kReadAhead && !InterruptGuard::Caught()) {
        std::optional<ManifestRow> row = rows.Next();
        Note(rows);
        if (!row) {
            m_readAll = true;
            break;
        }
        ReadRow read;
        read.outcome.line = row->line;
        QString error;
        read.request = RowRequest(*row, read.outcome.output, error);
        m_ahead.push_back(std::move(read));
        if (!error.isEmpty())
            Fail(m_ahead.back(), error);
        else
            Check(m_ahead.back());
        SkipIfWritten(m_ahead.back());
        m_progress.SetTotal(++m_read);
    }
}

void Batch::Fail(ReadRow& row, const QString& error)
{
    row.request.reset();
    row.outcome.error = error;
    row.outcome.messages = {error};
}

// The files a row reads and writes against the report, the manifest and the
// outputs of the rows before it.
void Batch::Check(ReadRow& row)
{
    const RenderRequest& r = *row.request;
    const std::vector<FileKey> output = KeysOf(r.outputPath);
    QStringList files{r.outputPath, r.leftPath, r.rightPath};
    if (r.view3d && !r.view3d->topImage.isEmpty())
        files << r.view3d->topImage;
    for (const QString& file : files)
        if (SameFile(KeysOf(file), m_reportKeys))
            return Fail(row, QStringLiteral("%1 is the --report file").arg(file));
    if (SameFile(output, m_manifestKeys))
        return Fail(row, QStringLiteral("the output %1 is the manifest").arg(r.outputPath));
    const int earlier = m_outputs.Add(output, row.outcome.line);
    if (earlier == 0)
        return;
    Fail(row, QStringLiteral("writes the same file as line %1: %2").arg(earlier).arg(r.outputPath));
    for (ReadRow& other : m_ahead) {
        if (other.outcome.line == earlier && other.request)
            Fail(other, QStringLiteral("writes the same file as line %1: %2")
                            .arg(row.outcome.line).arg(other.request->outputPath));
    }
}

// With --skip-existing, a row whose output is a file that is not empty is
// finished already: outputs are written whole under their name or not at all.
void Batch::SkipIfWritten(ReadRow& row)
{
    if (!m_settings.skipExisting || !row.request)
        return;
    const PathStatus output = StatusOf(row.request->outputPath);
    if (!output.regular || output.size == 0)
        return;
    row.request.reset();
    row.outcome.skipped = true;
}

// Hands the rows that have been read far enough ahead to the workers, or
// reports them when they failed already.
void Batch::Release(BatchPool& pool)
{
    const std::size_t queueLimit = kQueuePerWorker * static_cast<std::size_t>(std::max(1, pool.Workers()));
    while (!m_ahead.empty() && (m_readAll || m_ahead.size() >= kReadAhead) && pool.Waiting() < queueLimit) {
        ReadRow row = std::move(m_ahead.front());
        m_ahead.pop_front();
        if (!row.request) {
            row.outcome.finished = true;
            Finished(row.outcome);
            continue;
        }
        m_running.insert(row.outcome.line);
        pool.Add({std::move(*row.request), std::move(row.outcome)});
    }
    if (m_readAll && m_ahead.empty())
        pool.Close();
}

int Batch::FirstOpenLine() const
{
    int line = m_running.empty() ? INT_MAX : *m_running.begin();
    if (!m_ahead.empty())
        line = std::min(line, m_ahead.front().outcome.line);
    return line;
}

void Batch::Finished(const RowOutcome& outcome)
{
    m_running.erase(outcome.line);
    ++(!outcome.error.isEmpty() ? m_failed : outcome.skipped ? m_skipped : m_written);
    for (const QString& message : outcome.messages)
        m_progress.Message(QStringLiteral("%1%2: %3").arg(kPrefix, m_rows->Where(outcome.line), message));
    QString error;
    if (m_report.IsOpen() && !m_reportFailed && !m_report.Add(outcome, error)) {
        m_reportFailed = true;
        m_progress.Message(kPrefix + error);
    }
    m_report.Settle(FirstOpenLine());
    if (IsStandardStream(m_settings.reportPath))
        m_reportRows.push_back(outcome);
}

int Batch::Finish(const BatchPool& pool, const QString& readError)
{
    if (!readError.isEmpty())
        m_err << kPrefix << readError << QStringLiteral("; the rows after it were not read") << Qt::endl;
    if (pool.Workers() < m_settings.jobs && !pool.StartFailure().isEmpty())
        m_err << kPrefix
              << QStringLiteral("only %1 of %2 worker threads could be started (%3)%4")
                     .arg(pool.Workers()).arg(m_settings.jobs).arg(pool.StartFailure(),
                          pool.Workers() == 0 ? QStringLiteral("; the rows ran one at a time") : QString())
              << Qt::endl;
    m_err << kPrefix << QStringLiteral("%1 of %2 rows written").arg(m_written).arg(m_read);
    if (m_settings.skipExisting)
        m_err << QStringLiteral(", %1 skipped as already written").arg(m_skipped);
    if (m_failed > 0)
        m_err << QStringLiteral(", %1 failed").arg(m_failed);
    if (InterruptGuard::Caught())
        m_err << QStringLiteral(", %1 not done: interrupted").arg(m_read - m_written - m_failed - m_skipped);
    const QString workers = pool.Workers() == 0 ? QStringLiteral("the main thread")
        : pool.Workers() == 1                    ? QStringLiteral("1 worker")
                                                 : QStringLiteral("%1 workers").arg(pool.Workers());
    m_err << QStringLiteral(" in %1 s on %2 (%3 images decoded)")
                 .arg(m_clock.elapsed() / 1000.0, 0, 'f', 1)
                 .arg(workers)
                 .arg(pool.Decodes())
          << Qt::endl;
    if (IsStandardStream(m_settings.reportPath)) {
        std::sort(m_reportRows.begin(), m_reportRows.end(),
                  [](const RowOutcome& a, const RowOutcome& b) { return a.line < b.line; });
        QFile out;
        if (!out.open(STDOUT_FILENO, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)
            || out.write(ReportJson(m_reportRows)) < 0 || !out.flush()) {
            m_err << kPrefix << QStringLiteral("cannot write the report to standard output") << Qt::endl;
            m_reportFailed = true;
        }
    }
    if (!readError.isEmpty())
        return 2;
    return m_failed > 0 || m_reportFailed ? 1 : 0;
}

} // namespace

int RunBatch(const QCommandLineParser& parser, QTextStream& err)
{
    QString error;
    const std::optional<BatchSettings> settings = ReadBatchSettings(parser, error);
    if (settings) {
        error = CommandLineMisuse(parser);
        if (error.isEmpty())
            error = ReportMisuse(settings->reportPath, settings->manifestPath);
    }
    if (!error.isEmpty()) {
        err << kPrefix << error << Qt::endl;
        return 2;
    }
    InterruptGuard guard;
    ManifestReader reader(settings->manifestPath, parser);
    GlobRows matches(settings->pattern, parser);
    const bool opened = settings->pattern.isEmpty() ? reader.Open(error) : matches.Open(error);
    if (!opened) {
        err << kPrefix << error << Qt::endl;
        return 2;
    }
    RowSource& rows = settings->pattern.isEmpty() ? static_cast<RowSource&>(reader) : matches;
    if (const QString note = rows.TakeNote(); !note.isEmpty())
        err << kPrefix << note << Qt::endl;
    Batch batch(*settings, err, guard);
    return batch.Run(rows);
}

} // namespace pakuma::cli
