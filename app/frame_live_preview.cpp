#include "app/frame_controls.h"
#include "app/main_frame.h"
#include "app/profile.h"
#include "render/apply_params.h"

#include <QMenu>

namespace pakuma {
namespace {

const QString kLivePreviewKey = QStringLiteral("View/LivePreview");

} // namespace

// Off unless the user turned it on, at this start or an earlier one.
void CMainFrame::CreateLivePreviewAction(QMenu* view)
{
    m_livePreviewAction = view->addAction(QStringLiteral("&Live Preview"));
    m_livePreviewAction->setObjectName(QStringLiteral("livePreviewAction"));
    m_livePreviewAction->setCheckable(true);
    m_livePreviewAction->setChecked(Profile().value(kLivePreviewKey, false).toBool());
    m_livePreviewAction->setStatusTip(QStringLiteral("Redraw the box while a slider is dragged"));
    connect(m_livePreviewAction, &QAction::toggled, this,
            [](bool on) { Profile().setValue(kLivePreviewKey, on); });
}

// While the thumb is dragged, the picture follows it when a render is
// quick enough to keep up. The settings stay as they were: the release
// takes the value and renders through the usual path.
void CMainFrame::OnTrackbarDragged(int trackbarId, int position)
{
    const BoxSetting* setting = SettingOfControl(trackbarId);
    if (!setting || !LiveRendersKeepUp())
        return;
    BoxParams dragged = m_params;
    setting->Set(dragged, position);
    m_worker.Apply([dragged, group = setting->group](CBoxRenderer& r) { ApplyGroup(r, dragged, group); });
    // A newer position replaces a render that has not begun yet.
    RenderNow(false);
}

bool CMainFrame::LiveRendersKeepUp() const
{
    return m_livePreviewAction->isChecked() && m_lastRenderMs < kLiveRenderLimitMs && !m_strLeftImage.isEmpty()
        && !m_strRightImage.isEmpty();
}

} // namespace pakuma
