// The View menu's "True Perspective": each face's picture is mapped as a
// flat rectangle seen in perspective onto the face's outline, in the
// preview and in saved pictures alike.
#include "app/main_frame.h"
#include "app/profile.h"

#include <QAction>
#include <QCoreApplication>
#include <QMenu>

namespace pakuma {
namespace {

// Kept per user beside the other View toggles; presets describe a box.
const QString kTruePerspectiveKey = QStringLiteral("View/True Perspective");

} // namespace

void CMainFrame::CreateTruePerspectiveAction(QMenu* view)
{
    m_truePerspectiveAction = AddRememberedToggle(
        view, QCoreApplication::translate("Window", "True &Perspective"), QStringLiteral("truePerspectiveAction"),
        QCoreApplication::translate("Window", "Map each face's picture in perspective, its far half narrower than its near half"),
        kTruePerspectiveKey);
    RenderOptions options = m_renderOptions;
    options.perspective = m_truePerspectiveAction->isChecked();
    UseRenderOptions(options);
    connect(m_truePerspectiveAction, &QAction::toggled, this, &CMainFrame::OnTruePerspective);
}

void CMainFrame::OnTruePerspective(bool on)
{
    RenderOptions options = m_renderOptions;
    options.perspective = on;
    UseRenderOptions(options);
    RenderBox(false, false, false, false, false);
}

} // namespace pakuma
