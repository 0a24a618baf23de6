// Renders run on the window's pool; their pictures and messages come back
// to the window's thread and are shown there in the order asked for.
#include "app/main_frame.h"
#include "app/modal_seam.h"
#include "app/pakuma_view.h"

#include <QCoreApplication>

namespace pakuma {

void CMainFrame::RenderNow(bool showBusy)
{
    m_liveFollow.Drop();
    if (showBusy && !m_busyCursor)
        m_busyCursor.emplace(BusyWidgets());
    m_requested = m_worker.Request(TransparentBackground());
}

// On the pool's thread: hands the result to the window's thread. Once the
// window is gone, nothing is delivered.
void CMainFrame::PostRender(RenderResult result)
{
    QMetaObject::invokeMethod(
        this, [this, result] { OnRenderDone(result); }, Qt::QueuedConnection);
}

// Every render's messages are shown, in turn; its picture only when no
// newer render was asked for meanwhile. A result that arrives while a
// message box of an earlier one is open waits for it.
void CMainFrame::OnRenderDone(RenderResult result)
{
    m_results.push_back(std::move(result));
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_results.empty()) {
        const RenderResult next = std::move(m_results.front());
        m_results.pop_front();
        for (qsizetype i = 0; i < next.messages.size(); ++i)
            Modal().ShowMessage(this, ShownMessage(next.messages.at(i)), next.details.value(i));
        if (next.generation == m_requested)
            ShowRender(next);
    }
    m_delivering = false;
    EndBusyWhenIdle();
    FollowWaitingDrag();
}

void CMainFrame::ShowRender(const RenderResult& result)
{
    m_shown = result.generation;
    m_canvas = result.canvas;
    m_boxSize = result.boxSize;
    m_lastRenderMs = result.elapsedMs;
    const bool transparent = TransparentBackground();
    m_view->Show({transparent ? result.transparentCanvas : m_canvas, m_previewRatio, transparent});
    OnUpdateSizeIndicator();
}

bool CMainFrame::Busy() const { return m_shown != m_requested || m_thumbnailsDue > 0; }

void CMainFrame::EndBusyWhenIdle()
{
    if (!Busy() && !m_delivering)
        m_busyCursor.reset();
}

void CMainFrame::WaitForIdle()
{
    // Inside a delivery the wait could not end before the delivery does.
    while (Busy() && !m_delivering)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

CBoxRenderer& CMainFrame::SettledRenderer()
{
    WaitForIdle();
    m_worker.WaitForIdle();
    return m_renderer;
}

// A dialog or message waits for the renders in hand, whose messages come
// first, as they did when rendering held the window. A render that takes
// long (a face on a stalled network disk) may be left to go on alone.
IModalSeam* CMainFrame::ModalAfterRenders()
{
    const auto settled = [this] { return !Busy() || m_delivering; };
    if (settled())
        return &Modal();
    if (!Modal().WaitFor(this, QCoreApplication::translate("Window", "Reading the face images..."), settled))
        return nullptr;
    return &Modal();
}

} // namespace pakuma
