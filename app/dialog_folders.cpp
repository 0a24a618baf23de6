/*
 * Keeps, for each file dialog kind, the folder of the last chosen file in the settings profile
 * under that kind's own key. The pictures folder, or home, stands in while none is stored or the
 * stored folder is gone.
 */
#include "app/dialog_folders.h"

#include "app/profile.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace pakuma {
namespace {

QString Key(DialogFolder which)
{
    return which == DialogFolder::OpenImage ? QStringLiteral("Folders/Open Image")
                                            : QStringLiteral("Folders/Save Image");
}

QString FirstFolder()
{
    const QString pictures = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    // A pictures location that is empty or not a folder falls back to home.
    return !pictures.isEmpty() && QFileInfo(pictures).isDir() ? pictures : QDir::homePath();
}

} // namespace

QString LastFolder(DialogFolder which)
{
    const QString folder = Profile().value(Key(which)).toString();
    return !folder.isEmpty() && QFileInfo(folder).isDir() ? folder : FirstFolder();
}

void RememberFolder(DialogFolder which, const QString& chosenFile)
{
    // Stores the absolute folder, never the file itself.
    Profile().setValue(Key(which), QFileInfo(chosenFile).absolutePath());
}

} // namespace pakuma
