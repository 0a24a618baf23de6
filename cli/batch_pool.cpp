#include "cli/batch_pool.h"

#include "cli/render_job.h"
#include "platform/image_orientation.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <chrono>
#include <thread>

namespace pakuma::cli {
namespace {

const QString kPrefix = QStringLiteral("pakuma-render: ");

QStringList MessageLines(const QString& text)
{
    QStringList lines;
    for (QString line : text.split(u'\n', Qt::SkipEmptyParts))
        lines << (line.startsWith(kPrefix) ? line.mid(kPrefix.size()) : line);
    return lines;
}

} // namespace

BatchPool::BatchPool(const std::vector<std::optional<RenderRequest>>& requests, std::vector<RowOutcome>& outcomes)
    : m_requests(requests)
    , m_outcomes(outcomes)
    , m_cache([](const QString& path, Orientation orientation, QSize least) {
        return LoadOrientedImage(path, orientation, least);
    })
{
    for (std::size_t row = 0; row < requests.size(); ++row) {
        if (requests[row])
            m_todo.push_back(row);
    }
}

int BatchPool::Run(int jobs, const Events& events)
{
    const int threads = static_cast<int>(std::min<std::size_t>(static_cast<std::size_t>(jobs), m_todo.size()));
    std::vector<std::thread> workers;
    m_running = threads;
    for (int i = 0; i < threads; ++i)
        workers.emplace_back([this] { Work(); });
    for (;;) {
        std::vector<std::size_t> finished;
        int running = 0;
        {
            std::unique_lock lock(m_mutex);
            m_changed.wait_for(lock, std::chrono::milliseconds(100),
                               [this] { return !m_finished.empty() || m_running == 0; });
            finished.swap(m_finished);
            running = m_running;
        }
        for (const std::size_t row : finished)
            events.rowFinished(row);
        if (events.stopRequested())
            m_stop = true;
        events.tick();
        if (running == 0)
            break;
    }
    for (std::thread& worker : workers)
        worker.join();
    return m_cache.Decodes();
}

void BatchPool::Work()
{
    // The images of the row before stay held until the next row has its
    // own, so a spine that consecutive rows share is not decoded again even
    // on one thread.
    std::vector<FaceCache::Handle> previous;
    while (!m_stop) {
        const std::size_t index = m_next.fetch_add(1);
        if (index >= m_todo.size())
            break;
        std::vector<FaceCache::Handle> held;
        RenderRow(m_todo[index], held);
        previous = std::move(held);
    }
    const std::lock_guard lock(m_mutex);
    --m_running;
    m_changed.notify_one();
}

void BatchPool::RenderRow(std::size_t row, std::vector<FaceCache::Handle>& held)
{
    QElapsedTimer clock;
    clock.start();
    QString text;
    QTextStream err(&text);
    RenderHooks hooks;
    hooks.keepGoing = [this] { return !m_stop; };
    const Orientation orientation = m_requests[row]->autoOrient ? Orientation::FromExif : Orientation::AsStored;
    hooks.loadFace = [this, &held, orientation](const QString& path, QSize least) {
        if (m_stop)
            return Image();
        held.push_back(m_cache.Get(path, orientation, least));
        return held.back()->get();
    };
    const int status = RunRender(*m_requests[row], err, &hooks);
    err.flush();
    RowOutcome& outcome = m_outcomes[row];
    outcome.milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    outcome.messages = MessageLines(text);
    outcome.finished = status != kRenderAbandoned;
    if (status == 0)
        outcome.size = hooks.pictureSize;
    else if (outcome.finished)
        outcome.error = outcome.messages.isEmpty() ? QStringLiteral("failed") : outcome.messages.last();
    if (!outcome.finished)
        return;
    const std::lock_guard lock(m_mutex);
    m_finished.push_back(row);
    m_changed.notify_one();
}

} // namespace pakuma::cli
