/*
 * Declares the command-line options for the two faces, the output, the ten numeric box settings,
 * and the no-shadow, no-reflection, smooth and canvas switches, then reads them back into a
 * RenderRequest. The kSettings table ties each option's name and help text to a BoxParams member,
 * so declaring and reading walk the same list. Reading starts from a given BoxParams, and only the
 * options that were set overwrite it.
 */
#include "cli/render_options.h"

#include <QRegularExpression>

#include <array>
#include <cstdint>

namespace pakuma::cli {
namespace {

struct SettingOption {
    const char* name;
    const char* help;
    // This member pointer is used as defaults.*field to show the default and as params.*field to
    // store the value read.
    std::int32_t BoxParams::*field;
};

// The count must equal the number of entries. A shorter list would leave entries with null names
// and fields, which both loops would use.
const std::array<SettingOption, 10> kSettings{{
    {"total-height", "Height of the box's front edge in pixels.", &BoxParams::totalHeight},
    {"left-percent", "Height of the spine's far edge, percent of the total height.", &BoxParams::leftPercent},
    {"right-percent", "Height of the front's far edge, percent of the total height.", &BoxParams::rightPercent},
    {"left-width", "Width of the spine face in pixels.", &BoxParams::leftWidth},
    {"right-width", "Width of the front face in pixels.", &BoxParams::rightWidth},
    {"shadow-length", "Length of the shadow's run in pixels.", &BoxParams::shadowLength},
    {"shadow-angle", "Shadow angle in degrees.", &BoxParams::shadowAngle},
    {"shadow-intensity", "Darkness of the shadow, 0 to 255.", &BoxParams::shadowIntensity},
    {"reflection-length", "Height of the reflection in pixels.", &BoxParams::reflectionLength},
    {"reflection-intensity", "Strength of the reflection, 0 to 255.", &BoxParams::reflectionIntensity},
}};

// The text is trimmed and read in base 10. Empty text, "12px", or a number outside int's range
// fails, because toInt then reports not ok.
std::optional<std::int32_t> ParseInt32(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The pattern accepts forms such as " 800 x 600" and "800X600". Digits only means no sign is
// allowed. Zero and numbers too large for int are refused after matching.
std::optional<QSize> ParseCanvas(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*(\\d+)\\s*[xX]\\s*(\\d+)\\s*$"));
    const QRegularExpressionMatch m = pattern.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    bool okW = false, okH = false;
    const int w = m.captured(1).toInt(&okW);
    const int h = m.captured(2).toInt(&okH);
    if (!okW || !okH || w <= 0 || h <= 0)
        return std::nullopt;
    return QSize(w, h);
}

} // namespace

void DeclareOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("left"), QStringLiteral("Spine image (BMP, JPEG, PNG or GIF)."),
                      QStringLiteral("SPINE")});
    parser.addOption({QStringLiteral("right"), QStringLiteral("Front image (BMP, JPEG, PNG or GIF)."),
                      QStringLiteral("FRONT")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Box picture to write; .bmp, .dib, .jpg, .jpeg, .jpe, .jfif, .png or .gif."),
                      QStringLiteral("OUT")});
    // A default-constructed BoxParams is used here, so the help shows the built-in defaults even
    // when reading starts from other settings.
    const BoxParams defaults;
    for (const SettingOption& s : kSettings)
        parser.addOption({QString::fromLatin1(s.name),
                          QStringLiteral("%1 Default %2.").arg(QString::fromLatin1(s.help)).arg(defaults.*s.field),
                          QStringLiteral("N")});
    parser.addOption({QStringLiteral("no-shadow"), QStringLiteral("Draw no shadow.")});
    parser.addOption({QStringLiteral("no-reflection"), QStringLiteral("Draw no reflection.")});
    parser.addOption({QStringLiteral("smooth"),
                      QStringLiteral("Average each face pixel over the image area it shows and smooth the slanted "
                                     "edges, instead of picking the nearest image pixel.")});
    parser.addOption({QStringLiteral("canvas"),
                      QStringLiteral("Render on a WxH canvas with the box centred; by default the canvas is "
                                     "exactly the box picture."),
                      QStringLiteral("WxH")});
}

// Only options that were set replace values from start. The first bad value ends the read with its
// reason, and no settings are returned.
std::optional<BoxParams> ReadSettings(const QCommandLineParser& parser, const BoxParams& start, QString& error)
{
    BoxParams params = start;
    for (const SettingOption& s : kSettings) {
        const QString name = QString::fromLatin1(s.name);
        if (!parser.isSet(name))
            continue;
        const std::optional<std::int32_t> value = ParseInt32(parser.value(name));
        if (!value) {
            error = QStringLiteral("bad value for --%1: \"%2\" is not a 32-bit integer").arg(name, parser.value(name));
            return std::nullopt;
        }
        params.*s.field = *value;
    }
    // The two switches are applied after the numbers, and each one turns its effect off by setting
    // its flag to 0.
    if (parser.isSet(QStringLiteral("no-shadow")))
        params.useShadow = 0;
    if (parser.isSet(QStringLiteral("no-reflection")))
        params.useReflection = 0;
    return params;
}

std::optional<RenderRequest> ReadRequest(const QCommandLineParser& parser, const BoxParams& start, QString& error)
{
    RenderRequest request;
    // The required options are checked in the order left, right, output, so a command that lacks
    // all three reports --left.
    for (const char* name : {"left", "right", "output"}) {
        if (!parser.isSet(QString::fromLatin1(name))) {
            error = QStringLiteral("missing --%1 (see --help)").arg(QString::fromLatin1(name));
            return std::nullopt;
        }
    }
    request.leftPath = parser.value(QStringLiteral("left"));
    request.rightPath = parser.value(QStringLiteral("right"));
    request.outputPath = parser.value(QStringLiteral("output"));
    const std::optional<BoxParams> params = ReadSettings(parser, start, error);
    if (!params)
        return std::nullopt;
    request.params = *params;
    request.options.smooth = parser.isSet(QStringLiteral("smooth"));
    // --canvas is optional; the request's canvas stays empty when it is not given.
    if (parser.isSet(QStringLiteral("canvas"))) {
        request.canvas = ParseCanvas(parser.value(QStringLiteral("canvas")));
        if (!request.canvas) {
            error = QStringLiteral("bad value for --canvas: \"%1\" is not WIDTHxHEIGHT with positive numbers")
                        .arg(parser.value(QStringLiteral("canvas")));
            return std::nullopt;
        }
    }
    return request;
}

} // namespace pakuma::cli
