#pragma once

#include "render/render_options.h"
#include "render/view3d/view3d_settings.h"

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace pakuma::cli {

// --perspective, and the 3D view's --turn, --tilt, --distance, --box, --top
// and --shading.
void DeclareViewOptions(QCommandLineParser& parser);

// The 3D view the command line asks for, starting from a preset's (`view`,
// none for the classic view): --turn switches it on, and the other camera
// options need it on. False, with a reason naming the option, on a bad or
// misplaced value.
bool ReadViewOptions(const QCommandLineParser& parser, std::optional<View3DSettings>& view, QString& error);

// The options besides --turn that only the 3D view reads.
QStringList CameraOptions();

// Whether --perspective is given.
bool PerspectiveOption(const QCommandLineParser& parser);

} // namespace pakuma::cli
