#pragma once

#include "app/render_worker.h"
#include "app/wait_cursor.h"

#include <QObject>
#include <QThreadPool>
#include <QWidget>

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>

namespace pakuma {

// The window's renders and background jobs from asking to showing: the
// worker that renders on the window's pool, the results that come back to
// the window's thread in the order asked for, and the wait cursor while any
// render or job is on its way.
class RenderDelivery : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        // Each message of a render, with what stands beneath it.
        std::function<void(const QString& message, const QString& details)> showMessage;
        // The newest render asked for, once it is back.
        std::function<void(const RenderResult&)> show;
        // After the results in hand are shown.
        std::function<void()> delivered;
        // Where the wait cursor shows.
        std::function<QWidgetList()> busyWidgets;
    };
    // A job's second half, run on the window's thread.
    using Then = std::function<void()>;

    // idleSink takes the renderer's messages between renders (a save's).
    RenderDelivery(CBoxRenderer& renderer, IMessageSink* idleSink, Hooks hooks);
    ~RenderDelivery() override;

    // Before the first render.
    void SetDetails(RenderWorker::Details details) { m_worker.SetDetails(std::move(details)); }
    void Apply(RenderWorker::Change change) { m_worker.Apply(std::move(change)); }
    void Request(bool transparent, bool showBusy);
    // Runs job off the window's thread and what it returns on it, busy
    // meanwhile; once this is gone, nothing more is run on the window's.
    void RunJob(std::function<Then()> job);

    // A render or job is on its way, or its result not yet shown.
    bool Busy() const { return m_shown != m_requested || m_jobsDue > 0; }
    // Results are being shown (a message box of one may be open).
    bool Delivering() const { return m_delivering; }
    // Returns once every render and job asked for so far is shown; the
    // window keeps repainting meanwhile, the user's input waits.
    void WaitForIdle();
    // The renderer once every render asked for has finished.
    CBoxRenderer& Settled();
    // Drops waiting renders and waits for the one in hand and the jobs
    // until the deadline; false when one of them is still running then.
    bool Stop(std::chrono::steady_clock::time_point deadline);
    // Waits for the jobs however long they take.
    void WaitForJobs() { m_pool.waitForDone(); }

private:
    void Post(RenderResult result);
    void OnRenderDone(RenderResult result);
    void ShowBusy();
    void EndBusyWhenIdle();

    CBoxRenderer& m_renderer;
    IMessageSink* m_idleSink;
    Hooks m_hooks;
    std::uint64_t m_requested = 0; // generation of the newest render asked for
    std::uint64_t m_shown = 0;     // and of the newest one shown
    std::deque<RenderResult> m_results; // back, not yet shown
    bool m_delivering = false;
    int m_jobsDue = 0;
    std::optional<WaitCursor> m_busyCursor;
    // Last, so that the worker stops before the pool, and both before the
    // rest goes.
    QThreadPool m_pool;
    RenderWorker m_worker{m_renderer, m_pool, m_idleSink, [this](RenderResult r) { Post(std::move(r)); }};
};

} // namespace pakuma
