#include "app/translations.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace pakuma {
namespace {

void Install(const QString& name, const QString& folder)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (translator->load(QLocale(), name, QStringLiteral("_"), folder))
        QCoreApplication::installTranslator(translator);
    else
        delete translator;
}

} // namespace

void InstallTranslations()
{
    // Once per process, however often the window is started in it.
    static const bool installed = [] {
        // Built into the program, so that any copy of it finds them.
        Install(QStringLiteral("pakuma"), QStringLiteral(":/i18n"));
        Install(QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        return true;
    }();
    Q_UNUSED(installed);
}

} // namespace pakuma
