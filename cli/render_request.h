#pragma once

#include "platform/codecs/image_format.h"
#include "platform/codecs/png_encoder.h"
#include "render/box_params.h"
#include "render/render_options.h"
#include "render/view3d/view3d_settings.h"

#include <QCommandLineParser>
#include <QSize>
#include <QString>
#include <QStringList>

#include <optional>

namespace pakuma::cli {

// What one run of the command-line renderer is asked to do.
struct RenderRequest {
    QString leftPath;
    QString rightPath;
    QString outputPath;
    // With --scale applied, and --fit in the classic view; the 3D view's
    // picture size depends on its faces, so RunRender applies its --fit.
    BoxParams params;
    RenderOptions options;
    std::optional<View3DSettings> view3d; // the box seen by a camera; none: the classic view
    std::optional<QSize> canvas; // none: exactly the box picture's size
    std::optional<QSize> fit;    // the output's size, the box centred on it
    std::optional<int> jpegQuality;
    std::optional<PngCompression> pngCompression;
    std::optional<ImageFormat> format; // --format; none: the output name's extension decides
    bool autoOrient = false;
    bool transparent = false;
};

// Declares the options, with one option per panel setting.
void DeclareOptions(QCommandLineParser& parser);

// The settings of a parsed command line, starting from `start`; nothing,
// with a one-line reason, on a bad value.
std::optional<BoxParams> ReadSettings(const QCommandLineParser& parser, const BoxParams& start, QString& error);

// Reads a parsed command line into a request whose settings start from
// `start`, and whose view from `view`. On a bad or missing value it returns
// nothing and sets error to a one-line reason.
std::optional<RenderRequest> ReadRequest(const QCommandLineParser& parser, const BoxParams& start,
                                         const std::optional<View3DSettings>& view, QString& error);

} // namespace pakuma::cli
