#include "presets/preset_location.h"

#include "platform/files/file_name.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>

#include <unistd.h>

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
    const QByteArray bytes = folder.isEmpty() ? QByteArray(".") : FileNameBytes(folder);
    return StatusOf(folder.isEmpty() ? QStringLiteral(".") : folder).folder && ::access(bytes.constData(), W_OK | X_OK) == 0;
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

// The folder by the bytes of the program's own path, which Qt would decode
// as UTF-8 and lose for a folder whose name is not.
QString ExecutableFolder()
{
    const QByteArray self = FollowLinks("/proc/self/exe");
    if (!self.startsWith('/'))
        return WithSeparator(QCoreApplication::applicationDirPath());
    return WithSeparator(FileNameFromBytes(FolderOfName(self)));
}

} // namespace pakuma
