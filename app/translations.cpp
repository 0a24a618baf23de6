#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <memory>

namespace pakuma {
namespace {

// Built into the program, so that any copy of it finds them.
const QString kOwnFolder = QStringLiteral(":/i18n");

bool Install(const QLocale& language, const QString& name, const QString& folder)
{
    auto translator = std::make_unique<QTranslator>(QCoreApplication::instance());
    if (!translator->load(language, name, QStringLiteral("_"), folder))
        return false;
    QCoreApplication::installTranslator(translator.release());
    return true;
}

// The first of the user's languages, in their order, that is English (the
// texts' own language) or that the program is translated into; nothing for
// English, so that a user who puts English before German sees English.
void InstallFirstLanguage()
{
    for (const QString& name : QLocale().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return;
        if (Install(language, QStringLiteral("pakuma"), kOwnFolder)) {
            Install(language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
            return;
        }
    }
}

} // namespace

void InstallTranslations()
{
    // Once per process, however often the window is started in it.
    static const bool installed = [] {
        InstallFirstLanguage();
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace pakuma
