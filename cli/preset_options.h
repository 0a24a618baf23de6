#pragma once

#include "render/box_params.h"
#include "render/view3d/view3d_settings.h"

#include <QCommandLineParser>
#include <QString>
#include <QTextStream>

#include <optional>

namespace pakuma::cli {

// --preset NAME, --presets FILE, --list-presets, --save-preset NAME and
// --delete-preset NAME. Names are taken as the bytes the shell passed.
void DeclarePresetOptions(QCommandLineParser& parser);

// The reason when more than one preset command is given; empty otherwise.
QString CommandClash(const QCommandLineParser& parser);

// Prints "default" and the stored presets in file order, the current one
// (or "default" when none is) marked with "*". Returns the exit status.
int ListPresets(const QCommandLineParser& parser, QTextStream& out, QTextStream& err);

// What a render starts from: a preset's settings and view.
struct StartingPoint {
    BoxParams params = kDefaultParams;
    std::optional<View3DSettings> view; // none: the classic view
};

// The settings the render starts from: the named preset's, or the built-in
// defaults. Nothing, with a one-line reason, for an unknown name, a file
// that cannot be read or a view the preset holds that cannot be used.
std::optional<StartingPoint> StartingSettings(const QCommandLineParser& parser, QString& error);

// Store the settings and the view as a new preset and mark it current, or delete a
// preset, as the window's preset commands do; one line on stdout saying
// what was done, or the reason on err. 0 only when the file holds the result.
int SavePreset(const QCommandLineParser& parser, QTextStream& out, QTextStream& err);
int DeletePreset(const QCommandLineParser& parser, QTextStream& out, QTextStream& err);

} // namespace pakuma::cli
