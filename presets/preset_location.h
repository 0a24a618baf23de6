#pragma once

#include <QString>

#include <functional>

namespace pakuma {

// The name both programs give themselves, which names the data folder.
inline const QString kDataName = QStringLiteral("pakuma");

// Where preset.ini lives, for the window and pakuma-render alike: beside
// the executable while that folder is writable, so that a portable copy
// keeps its presets with it; otherwise the user's data folder (the
// application data location of "pakuma", such as ~/.local/share/pakuma/).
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

// One line for --help: the file this run uses and the rule behind it.
QString DescribePresetFile(const QString& exeFolder);

// The executable's folder ending with a separator; empty when unknown.
QString ExecutableFolder();

} // namespace pakuma
