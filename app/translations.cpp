#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <optional>

namespace pakuma {
namespace {

// Built into the program, so that any copy of it finds them.
const QString kOwnFolder = QStringLiteral(":/i18n");

// The first of the user's languages, in their order, that is English (the
// texts' own language) or that the program is translated into; none for
// English, so that a user who puts English before German sees English.
std::optional<QLocale> ChosenLanguage()
{
    for (const QString& name : QLocale().uiLanguages()) {
        const QLocale language(name);
        if (language.language() == QLocale::English || language.language() == QLocale::C)
            return std::nullopt;
        if (QTranslator probe; probe.load(language, QStringLiteral("pakuma"), QStringLiteral("_"), kOwnFolder))
            return language;
    }
    return std::nullopt;
}

void Install(const QLocale& language, const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(language, name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations()
{
    // Once per process, however often the window is started in it.
    static const bool installed = [] {
        if (const std::optional<QLocale> language = ChosenLanguage()) {
            Install(*language, QStringLiteral("pakuma"), kOwnFolder);
            Install(*language, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        }
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace pakuma
