/*
 * Declares every option of the tool in one place and turns a parsed command line into a render
 * request, reading the starting settings (built-in or a preset) first and the single options over
 * them.
 */
#include "cli/command_line.h"

#include "cli/batch_options.h"
#include "cli/preset_options.h"

namespace pakuma::cli {

void DeclareCommandLine(QCommandLineParser& parser)
{
    // Broken by hand: the parser wraps the options' texts, not this one.
    parser.setApplicationDescription(QStringLiteral(
        "Renders a product-box picture from a spine image and a front image, exactly\n"
        "as Pakuma does. Settings take any 32-bit integer, also outside the ranges of\n"
        "Pakuma's panel."));
    parser.addHelpOption();
    parser.addVersionOption();
    DeclareOptions(parser);
    DeclarePresetOptions(parser);
    DeclareBatchOptions(parser);
}

std::optional<RenderRequest> PrepareRequest(const QCommandLineParser& parser, QString& error)
{
    const std::optional<StartingPoint> start = StartingSettings(parser, error);
    // A missing or unusable preset stops here with error already set, so no other option is read.
    if (!start)
        return std::nullopt;
    return ReadRequest(parser, start->params, start->view, error);
}

} // namespace pakuma::cli
