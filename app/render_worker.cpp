/*
 * Changes to the renderer's settings and render requests from the asking thread queue up as steps,
 * and one pool task at a time works through them. Each pass takes everything up to the newest
 * waiting render, applies the changes in order, draws only that render and hands the result to the
 * done callback. m_running, guarded by m_mutex, marks that a task holds the renderer. TakeSteps
 * clears it and wakes WaitForIdle and Stop once nothing is left or a stop was asked. After Stop,
 * Request still queues and numbers steps but starts no task.
 */
#include "app/render_worker.h"

#include <QElapsedTimer>
#include <QThreadPool>

#include <algorithm>

namespace pakuma {

RenderWorker::RenderWorker(CBoxRenderer& renderer, QThreadPool& pool, IMessageSink* idleSink, Done done)
    : m_renderer(renderer)
    , m_pool(pool)
    , m_idleSink(idleSink)
    , m_done(std::move(done))
{
}

void RenderWorker::Apply(Change change)
{
    {
        const std::lock_guard lock(m_mutex);
        // While a task runs, the change joins the queue, so it reaches the renderer between
        // renders and after the renders already asked for.
        if (m_running) {
            m_steps.push_back({std::move(change)});
            return;
        }
    }
    // Only this thread starts renders, so none can begin meanwhile.
    change(m_renderer);
}

std::uint64_t RenderWorker::Request(bool transparent)
{
    const std::lock_guard lock(m_mutex);
    // An empty change marks the step as a render; the generation is bumped first, so the first
    // request gets 1.
    m_steps.push_back({{}, ++m_generation, transparent});
    // At most one task: a running one picks the new step up on its next TakeSteps pass.
    if (!m_running && !m_stopping) {
        m_running = true;
        m_pool.start([this] { Run(); });
    }
    return m_generation;
}

void RenderWorker::WaitForIdle()
{
    std::unique_lock lock(m_mutex);
    m_idle.wait(lock, [this] { return !m_running; });
}

void RenderWorker::Stop()
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_steps.clear();
    m_idle.wait(lock, [this] { return !m_running; });
}

bool RenderWorker::Stop(std::chrono::steady_clock::time_point deadline)
{
    std::unique_lock lock(m_mutex);
    m_stopping = true;
    m_steps.clear();
    return m_idle.wait_until(lock, deadline, [this] { return !m_running; });
}

void RenderWorker::Run()
{
    for (;;) {
        std::deque<Step> steps = TakeSteps();
        if (steps.empty())
            return;
        for (Step& step : steps)
            if (step.change)
                step.change(m_renderer);
        // Only the newest render taken is drawn; those before it were
        // superseded before they began.
        const auto newest = std::find_if(steps.rbegin(), steps.rend(), [](const Step& s) { return !s.change; });
        // A pass of changes alone draws nothing and reports nothing.
        if (newest != steps.rend())
            m_done(Render(newest->generation, newest->transparent));
    }
}

// Everything up to the newest render waiting, or the changes alone; none
// when idle, which the worker then is.
std::deque<RenderWorker::Step> RenderWorker::TakeSteps()
{
    const std::lock_guard lock(m_mutex);
    if (m_steps.empty() || m_stopping) {
        m_steps.clear();
        m_running = false;
        m_idle.notify_all();
        return {};
    }
    const auto newest = std::find_if(m_steps.rbegin(), m_steps.rend(), [](const Step& s) { return !s.change; });
    // newest.base() points just past the newest render, so that render is taken with everything
    // before it; with no render, all changes go. E.g. [c1, r1, c2, r2, c3] takes [c1, r1, c2, r2]
    // and leaves [c3].
    const auto end = newest == m_steps.rend() ? m_steps.end() : newest.base();
    std::deque<Step> taken(std::make_move_iterator(m_steps.begin()), std::make_move_iterator(end));
    m_steps.erase(m_steps.begin(), end);
    return taken;
}

RenderResult RenderWorker::Render(std::uint64_t generation, bool transparent)
{
    CollectedMessages messages;
    // The render's messages are collected into its result; the idle sink is put back at the end,
    // so messages between renders go there.
    m_renderer.SetMessageSink(&messages);
    QElapsedTimer timer;
    timer.start();
    // A render short of memory says so through the window's messages.
    if (const RenderOutcome outcome = m_renderer.Render(); !outcome.Drawn())
        messages.ShowMessage(outcome.failure);
    RenderResult result;
    result.elapsedMs = timer.elapsed();
    result.generation = generation;
    result.canvas = m_renderer.Canvas().Image();
    if (transparent)
        result.transparentCanvas = m_renderer.TransparentCanvas();
    result.boxSize = m_renderer.GetSize();
    result.messages = std::move(messages.messages);
    for (const QString& message : std::as_const(result.messages))
        result.details << (m_details ? m_details(message) : QString());
    m_renderer.SetMessageSink(m_idleSink);
    return result;
}

} // namespace pakuma
