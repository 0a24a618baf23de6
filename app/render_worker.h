#pragma once

#include "render/box_renderer.h"
#include "render/message_sink.h"

#include <QImage>
#include <QSize>
#include <QStringList>

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>

class QThreadPool;

namespace pakuma {

// What one render produced, for the window to show.
struct RenderResult {
    std::uint64_t generation = 0;
    QImage canvas;            // shares the renderer's pixels; its next render draws on new ones
    QImage transparentCanvas; // only when asked for
    QSize boxSize;
    QStringList messages; // in the order the render reported them
    QStringList details;  // beneath each message, in step with them
    qint64 elapsedMs = 0;
};

// Runs the window's renders on a thread of the window's pool, one at a
// time and in the order asked for, so that the window keeps answering
// while a face decodes. Settings reach the renderer as changes queued
// between the renders, so each render sees exactly the settings it was
// asked with. A render still waiting when a newer one is asked for is
// never started; its changes still apply.
class RenderWorker {
public:
    using Change = std::function<void(CBoxRenderer&)>;
    // Called on the pool's thread after each render.
    using Done = std::function<void(RenderResult)>;
    // What stands beneath a render's message; called on the pool's thread
    // right after the render.
    using Details = std::function<QString(const QString& message)>;

    // idleSink takes the renderer's messages between renders (a save's).
    RenderWorker(CBoxRenderer& renderer, QThreadPool& pool, IMessageSink* idleSink, Done done);
    ~RenderWorker() { Stop(); }
    RenderWorker(const RenderWorker&) = delete;
    RenderWorker& operator=(const RenderWorker&) = delete;

    // Before the first render.
    void SetDetails(Details details) { m_details = std::move(details); }

    // The rest only from the thread that asks for renders. A change made
    // while nothing runs is applied at once.
    void Apply(Change change);
    // A render with every change so far; returns its generation, which
    // grows with each request.
    std::uint64_t Request(bool transparent);
    // Blocks until no render runs or waits; the renderer is then the
    // caller's to read until the next request.
    void WaitForIdle();
    // Renders still waiting are dropped; the one in hand is finished.
    void Stop();
    // The same, but gives up waiting for the one in hand at the deadline;
    // false then, and the worker still holds the renderer.
    bool Stop(std::chrono::steady_clock::time_point deadline);

private:
    struct Step {
        Change change;               // or, when empty, a render:
        std::uint64_t generation = 0;
        bool transparent = false;
    };
    void Run();
    std::deque<Step> TakeSteps();
    RenderResult Render(std::uint64_t generation, bool transparent);

    CBoxRenderer& m_renderer;
    QThreadPool& m_pool;
    IMessageSink* m_idleSink;
    Done m_done;
    Details m_details;
    std::mutex m_mutex;
    std::condition_variable m_idle;
    std::deque<Step> m_steps;
    std::uint64_t m_generation = 0;
    bool m_running = false;
    bool m_stopping = false;
};

} // namespace pakuma
