#include "app/profile.h"

#include <QFileInfo>

namespace pakuma {

void AdoptOldProfiles()
{
    QSettings profile = Profile();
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
    if (any)
        profile.sync();
}

} // namespace pakuma
