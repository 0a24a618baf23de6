#include "app/frame_controls.h"
#include "app/main_frame.h"
#include "app/profile.h"
#include "render/apply_params.h"

#include <QCoreApplication>
#include <QStatusBar>

#include <QMenu>

namespace pakuma {
namespace {

const QString kLivePreviewKey = QStringLiteral("View/LivePreview");

} // namespace

// Off unless the user turned it on, at this start or an earlier one.
void CMainFrame::CreateLivePreviewAction(QMenu* view)
{
    m_livePreviewAction = AddRememberedToggle(view, QCoreApplication::translate("Window", "&Live Preview"), QStringLiteral("livePreviewAction"),
                                              QCoreApplication::translate("Window", "Redraw the box while a slider is dragged"),
                                              kLivePreviewKey);
}

// While the thumb is dragged, the picture follows it at the pace renders
// allow. The settings stay as they were: the release takes the value and
// renders through the usual path.
void CMainFrame::OnTrackbarDragged(int trackbarId, int position)
{
    const BoxSetting* setting = SettingOfControl(trackbarId);
    if (!setting || !LivePreviewFollows())
        return;
    BoxParams dragged = m_params;
    setting->Set(dragged, position);
    FollowDrag([this, dragged, group = setting->group] {
        m_delivery.Apply([dragged, group](CBoxRenderer& r) { ApplyGroup(r, dragged, group); });
    });
}

void CMainFrame::FollowDrag(LiveFollow::Push push)
{
    if (const LiveFollow::Push now = m_liveFollow.Offer(std::move(push), Busy())) {
        now();
        RenderNow(false);
    }
}

// After a render is shown: the position that waited for it is drawn next,
// and the status bar says when positions were passed over.
void CMainFrame::FollowWaitingDrag()
{
    if (Busy())
        return;
    if (const int skipped = m_liveFollow.TakeSkipped(); skipped > 0)
        m_wndStatusBar->showMessage(
            QCoreApplication::translate("Window", "Live Preview skips redraws: each takes %1 ms").arg(m_lastRenderMs), 3000);
    if (const LiveFollow::Push waiting = m_liveFollow.TakeWaiting()) {
        waiting();
        RenderNow(false);
    }
}

bool CMainFrame::LivePreviewFollows() const
{
    return m_livePreviewAction->isChecked() && m_faces.BothSet();
}

} // namespace pakuma
