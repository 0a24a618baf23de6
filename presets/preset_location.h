#pragma once

#include <QString>

#include <functional>

namespace pakuma {

// The name both programs give themselves, which names the data folder.
inline const QString kDataName = QStringLiteral("pakuma");

// Where preset.ini lives, for the window and pakuma-render alike: beside
// the executable while that folder is writable and is not a system
// program folder, so that a build or a portable copy keeps its presets
// with it; otherwise the user's data folder (the application data location
// of "pakuma", such as ~/.local/share/pakuma/). An installed copy run by
// root would otherwise write into /usr/bin.
// exeFolder ends with a separator, or is empty for the current folder; so
// does the result, which can take "preset.ini" directly.
struct PresetLocation {
    QString folder;
    bool besideExecutable = false;
};

using FolderWritable = std::function<bool(const QString& folder)>;

// Makes the data folder when it is chosen and missing.
PresetLocation PresetFolder(const QString& exeFolder);
// The same choice without making anything (for --help). writable decides
// whether a folder can take the file; by default the system is asked for
// this process's write access.
PresetLocation FindPresetFolder(const QString& exeFolder, const FolderWritable& writable = {});

// True for a folder under the places packages and installers put programs:
// /usr (so /usr/local too), /opt, /bin, /sbin, /snap and /app. The path is
// taken as given after making it absolute and clean; symbolic links are
// already resolved in the executable's own folder.
bool IsSystemProgramFolder(const QString& folder);

// Lines for --help: the file this run uses and the rule behind it.
QString DescribePresetFile(const QString& exeFolder);

// The executable's folder ending with a separator; empty when unknown.
QString ExecutableFolder();

} // namespace pakuma
