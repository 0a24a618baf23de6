// What the window does with the renders its delivery brings back.
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/pakuma_view.h"

#include <QCoreApplication>

namespace pakuma {

void CMainFrame::RenderNow(bool showBusy)
{
    m_liveFollow.Drop();
    m_delivery.Request(TransparentBackground(), showBusy);
}

RenderDelivery::Hooks CMainFrame::DeliveryHooks()
{
    return {[this](const QString& message, const QString& details) {
                Modal().ShowMessage(this, ShownMessage(message), details);
            },
            [this](const RenderResult& result) { ShowRender(result); }, [this] { FollowWaitingDrag(); },
            [this] { return BusyWidgets(); }};
}

void CMainFrame::ShowRender(const RenderResult& result)
{
    m_canvas = result.canvas;
    m_boxSize = result.boxSize;
    m_lastRenderMs = result.elapsedMs;
    ShowPicture(result.transparentCanvas);
    OnUpdateSizeIndicator();
}

bool CMainFrame::Busy() const { return m_delivery.Busy(); }

void CMainFrame::WaitForIdle() { m_delivery.WaitForIdle(); }

CBoxRenderer& CMainFrame::SettledRenderer() { return m_delivery.Settled(); }

// A dialog or message waits for the renders in hand, whose messages come
// first, as they did when rendering held the window. A render that takes
// long (a face on a stalled network disk) may be left to go on alone.
IModalSeam* CMainFrame::ModalAfterRenders()
{
    const auto settled = [this] { return !Busy() || m_delivery.Delivering(); };
    if (settled())
        return &Modal();
    if (!Modal().WaitFor(this, QCoreApplication::translate("Window", "Reading the face images..."), settled))
        return nullptr;
    return &Modal();
}

} // namespace pakuma
