/*
 * Declares every render option, including the settings from kBoxSettings, the view options, the
 * size options and the output options, and reads them into a RenderRequest. ReadRequest works in a
 * fixed order: the required paths, the settings on top of start, smoothing and perspective, the
 * view taken from the caller and changed by the view options, then the size options, then the
 * output options. The order matters, because --scale and --fit scale the settings already read,
 * and --fit leaves the sizing to the render once a 3D view is set. Each reader stops at the first
 * bad value and puts its reason in error.
 */
#include "cli/render_request.h"

#include "cli/view_options.h"

#include "platform/codecs/image_format.h"
#include "render/box_scale.h"

#include <QRegularExpression>

#include <cmath>
#include <cstdint>
#include <utility>

namespace pakuma::cli {
namespace {

// The text is trimmed and read in base 10. Empty text, trailing letters, or a number outside int's
// range fails.
std::optional<std::int32_t> ParseInt32(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? std::optional<std::int32_t>(value) : std::nullopt;
}

// The pattern accepts forms such as " 640 x 480" and "640X480". Digits only means no sign is
// allowed. Zero and numbers too large for int are refused.
std::optional<QSize> ParseSize(const QString& text)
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

std::optional<double> ParseScale(const QString& text)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    return ok && std::isfinite(value) && value > 0.0 ? std::optional<double>(value) : std::nullopt;
}

// The word must match exactly after trimming, so "Best" is refused.
std::optional<PngCompression> ParseCompression(const QString& text)
{
    const QString name = text.trimmed();
    for (const auto& [word, compression] : {std::pair{"fast", PngCompression::Fast}, {"default", PngCompression::Default},
                                            {"best", PngCompression::Best}})
        if (name == QLatin1String(word))
            return compression;
    return std::nullopt;
}

// It returns false so that each reader can end with return Fail(...).
bool Fail(QString& error, const QString& reason)
{
    error = reason;
    return false;
}

// An example result is: bad value for --scale: "-2" is not a positive number.
QString BadValue(const QCommandLineParser& parser, const QString& name, const QString& expected)
{
    return QStringLiteral("bad value for --%1: \"%2\" is not %3").arg(name, parser.value(name), expected);
}

// --canvas, --scale and --fit, which decide the picture's size together.
bool ReadSizeOptions(const QCommandLineParser& parser, RenderRequest& request, QString& error)
{
    const QString canvas = QStringLiteral("canvas"), scale = QStringLiteral("scale"), fit = QStringLiteral("fit");
    // The canvas and the scale are read before --fit, so a bad value in either is reported before
    // a clash with --fit.
    if (parser.isSet(canvas)) {
        request.canvas = ParseSize(parser.value(canvas));
        if (!request.canvas)
            return Fail(error, BadValue(parser, canvas, QStringLiteral("WIDTHxHEIGHT with positive numbers")));
    }
    if (parser.isSet(scale)) {
        const std::optional<double> factor = ParseScale(parser.value(scale));
        if (!factor)
            return Fail(error, BadValue(parser, scale, QStringLiteral("a positive number")));
        // The scale multiplies the length settings already read, including those taken from start.
        request.params = ScaleLengths(request.params, *factor);
    }
    if (!parser.isSet(fit))
        return true;
    for (const QString& other : {canvas, scale}) {
        if (parser.isSet(other))
            return Fail(error, QStringLiteral("--fit cannot be combined with --%1: it sets the size itself").arg(other));
    }
    request.fit = ParseSize(parser.value(fit));
    if (!request.fit)
        return Fail(error, BadValue(parser, fit, QStringLiteral("WIDTHxHEIGHT with positive numbers")));
    // With a 3D view, SizeView3D fits the picture while rendering. An empty box is also left to
    // the render, which reports the size it has.
    if (request.view3d || BoxPictureSize(request.params).isEmpty())
        return true; // the 3D view's faces decide; otherwise refused when rendering, with the size it has
    // The settings are scaled here, once, so the render draws at the fitted size.
    const std::optional<double> factor = FitFactor(request.params, *request.fit);
    if (!factor)
        return Fail(error, QStringLiteral("the box picture cannot be made small enough for --fit %1x%2")
                               .arg(request.fit->width()).arg(request.fit->height()));
    request.params = ScaleLengths(request.params, *factor);
    return true;
}

bool ReadOutputOptions(const QCommandLineParser& parser, RenderRequest& request, QString& error)
{
    const QString quality = QStringLiteral("quality");
    if (parser.isSet(quality)) {
        const std::optional<std::int32_t> value = ParseInt32(parser.value(quality));
        // The range is inclusive: both 0 and 100 are accepted.
        if (!value || *value < 0 || *value > 100)
            return Fail(error, BadValue(parser, quality, QStringLiteral("a number from 0 to 100")));
        request.jpegQuality = *value;
    }
    const QString compression = QStringLiteral("png-compression");
    if (parser.isSet(compression)) {
        request.pngCompression = ParseCompression(parser.value(compression));
        if (!request.pngCompression)
            return Fail(error, BadValue(parser, compression, QStringLiteral("fast, default or best")));
    }
    const QString format = QStringLiteral("format");
    if (parser.isSet(format)) {
        // A --format name the format table does not know is refused here.
        request.format = FormatForName(parser.value(format));
        if (!request.format)
            return Fail(error, BadValue(parser, format, QStringLiteral("png, jpeg, bmp, gif or webp")));
    }
    request.autoOrient = parser.isSet(QStringLiteral("auto-orient"));
    request.transparent = parser.isSet(QStringLiteral("transparent"));
    return true;
}

// One option per setting: a number's takes a value, a switch's turns it off.
void DeclareSettingOptions(QCommandLineParser& parser)
{
    // A switch takes no value; a number option shows its default in its help text.
    for (const BoxSetting& s : kBoxSettings) {
        const QString name = QString::fromLatin1(s.option);
        const QString help = QString::fromLatin1(s.help);
        if (s.IsSwitch())
            parser.addOption({name, help});
        else
            parser.addOption({name, QStringLiteral("%1 Default %2.").arg(help).arg(s.Default()), QStringLiteral("N")});
    }
}

void DeclareSizeOptions(QCommandLineParser& parser)
{
    parser.addOption({QStringLiteral("canvas"),
                      QStringLiteral("Render on a WxH canvas, as the window does on its preview area, and write the "
                                     "box picture's part of it: a smaller canvas crops the picture, a larger one "
                                     "changes nothing. For a margin around the box, use --fit."),
                      QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("fit"),
                      QStringLiteral("Write a picture of exactly WxH pixels: every length setting is scaled by one "
                                     "factor so that the box picture is as large as fits, centred on a white "
                                     "margin (transparent with --transparent)."),
                      QStringLiteral("WxH")});
    parser.addOption({QStringLiteral("scale"),
                      QStringLiteral("Multiply every length setting (height, widths, shadow and reflection "
                                     "lengths) by F, e.g. 2 for a high-density picture."),
                      QStringLiteral("F")});
}

} // namespace

