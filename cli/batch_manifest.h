#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace pakuma::cli {

// One manifest row as the argument list of a single run (program name
// first), or the reason its cells cannot make one.
struct ManifestRow {
    int line = 0;
    QStringList arguments;
    QString error;
};

// Reads a CSV manifest and turns each row into arguments: the options of
// `commandLine` (the batch's own left out) unless a cell gives the same
// option, then one option per non-empty cell. Relative paths in cells are
// taken from the manifest's folder. Nothing, with a reason, when the file or
// its header cannot be used at all.
std::optional<std::vector<ManifestRow>> ReadManifest(const QString& path, const QCommandLineParser& commandLine,
                                                     QString& error);

// The options of the batch's command line that every row starts from, as
// arguments (program name first), the batch's own left out.
QStringList SharedArguments(const QCommandLineParser& commandLine);

// The first option of the command line that runs a command of its own
// (--list-presets, --save-preset, ...) rather than a render; empty if none.
QString CommandBesideBatch(const QCommandLineParser& commandLine);

// Whether the two names are the same option of pakuma-render.
bool SameOption(const QString& a, const QString& b);

} // namespace pakuma::cli
