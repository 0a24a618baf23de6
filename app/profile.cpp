/*
 * Helpers around the settings profile: a menu toggle bound to a profile key, and the copying of
 * two older profiles into the current one. Each call of Profile() opens a new QSettings on the
 * same file, so the toggle's writes and the adopted keys land in one store.
 */
#include "app/profile.h"

#include <QAction>
#include <QFileInfo>
#include <QMenu>

namespace pakuma {

QAction* AddRememberedToggle(QMenu* menu, const QString& text, const QString& objectName, const QString& statusTip,
                             const QString& key)
{
    QAction* action = menu->addAction(text);
    action->setObjectName(objectName);
    action->setCheckable(true);
    action->setStatusTip(statusTip);
    action->setChecked(Profile().value(key, false).toBool());
    // key is captured by value because the lambda outlives this call. The action is the context
    // object, so the connection ends when the action is destroyed.
    QObject::connect(action, &QAction::toggled, action, [key](bool on) { Profile().setValue(key, on); });
    return action;
}

void AdoptOldProfiles()
{
    QSettings profile = Profile();
    // Any existing profile file means nothing is copied, even if it holds none of the old keys.
    if (QFileInfo::exists(profile.fileName()))
        return;
    // The framework's profile, then the View toggles; their keys never met.
    const QSettings oldProfile(QStringLiteral("Local AppWizard-Generated Applications"), QStringLiteral("Pakuma (Freeware)"));
    const QSettings oldView(QStringLiteral("Unknown Organization"), QStringLiteral("pakuma"));
    bool any = false;
    for (const QSettings* old : {&oldProfile, &oldView}) {
        for (const QString& key : old->allKeys()) {
            profile.setValue(key, old->value(key));
            any = true;
        }
    }
    // Synced only when something was copied. With no old settings no profile file is written, so
    // the next start checks the old files again.
    if (any)
        profile.sync();
}

} // namespace pakuma
