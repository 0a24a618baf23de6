#pragma once

#include <QSettings>

namespace pakuma {

// The per-user profile (recent files, the dialogs' last folders), under the
// names it has always had. The program itself is named "pakuma", which
// names its data folder, so the profile names its keys explicitly.
inline QSettings Profile()
{
    return QSettings(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Pakuma (Freeware)"));
}

} // namespace pakuma
