#include "cli/preset_options.h"
#include "cli/render_job.h"
#include "cli/render_options.h"

#include <QCoreApplication>
#include <QLoggingCategory>
#include <QTextStream>


int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    // Decoders' own chatter (colour-profile notes and the like) is not ours
    // to pass on; failures are reported in the tool's own words.
    QLoggingCategory::setFilterRules(QStringLiteral("qt.gui.imageio*=false"));
    QCoreApplication::setApplicationName(QStringLiteral("pakuma-render"));
    QCoreApplication::setApplicationVersion(QStringLiteral(PAKUMA_VERSION));

    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral(
        "Renders a product-box picture from a spine image and a front image, exactly as Pakuma does.\n"
        "Settings take any 32-bit integer, also outside the ranges of Pakuma's panel."));
    parser.addHelpOption();
    parser.addVersionOption();
    pakuma::cli::DeclareOptions(parser);
    pakuma::cli::DeclarePresetOptions(parser);

    QTextStream err(stderr);
    if (!parser.parse(app.arguments())) {
        err << "pakuma-render: " << parser.errorText() << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("help")))
        parser.showHelp(0);
    if (parser.isSet(QStringLiteral("version")))
        parser.showVersion();
    if (!parser.positionalArguments().isEmpty()) {
        err << "pakuma-render: unexpected argument " << parser.positionalArguments().first() << Qt::endl;
        return 2;
    }
    if (parser.isSet(QStringLiteral("list-presets"))) {
        QTextStream out(stdout);
        return pakuma::cli::ListPresets(parser, out, err);
    }
    QString error;
    const auto start = pakuma::cli::StartingParams(parser, error);
    if (!start) {
        err << "pakuma-render: " << error << Qt::endl;
        return 2;
    }
    const auto request = pakuma::cli::ReadRequest(parser, *start, error);
    if (!request) {
        err << "pakuma-render: " << error << Qt::endl;
        return 2;
    }
    return pakuma::cli::RunRender(*request, err);
}
