#include "about/link_opener.h"

#include <QDesktopServices>
#include <QProcess>
#include <QUrl>

namespace pakuma {
namespace {

constexpr int kOpened = 42;
constexpr int kNoHandler = 31;
constexpr int kNotFound = 2;

LinkOpener& CurrentOpener()
{
    static LinkOpener opener;
    return opener;
}

// xdg-open's own exit codes: 0 done, 2 file not found, 3 no tool, 4 failed.
int FromXdgOpen(const QString& target)
{
    QProcess process;
    process.start(QStringLiteral("xdg-open"), {target}); // the target is one argument, no shell
    if (!process.waitForStarted(5000))
        return kNotFound;
    if (!process.waitForFinished(5000))
        return kOpened; // still busy launching a handler: it took the target
    if (process.exitStatus() != QProcess::NormalExit)
        return kNoHandler;
    switch (process.exitCode()) {
    case 0:
        return kOpened;
    case 2:
        return kNotFound;
    default:
        return kNoHandler;
    }
}

} // namespace

int OpenWithDesktop(const QString& target)
{
    if (QDesktopServices::openUrl(QUrl(target)))
        return kOpened;
    return FromXdgOpen(target);
}

void SetLinkOpener(LinkOpener opener) { CurrentOpener() = std::move(opener); }

int OpenLink(const QString& target)
{
    const LinkOpener& opener = CurrentOpener();
    return opener ? opener(target) : OpenWithDesktop(target);
}

} // namespace pakuma
