#include "app/pakuma_app.h"

#include "app/modal_seam.h"
#include "app/profile.h"
#include "app/translations.h"
#include "presets/preset_location.h"
#include "pakuma_version.h"
#include "dialogs/program_icon.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

// Resources of a static library must be registered by name.
static void InitResources() { Q_INIT_RESOURCE(pakuma); }

namespace pakuma {
CPakumaApp::CPakumaApp(std::optional<QString> exeFolder)
    : m_exeFolder(std::move(exeFolder))
{
}

CPakumaApp::~CPakumaApp() = default;

bool CPakumaApp::InitInstance()
{
    InitResources();
    InstallTranslations();
    QCoreApplication::setApplicationName(kDataName);
    QCoreApplication::setApplicationVersion(QStringLiteral(PAKUMA_VERSION));
    // Ties the windows to the installed launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pakuma.Pakuma"));
    // Every window of the program, message boxes too, shows its icon.
    QApplication::setWindowIcon(ProgramIcon());
    AdoptOldProfiles();
    m_frame = std::make_unique<CMainFrame>(m_exeFolder);
    m_frame->SetStartupFaces(m_startupFaces);
    if (!m_frame->LoadFrame())
        return false;
    // Shown first, so that a message of the first real render (a face
    // named on the command line that cannot be read) stands over the window.
    m_frame->show();
    m_frame->SetAsMainWindow();
    m_frame->ReportViewSize();
    m_frame->repaint();
    return true;
}

} // namespace pakuma
