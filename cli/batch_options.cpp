#include "cli/batch_options.h"

#include <QThread>

#include <algorithm>

namespace pakuma::cli {
namespace {

constexpr int kMaxJobs = 1024;

} // namespace

void DeclareBatchOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("batch"),
                      QStringLiteral("Render every row of a CSV manifest whose header names the columns: left, "
                                     "right and output, and any other option without its dashes (total-height, "
                                     "no-shadow, preset, ...). Options given here apply to every row a cell does "
                                     "not override; relative paths in cells are relative to the manifest's folder. "
                                     "Exit status: 0 when every row was written, 1 when some failed, 2 when the "
                                     "manifest cannot be read."),
                      QStringLiteral("MANIFEST")});
    parser.addOption({QStringLiteral("jobs"),
                      QStringLiteral("Rows rendered at once with --batch; by default the number of processors."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("report"),
                      QStringLiteral("With --batch, write a JSON list of the rows: line, output, width, height, "
                                     "milliseconds and error (null when the row was written)."),
                      QStringLiteral("FILE")});
}

QString BatchOptionWithoutBatch(const QCommandLineParser& parser)
{
    for (const char* name : {"jobs", "report"}) {
        if (parser.isSet(QString::fromLatin1(name)))
            return QStringLiteral("--%1 is only for --batch").arg(QString::fromLatin1(name));
    }
    return {};
}

std::optional<BatchSettings> ReadBatchSettings(const QCommandLineParser& parser, QString& error)
{
    BatchSettings settings;
    settings.manifestPath = parser.value(QStringLiteral("batch"));
    settings.reportPath = parser.value(QStringLiteral("report"));
    settings.jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        settings.jobs = parser.value(QStringLiteral("jobs")).trimmed().toInt(&ok);
        if (!ok || settings.jobs < 1 || settings.jobs > kMaxJobs) {
            error = QStringLiteral("bad value for --jobs: \"%1\" is not a number from 1 to %2")
                        .arg(parser.value(QStringLiteral("jobs")))
                        .arg(kMaxJobs);
            return std::nullopt;
        }
    }
    if (parser.isSet(QStringLiteral("report")) && settings.reportPath.isEmpty()) {
        error = QStringLiteral("--report needs a file name");
        return std::nullopt;
    }
    settings.jobs = std::max(settings.jobs, 1);
    return settings;
}

} // namespace pakuma::cli
