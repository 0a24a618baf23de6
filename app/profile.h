#pragma once

#include <QSettings>

class QAction;
class QMenu;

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

// A View menu switch whose state is kept in the profile under `key`: it
// starts as the user last left it (off the first time), and every toggle
// is written back.
QAction* AddRememberedToggle(QMenu* menu, const QString& text, const QString& objectName, const QString& statusTip,
                             const QString& key);

} // namespace pakuma
