#pragma once

#include "render/box_params.h"

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <optional>

namespace pakuma::cli {

// --preset NAME, --presets FILE and --list-presets.
void DeclarePresetOptions(QCommandLineParser& parser);

// Prints "default" and the stored presets in file order, the current one
// (or "default" when none is) marked with "*". Returns the exit status.
int ListPresets(const QCommandLineParser& parser, QTextStream& out, QTextStream& err);

// The settings the render starts from: the named preset's, or the built-in
// defaults. Nothing, with a one-line reason, for an unknown name or a file
// that cannot be read.
std::optional<BoxParams> StartingParams(const QCommandLineParser& parser, QString& error);

} // namespace pakuma::cli
