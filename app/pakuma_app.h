#pragma once

#include "app/main_frame.h"

#include <QStringList>

#include <memory>
#include <optional>

namespace pakuma {

// The program's start-up and shut-down around QApplication.
class CPakumaApp {
public:
    explicit CPakumaApp(std::optional<QString> exeFolder = std::nullopt);
    ~CPakumaApp();

    // Face images for the window to start with (see CMainFrame).
    void SetStartupFaces(const QStringList& files) { m_startupFaces = files; }

    // Settings profile, frame and view, then the window; false when the
    // window could not be made.
    bool InitInstance();
    // Every setting is written when it changes, so nothing is left to
    // write at the end.
    void ExitInstance() {}

    CMainFrame* MainFrame() const { return m_frame.get(); }

private:
    std::optional<QString> m_exeFolder;
    QStringList m_startupFaces;
    std::unique_ptr<CMainFrame> m_frame;
};

} // namespace pakuma
