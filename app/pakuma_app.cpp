#include "app/pakuma_app.h"

#include "app/modal_seam.h"
#include "app/profile.h"
#include "presets/preset_location.h"
#include "pakuma_version.h"

#include <QApplication>
#include <QCoreApplication>
#include <QIcon>

// Resources of a static library must be registered by name.
static void InitResources() { Q_INIT_RESOURCE(pakuma); }

namespace pakuma {
namespace {

const QString kRecentGroup = QStringLiteral("Recent File List");

} // namespace

CPakumaApp::CPakumaApp(std::optional<QString> exeFolder)
    : m_exeFolder(std::move(exeFolder))
{
}

CPakumaApp::~CPakumaApp() = default;

bool CPakumaApp::InitInstance()
{
    InitResources();
    QCoreApplication::setApplicationName(kDataName);
    QCoreApplication::setApplicationVersion(QStringLiteral(PAKUMA_VERSION));
    // Ties the windows to the installed launcher entry and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("example.pakuma.Pakuma"));
    // Every window of the program, message boxes too, shows its icon.
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/pakuma-256.png")));
    AdoptOldProfiles();
    LoadStdProfileSettings();
    m_doc = std::make_unique<CPakumaDoc>();
    if (!m_doc->OnNewDocument())
        return false;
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

void CPakumaApp::ExitInstance() { SaveStdProfileSettings(); }

void CPakumaApp::LoadStdProfileSettings()
{
    QSettings settings = Profile();
    settings.beginGroup(kRecentGroup);
    m_recentFiles.clear();
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString file = settings.value(QStringLiteral("File%1").arg(i)).toString();
        if (!file.isEmpty())
            m_recentFiles << file;
    }
}

void CPakumaApp::SaveStdProfileSettings() const
{
    QSettings settings = Profile();
    settings.beginGroup(kRecentGroup);
    for (int i = 1; i <= kRecentFiles; ++i) {
        const QString key = QStringLiteral("File%1").arg(i);
        if (i <= m_recentFiles.size())
            settings.setValue(key, m_recentFiles.at(i - 1));
        else
            settings.remove(key);
    }
}

} // namespace pakuma
