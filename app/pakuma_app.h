#pragma once

#include "app/main_frame.h"
#include "app/pakuma_doc.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace pakuma {

// The program's start-up and shut-down around QApplication.
class CPakumaApp {
public:
    static constexpr int kRecentFiles = 4;

    explicit CPakumaApp(std::optional<QString> exeFolder = std::nullopt);
    ~CPakumaApp();

    // Face images for the window to start with (see CMainFrame).
    void SetStartupFaces(const QStringList& files) { m_startupFaces = files; }

    // Settings profile, document, frame and view, then the window; false
    // when the window could not be made.
    bool InitInstance();
    // Writes the framework's profile back; nothing of the program's own.
    void ExitInstance();

    CMainFrame* MainFrame() const { return m_frame.get(); }
    const QStringList& RecentFiles() const { return m_recentFiles; }

private:
    void LoadStdProfileSettings();
    void SaveStdProfileSettings() const;

    std::optional<QString> m_exeFolder;
    QStringList m_recentFiles;
    QStringList m_startupFaces;
    std::unique_ptr<CPakumaDoc> m_doc;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace pakuma
