#include "cli/batch_run.h"

#include "cli/batch_manifest.h"
#include "cli/batch_options.h"
#include "cli/batch_pool.h"
#include "cli/batch_progress.h"
#include "cli/command_line.h"
#include "cli/interrupt_guard.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QHash>
#include <QSaveFile>

namespace pakuma::cli {
namespace {

const QString kPrefix = QStringLiteral("pakuma-render: ");

// Options that cannot stand beside --batch, and why.
QString CommandLineMisuse(const QCommandLineParser& parser)
{
    if (!parser.positionalArguments().isEmpty())
        return QStringLiteral("unexpected argument %1").arg(parser.positionalArguments().first());
    if (const QString command = CommandBesideBatch(parser); !command.isEmpty())
        return QStringLiteral("--%1 cannot be combined with --batch").arg(command);
    if (parser.isSet(QStringLiteral("output")))
        return QStringLiteral("--output is given per row, in the manifest's output column");
    // Options meant for every row are checked once here, rather than failing
    // every row alike; the file names stand in for the rows' own.
    QCommandLineParser shared;
    DeclareCommandLine(shared);
    QStringList arguments = SharedArguments(parser);
    arguments << QStringLiteral("--left") << QStringLiteral("l.png") << QStringLiteral("--right")
              << QStringLiteral("r.png") << QStringLiteral("--output") << QStringLiteral("o.png");
    QString error;
    if (!shared.parse(arguments))
        return shared.errorText();
    if (!PrepareRequest(shared, error))
        return error;
    return {};
}

QString ReportMisuse(const QString& path)
{
    if (path.isEmpty())
        return {};
    QSaveFile probe(path);
    if (QFileInfo(path).isDir() || !probe.open(QIODevice::WriteOnly))
        return QStringLiteral("cannot write the report %1: %2").arg(path, probe.errorString());
    probe.cancelWriting();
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

QString FileKey(const QString& path) { return QDir::cleanPath(QFileInfo(path).absoluteFilePath()); }

class Batch {
public:
    Batch(const BatchSettings& settings, QTextStream& err, int rows)
        : m_settings(settings)
        , m_err(err)
        , m_progress(err, rows, BatchProgress::StderrIsTerminal())
    {
    }

    int Run(const std::vector<ManifestRow>& rows);

private:
    void Prepare(const std::vector<ManifestRow>& rows);
    void Report(std::size_t row);
    int Finish(int decodes);

    const BatchSettings& m_settings;
    QTextStream& m_err;
    BatchProgress m_progress;
    std::vector<std::optional<RenderRequest>> m_requests;
    std::vector<RowOutcome> m_outcomes;
    int m_done = 0;
    QElapsedTimer m_clock;
};

int Batch::Run(const std::vector<ManifestRow>& rows)
{
    m_clock.start();
    Prepare(rows);
    m_progress.Update(m_done);
    int decodes = 0;
    if (!InterruptGuard::Caught()) {
        BatchPool pool(m_requests, m_outcomes);
        decodes = pool.Run(m_settings.jobs, {[] { return InterruptGuard::Caught() != 0; },
                                              [this](std::size_t row) { Report(row); },
                                              [this] { m_progress.Update(m_done); }});
    }
    m_progress.Finish();
    return Finish(decodes);
}

void Batch::Prepare(const std::vector<ManifestRow>& rows)
{
    QHash<QString, int> outputs; // file -> line of the first row writing it
    for (const ManifestRow& row : rows) {
        if (InterruptGuard::Caught())
            break;
        QString error;
        RowOutcome outcome;
        outcome.line = row.line;
        std::optional<RenderRequest> request = RowRequest(row, outcome.output, error);
        if (request) {
            const int first = outputs.value(FileKey(request->outputPath), 0);
            if (first)
                error = QStringLiteral("writes the same file as line %1: %2").arg(first).arg(request->outputPath);
            else
                outputs.insert(FileKey(request->outputPath), row.line);
        }
        if (!error.isEmpty())
            request.reset();
        outcome.error = error;
        outcome.messages = error.isEmpty() ? QStringList() : QStringList{error};
        outcome.finished = !request;
        m_requests.push_back(std::move(request));
        m_outcomes.push_back(std::move(outcome));
        if (!error.isEmpty())
            Report(m_outcomes.size() - 1);
    }
}

void Batch::Report(std::size_t row)
{
    const RowOutcome& outcome = m_outcomes[row];
    ++m_done;
    for (const QString& message : outcome.messages)
        m_progress.Message(QStringLiteral("%1%2:%3: %4").arg(kPrefix, m_settings.manifestPath).arg(outcome.line).arg(message));
}

int Batch::Finish(int decodes)
{
    int written = 0, failed = 0;
    for (const RowOutcome& outcome : m_outcomes) {
        written += outcome.finished && outcome.error.isEmpty();
        failed += outcome.finished && !outcome.error.isEmpty();
    }
    const auto total = static_cast<int>(m_outcomes.size());
    m_err << kPrefix << QStringLiteral("%1 of %2 rows written").arg(written).arg(total);
    if (failed > 0)
        m_err << QStringLiteral(", %1 failed").arg(failed);
    if (InterruptGuard::Caught())
        m_err << QStringLiteral(", %1 not done: interrupted").arg(total - written - failed);
    m_err << QStringLiteral(" in %1 s (%2 images decoded)").arg(m_clock.elapsed() / 1000.0, 0, 'f', 1).arg(decodes)
          << Qt::endl;
    QString error;
    const bool reported = m_settings.reportPath.isEmpty() || WriteReport(m_settings.reportPath, m_outcomes, error);
    if (!reported)
        m_err << kPrefix << error << Qt::endl;
    return failed > 0 || !reported ? 1 : 0;
}

} // namespace

int RunBatch(const QCommandLineParser& parser, QTextStream& err)
{
    QString error;
    const std::optional<BatchSettings> settings = ReadBatchSettings(parser, error);
    if (settings) {
        error = CommandLineMisuse(parser);
        if (error.isEmpty())
            error = ReportMisuse(settings->reportPath);
    }
    if (!error.isEmpty()) {
        err << kPrefix << error << Qt::endl;
        return 2;
    }
    InterruptGuard guard;
    const std::optional<std::vector<ManifestRow>> rows = ReadManifest(settings->manifestPath, parser, error);
    if (!rows) {
        err << kPrefix << error << Qt::endl;
        return 2;
    }
    Batch batch(*settings, err, static_cast<int>(rows->size()));
    const int status = batch.Run(*rows);
    if (InterruptGuard::Caught())
        guard.Reraise();
    return status;
}

} // namespace pakuma::cli
