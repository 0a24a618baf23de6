/*
 * Declares the batch options (--batch, --batch-glob, --jobs, --report, --skip-existing) and reads
 * them back as BatchSettings. DeclareBatchOptions has to run on the parser before it parses. After
 * parsing, IsBatch tells a batch run apart; BatchOptionWithoutBatch catches batch-only options
 * given outside one, and ReadBatchSettings checks the combination and values and fills the
 * settings.
 */
#include "cli/batch_options.h"

#include <QThread>

#include <algorithm>

namespace pakuma::cli {
namespace {

// The highest value --jobs accepts.
constexpr int kMaxJobs = 1024;

} // namespace

void DeclareBatchOptions(QCommandLineParser& parser)
{
    // The help text is all a user sees of the CSV rules that ManifestReader follows, so it has to
    // change along with them.
    parser.addOption({QStringLiteral("batch"),
                      QStringLiteral("Render every row of a CSV manifest (cells separated by commas, semicolons or "
                                     "tabs) whose header names the columns: left, "
                                     "right and output, and any other option without its dashes (total-height, "
                                     "no-shadow, preset, ...). Options given here apply to every row a cell does "
                                     "not override; relative paths in cells are relative to the manifest's folder "
                                     "(to the working folder for -, standard input). "
                                     "Exit status: 0 when every row was written, 1 when some failed, 2 when the "
                                     "manifest cannot be read."),
                      QStringLiteral("MANIFEST")});
    parser.addOption({QStringLiteral("batch-glob"),
                      QStringLiteral("Render one box per file matching PATTERN (quote it), in sorted order, as the "
                                     "front: --left gives the spine, and --output the name to write, where {name} "
                                     "stands for the front's file name without its extension and {dir} for its "
                                     "folder, e.g. -o 'out/{name}.png'. Exit status as for --batch."),
                      QStringLiteral("PATTERN")});
    parser.addOption({QStringLiteral("jobs"),
                      QStringLiteral("Rows rendered at once in a batch; by default the number of processors."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("report"),
                      QStringLiteral("In a batch, write a JSON list of the rows: line, output, width, height, "
                                     "milliseconds, error (null unless the row failed) and status (written, "
                                     "failed or skipped); - writes it to standard output once the batch ends."),
                      QStringLiteral("FILE")});
    parser.addOption({QStringLiteral("skip-existing"),
                      QStringLiteral("In a batch, leave rows whose output is already there (a file that is not "
                                     "empty) alone, so that an interrupted batch goes on where it stopped.")});
}

bool IsBatch(const QCommandLineParser& parser)
{
    // Either mode makes the run a batch; ReadBatchSettings refuses both at once.
    return parser.isSet(QStringLiteral("batch")) || parser.isSet(QStringLiteral("batch-glob"));
}

QString BatchOptionWithoutBatch(const QCommandLineParser& parser)
{
    // Checked in this order, and only the first one found is reported.
    for (const char* name : {"jobs", "report", "skip-existing"}) {
        if (parser.isSet(QString::fromLatin1(name)))
            return QStringLiteral("--%1 is only for --batch or --batch-glob").arg(QString::fromLatin1(name));
    }
    return {};
}

std::optional<BatchSettings> ReadBatchSettings(const QCommandLineParser& parser, QString& error)
{
    // The two row sources cannot be combined, so the run stops before any settings are read.
    if (parser.isSet(QStringLiteral("batch")) && parser.isSet(QStringLiteral("batch-glob"))) {
        error = QStringLiteral("--batch and --batch-glob cannot be combined");
        return std::nullopt;
    }
    BatchSettings settings;
    // An option that is not set gives an empty value, so the mode that is not in use leaves its
    // field empty.
    settings.manifestPath = parser.value(QStringLiteral("batch"));
    settings.pattern = parser.value(QStringLiteral("batch-glob"));
    settings.reportPath = parser.value(QStringLiteral("report"));
    settings.skipExisting = parser.isSet(QStringLiteral("skip-existing"));
    // The default when --jobs is not given.
    settings.jobs = QThread::idealThreadCount();
    if (parser.isSet(QStringLiteral("jobs"))) {
        bool ok = false;
        // Trimmed, so " 4 " is taken; "4x", "0" and "2000" fail the checks and name the raw value.
        settings.jobs = parser.value(QStringLiteral("jobs")).trimmed().toInt(&ok);
        if (!ok || settings.jobs < 1 || settings.jobs > kMaxJobs) {
            error = QStringLiteral("bad value for --jobs: \"%1\" is not a number from 1 to %2")
                        .arg(parser.value(QStringLiteral("jobs")))
                        .arg(kMaxJobs);
            return std::nullopt;
        }
    }
    // "--report ''" is set but names no file.
    if (parser.isSet(QStringLiteral("report")) && settings.reportPath.isEmpty()) {
        error = QStringLiteral("--report needs a file name");
        return std::nullopt;
    }
    // The check above already keeps a given --jobs from 1 to 1024, so this clamp only bites on the
    // default from idealThreadCount and keeps at least one job.
    settings.jobs = std::max(settings.jobs, 1);
    return settings;
}

} // namespace pakuma::cli
