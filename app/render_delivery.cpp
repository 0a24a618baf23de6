#include "app/render_delivery.h"

#include <QCoreApplication>

#include <algorithm>

namespace pakuma {

RenderDelivery::RenderDelivery(CBoxRenderer& renderer, IMessageSink* idleSink, Hooks hooks)
    : m_renderer(renderer)
    , m_idleSink(idleSink)
    , m_hooks(std::move(hooks))
{
    // One thread renders; the others run jobs (thumbnails) beside it.
    m_pool.setMaxThreadCount(3);
}

RenderDelivery::~RenderDelivery()
{
    m_worker.Stop();
    m_pool.waitForDone();
}

void RenderDelivery::Request(bool transparent, bool showBusy)
{
    if (showBusy)
        ShowBusy();
    m_requested = m_worker.Request(transparent);
}

void RenderDelivery::RunJob(std::function<Then()> job)
{
    ++m_jobsDue;
    ShowBusy();
    m_pool.start([this, job = std::move(job)] {
        Then then = job();
        QMetaObject::invokeMethod(
            this,
            [this, then = std::move(then)] {
                --m_jobsDue;
                then();
                EndBusyWhenIdle();
            },
            Qt::QueuedConnection);
    });
}

// On the pool's thread: hands the result to the window's thread. Once this
// is gone, nothing is delivered.
void RenderDelivery::Post(RenderResult result)
{
    QMetaObject::invokeMethod(
        this, [this, result] { OnRenderDone(result); }, Qt::QueuedConnection);
}

// Every render's messages are shown, in turn; its picture only when no
// newer render was asked for meanwhile. A result that arrives while a
// message box of an earlier one is open waits for it.
void RenderDelivery::OnRenderDone(RenderResult result)
{
    m_results.push_back(std::move(result));
    if (m_delivering)
        return;
    m_delivering = true;
    while (!m_results.empty()) {
        const RenderResult next = std::move(m_results.front());
        m_results.pop_front();
        for (qsizetype i = 0; i < next.messages.size(); ++i)
            m_hooks.showMessage(next.messages.at(i), next.details.value(i));
        if (next.generation == m_requested) {
            m_shown = next.generation;
            m_hooks.show(next);
        }
    }
    m_delivering = false;
    EndBusyWhenIdle();
    m_hooks.delivered();
}

void RenderDelivery::ShowBusy()
{
    if (!m_busyCursor)
        m_busyCursor.emplace(m_hooks.busyWidgets());
}

void RenderDelivery::EndBusyWhenIdle()
{
    if (!Busy() && !m_delivering)
        m_busyCursor.reset();
}

void RenderDelivery::WaitForIdle()
{
    // Inside a delivery the wait could not end before the delivery does.
    while (Busy() && !m_delivering)
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents | QEventLoop::WaitForMoreEvents);
}

CBoxRenderer& RenderDelivery::Settled()
{
    WaitForIdle();
    m_worker.WaitForIdle();
    return m_renderer;
}

bool RenderDelivery::Stop(std::chrono::steady_clock::time_point deadline)
{
    if (!m_worker.Stop(deadline))
        return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return m_pool.waitForDone(std::max(int(left.count()), 0));
}

} // namespace pakuma