void DeclareOptions(QCommandLineParser& parser)
{
    // %1 is filled separately for each face, as Spine or Front.
    const QString faceHelp = QStringLiteral("%1 image (") + FormatNames() + QStringLiteral("), or - for standard input.");
    parser.addOption({QStringLiteral("left"), faceHelp.arg(QStringLiteral("Spine")), QStringLiteral("SPINE")});
    parser.addOption({QStringLiteral("right"), faceHelp.arg(QStringLiteral("Front")), QStringLiteral("FRONT")});
    parser.addOption({{QStringLiteral("o"), QStringLiteral("output")},
                      QStringLiteral("Box picture to write; %1, or - for standard output.").arg(ExtensionNames()),
                      QStringLiteral("OUT")});
    parser.addOption({QStringLiteral("format"),
                      QStringLiteral("Write the picture as png, jpeg, bmp, gif or webp, whatever the output's name; "
                                     "needed for -o -."),
                      QStringLiteral("FORMAT")});
    DeclareSettingOptions(parser);
    parser.addOption({QStringLiteral("smooth"),
                      QStringLiteral("Average each face pixel over the image area it shows and smooth the slanted "
                                     "edges, instead of picking the nearest image pixel.")});
    DeclareViewOptions(parser);
    DeclareSizeOptions(parser);
    parser.addOption({QStringLiteral("quality"),
                      QStringLiteral("JPEG quality from 0 to 100; by default the encoder's own (75). A WebP "
                                     "file is lossless without it and lossy with it."),
                      QStringLiteral("Q")});
    parser.addOption({QStringLiteral("png-compression"),
                      QStringLiteral("How hard %1 files are compressed: fast, default or best. The pixels are the "
                                     "same; fast writes quickest for somewhat larger files, best makes the "
                                     "smallest files and takes the longest.")
                          .arg(FormatNames(FormatTrait::HasCompression)),
                      QStringLiteral("LEVEL")});
    parser.addOption({QStringLiteral("transparent"),
                      QStringLiteral("Write a %1 with a transparent background: the faces stay opaque, the shadow "
                                     "becomes black with the alpha of its darkness and the reflection fades into "
                                     "transparency. Over white it is the usual picture.")
                          .arg(FormatNames(FormatTrait::HoldsAlpha))});
    parser.addOption({QStringLiteral("auto-orient"),
                      QStringLiteral("Turn the face images upright as their EXIF orientation says, as phone photos "
                                     "need; by default their pixels are used as stored.")});
}

std::optional<BoxParams> ReadSettings(const QCommandLineParser& parser, const BoxParams& start, QString& error)
{
    BoxParams params = start;
    for (const BoxSetting& s : kBoxSettings) {
        const QString name = QString::fromLatin1(s.option);
        if (!parser.isSet(name))
            continue;
        // A switch that is set yields 0, so --no-shadow stores 0 in its setting. A number option
        // has its value parsed.
        const std::optional<std::int32_t> value = s.IsSwitch() ? std::optional<std::int32_t>(0) : ParseInt32(parser.value(name));
        if (!value) {
            error = QStringLiteral("bad value for --%1: \"%2\" is not a 32-bit integer").arg(name, parser.value(name));
            return std::nullopt;
        }
        s.Set(params, *value);
    }
    return params;
}

std::optional<RenderRequest> ReadRequest(const QCommandLineParser& parser, const BoxParams& start,
                                         const std::optional<View3DSettings>& view, QString& error)
{
    RenderRequest request;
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
    // The view from the caller is copied first, and the view options then change or add to it.
    request.options.perspective = PerspectiveOption(parser);
    request.view3d = view;
    if (!ReadViewOptions(parser, request.view3d, error))
        return std::nullopt;
    // The size options run before the output options. Short-circuiting stops at the first reader
    // that fails, which keeps its reason in error.
    if (!ReadSizeOptions(parser, request, error) || !ReadOutputOptions(parser, request, error))
        return std::nullopt;
    return request;
}

} // namespace pakuma::cli
