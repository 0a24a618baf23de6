#pragma once

#include <QSettings>

namespace pakuma {

// The window's settings (View toggles, the dialogs' last folders, recent
// files) in one file: pakuma/pakuma.conf in the user's configuration folder
// ($XDG_CONFIG_HOME, else ~/.config). Named explicitly rather than through
// the application's organisation, which would move the data folder that
// holds the presets.
inline QSettings Profile() { return QSettings(QStringLiteral("pakuma"), QStringLiteral("pakuma")); }

// Earlier versions kept these settings in two files under odd names. While
// the profile has no file of its own, their settings are copied into it;
// the old files are left as they are, and never read again afterwards.
void AdoptOldProfiles();

} // namespace pakuma
