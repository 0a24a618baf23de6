#include "presets/preset_location.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

namespace pakuma {
namespace {

QString WithSeparator(const QString& folder)
{
    return folder.isEmpty() || folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
}

// Creating preset.ini, its lock and its replacement needs write and search
// access to the folder; the system's own check counts read-only mounts too.
bool SystemSaysWritable(const QString& folder)
{
    const QFileInfo info(folder.isEmpty() ? QStringLiteral(".") : folder);
    return info.isDir() && info.isWritable() && info.isExecutable();
}

} // namespace

bool IsSystemProgramFolder(const QString& folder)
{
    if (folder.isEmpty())
        return false;
    const QString path = QDir::cleanPath(QDir(folder).absolutePath()) + QLatin1Char('/');
    static const QStringList roots{QStringLiteral("/usr/"), QStringLiteral("/opt/"), QStringLiteral("/bin/"),
                                   QStringLiteral("/sbin/"), QStringLiteral("/snap/"), QStringLiteral("/app/")};
    return std::ranges::any_of(roots, [&](const QString& root) { return path.startsWith(root); });
}

PresetLocation FindPresetFolder(const QString& exeFolder, const FolderWritable& writable)
{
    const bool beside = !IsSystemProgramFolder(exeFolder)
                        && (writable ? writable(exeFolder) : SystemSaysWritable(exeFolder));
    if (beside)
        return {exeFolder, true};
    return {WithSeparator(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)), false};
}

PresetLocation PresetFolder(const QString& exeFolder)
{
    const PresetLocation location = FindPresetFolder(exeFolder);
    // A failure shows later, when the store cannot create or write the file.
    if (!location.besideExecutable && !location.folder.isEmpty())
        QDir().mkpath(location.folder);
    return location;
}

QString DescribePresetFile(const QString& exeFolder)
{
    const QString file = QFileInfo(FindPresetFolder(exeFolder).folder + QStringLiteral("preset.ini")).absoluteFilePath();
    // The path on a line of its own, so that the help's lines stay within 80
    // columns for any path that fits at all.
    return QStringLiteral("Presets: %1\n(beside the program while its folder is writable and not a system\n"
                          "folder, otherwise in the user's data folder).")
        .arg(QDir::toNativeSeparators(file));
}

QString ExecutableFolder() { return WithSeparator(QCoreApplication::applicationDirPath()); }

} // namespace pakuma
