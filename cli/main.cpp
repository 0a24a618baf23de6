#include "cli/argument_bytes.h"
#include "cli/batch_options.h"
#include "cli/batch_run.h"
#include "cli/command_line.h"
#include "cli/preset_options.h"
#include "cli/render_job.h"
#include "cli/shown_output.h"
#include "cli/standard_input.h"
#include "presets/preset_location.h"
#include "pakuma_version.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTemporaryDir>
#include <QTextStream>

#include <unistd.h>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Decoders' own chatter (colour-profile notes and the like) is not ours
    // to pass on; failures are reported in the tool's own words.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    // The window's name, so that both find the same data folder.
    QCoreApplication::setApplicationName(pakuma::kDataName);
    QCoreApplication::setApplicationVersion(QStringLiteral(PAKUMA_VERSION));

    QCommandLineParser parser;
    pakuma::cli::DeclareCommandLine(parser);

    // File names that are not UTF-8 are shown with their bytes escaped.
    pakuma::cli::ShownOutput shownErrors(STDERR_FILENO);
    QTextStream err(&shownErrors);
    err.setEncoding(QStringConverter::Utf16);
    // Parsed from the bytes themselves: a preset name need not be UTF-8.
    if (!parser.parse(pakuma::cli::ArgumentsKeepingBytes(argc, argv))) {
        err << "pakuma-render: " << parser.errorText() << "\nTry 'pakuma-render --help'." << Qt::endl;
        return 2;
    }
    const bool helpAll = parser.isSet(QStringLiteral("help-all"));
    if (helpAll || parser.isSet(QStringLiteral("help"))) {
        parser.setApplicationDescription(parser.applicationDescription() + QLatin1Char('\n')
                                         + pakuma::DescribePresetFile(pakuma::ExecutableFolder()));
        if (helpAll)
            parser.process(app); // the only way to Qt's own options in the text; prints it and exits
        parser.showHelp(0);
    }
    if (parser.isSet(QStringLiteral("version"))) {
        QTextStream(stdout) << "pakuma-render " << QCoreApplication::applicationVersion() << Qt::endl;
        return 0;
    }
    if (pakuma::cli::IsBatch(parser))
        return pakuma::cli::RunBatch(parser, err);
    if (const QString misuse = pakuma::cli::BatchOptionWithoutBatch(parser); !misuse.isEmpty()) {
        err << "pakuma-render: " << misuse << Qt::endl;
        return 2;
    }
    if (!parser.positionalArguments().isEmpty()) {
        err << "pakuma-render: unexpected argument " << parser.positionalArguments().first() << Qt::endl;
        return 2;
    }
    if (const QString clash = pakuma::cli::CommandClash(parser); !clash.isEmpty()) {
        err << "pakuma-render: " << clash << Qt::endl;
        return 2;
    }
    QTextStream out(stdout);
    if (parser.isSet(QStringLiteral("list-presets")))
        return pakuma::cli::ListPresets(parser, out, err);
    if (parser.isSet(QStringLiteral("save-preset")))
        return pakuma::cli::SavePreset(parser, out, err);
    if (parser.isSet(QStringLiteral("delete-preset")))
        return pakuma::cli::DeletePreset(parser, out, err);
    QString error;
    auto request = pakuma::cli::PrepareRequest(parser, error);
    if (!request) {
        err << "pakuma-render: " << error << Qt::endl;
        return 2;
    }
    // Holds a face read from standard input for as long as the render runs.
    const QTemporaryDir inputFolder;
    if (const QString problem = pakuma::cli::TakeFaceFromStandardInput(*request, inputFolder); !problem.isEmpty()) {
        err << "pakuma-render: " << problem << Qt::endl;
        return 1;
    }
    return pakuma::cli::RunRender(*request, err);
}
