/*
 * Runs render rows on worker threads that share one decode cache, and hands their outcomes back
 * through state guarded by one mutex. Add queues a task and starts a worker only while there are
 * fewer workers than both the job limit and the outstanding rows. Each worker pops tasks in Work,
 * trims its held faces to those the next row names, and renders through RenderTask, which pushes
 * the outcome to m_finished and signals m_changed. The caller polls TakeFinished, which renders a
 * row itself when no worker exists, and checks Done after Close. Abandon sets m_stop, drops the
 * queue and waits until no row is between mayWrite and its recorded outcome.
 */
#include "cli/batch_pool.h"


#include "cli/render_job.h"
#include "platform/codecs/image_loader.h"
#include "platform/files/file_name.h"

#include <QElapsedTimer>
#include <QTextStream>

#include <algorithm>
#include <system_error>

namespace pakuma::cli {
namespace {

const QString kPrefix = QStringLiteral("pakuma-render: ");

QStringList MessageLines(const QString& text)
{
    QStringList lines;
    // Strips the tool prefix from each non-empty line, because the caller reprints every message
    // with its own prefix and the row's place; "pakuma-render: x" becomes "x".
    for (QString line : text.split(u'\n', Qt::SkipEmptyParts))
        lines << (line.startsWith(kPrefix) ? line.mid(kPrefix.size()) : line);
    return lines;
}

// Held faces and the next row's files are both keyed through AbsoluteFileName, so the two sides
// always compare alike.
QString FaceKey(const QString& path) { return AbsoluteFileName(path); }

std::thread StartThread(std::function<void()> work) { return std::thread(std::move(work)); }

} // namespace

BatchPool::BatchPool(std::function<bool()> interrupted, ThreadStarter start)
    : m_interrupted(std::move(interrupted))
    , m_start(start ? std::move(start) : ThreadStarter(StartThread))
    , m_cache([](const QString& path, Orientation orientation, QSize least) {
        // The cache decodes through this loader, asking for at least `least` pixels in the
        // requested orientation.
        return LoadImage(path, {.leastSize = least, .orientation = orientation});
    })
{
}

BatchPool::~BatchPool()
{
    {
        const std::lock_guard lock(m_mutex);
        // Workers still drain the rows left in the queue before ending, so the joins wait for them
        // unless Abandon emptied the queue first.
        m_closed = true;
    }
    m_workAvailable.notify_all();
    for (std::thread& thread : m_threads)
        thread.join();
}

// m_stop is atomic, so this is read without the mutex from any thread.
bool BatchPool::Stopping() const { return m_stop || (m_interrupted && m_interrupted()); }

void BatchPool::StartWorker()
{
    try {
        m_threads.push_back(m_start([this] { Work(); }));
    } catch (const std::system_error& e) {
        // A process or pids limit: the rows go to the workers there are.
        m_startFailure = QString::fromLocal8Bit(e.code().message().c_str());
        // Lowering m_jobs to the workers running stops Add from retrying; with none, TakeFinished
        // renders rows on the calling thread.
        m_jobs = Workers();
    }
}

void BatchPool::Add(BatchTask task)
{
    std::size_t outstanding = 0;
    {
        const std::lock_guard lock(m_mutex);
        m_queue.push_back(std::move(task));
        outstanding = ++m_outstanding;
    }
    m_workAvailable.notify_one();
    // For example, with jobs 4 the first Add sees 0 workers and 1 row outstanding and starts one;
    // a second Add while it runs sees 1 worker and 2 rows and starts another.
    if (Workers() < m_jobs && static_cast<std::size_t>(Workers()) < outstanding)
        StartWorker();
}

std::size_t BatchPool::Waiting() const
{
    const std::lock_guard lock(m_mutex);
    return m_queue.size();
}

void BatchPool::Close()
{
    {
        const std::lock_guard lock(m_mutex);
        m_closed = true;
    }
    m_workAvailable.notify_all();
}

std::vector<RowOutcome> BatchPool::TakeFinished(std::chrono::milliseconds wait)
{
    // This fallback renders at most one row per call; its outcome is then already in m_finished,
    // so the wait below returns at once.
    if (Workers() == 0 && !Stopping()) {
        std::unique_lock lock(m_mutex);
        if (!m_queue.empty()) {
            BatchTask task = std::move(m_queue.front());
            m_queue.pop_front();
            lock.unlock();
            KeepFacesOf(task.request, m_callerHeld);
            RenderTask(task, m_callerHeld);
        }
    }
    std::unique_lock lock(m_mutex);
    // Returns as soon as outcomes exist or, after Close, every row is handed back; otherwise after
    // `wait`, possibly with nothing.
    m_changed.wait_for(lock, wait, [this] { return !m_finished.empty() || (m_closed && m_outstanding == 0); });
    std::vector<RowOutcome> finished;
    finished.swap(m_finished);
    return finished;
}

bool BatchPool::Done() const
{
    const std::lock_guard lock(m_mutex);
    return m_closed && m_outstanding == 0 && m_finished.empty();
}

std::vector<RowOutcome> BatchPool::Abandon()
{
    std::unique_lock lock(m_mutex);
    m_stop = true;
    // Queued rows dropped here never get an outcome; rows being rendered stay outstanding until
    // RenderTask counts them off.
    m_outstanding -= m_queue.size();
    m_queue.clear();
    m_workAvailable.notify_all();
    // A file being written is finished rather than cut off: that is quick,
    // and a cut would leave a temporary file or a torn picture.
    m_changed.wait(lock, [this] { return m_writing == 0; });
    std::vector<RowOutcome> finished;
    finished.swap(m_finished);
    return finished;
}

void BatchPool::Work()
{
    Held held;
    for (;;) {
        std::unique_lock lock(m_mutex);
        // A worker about to wait on an empty queue gives up its faces first, released outside the
        // mutex.
        if (m_queue.empty() && !held.empty()) {
            lock.unlock();
            held.clear(); // no row to share them with yet
            lock.lock();
        }
        m_workAvailable.wait(lock, [this] { return m_stop || m_closed || !m_queue.empty(); });
        // After Close a worker keeps taking rows until the queue is empty; m_stop ends it even
        // with rows left.
        if (m_stop || m_queue.empty())
            return;
        BatchTask task = std::move(m_queue.front());
        m_queue.pop_front();
        lock.unlock();
        KeepFacesOf(task.request, held);
        RenderTask(task, held);
    }
}

// Faces of the row before stay only where the next row uses the same file.
void BatchPool::KeepFacesOf(const RenderRequest& next, Held& held)
{
    QStringList used{FaceKey(next.leftPath), FaceKey(next.rightPath)};
    if (next.view3d && !next.view3d->topImage.isEmpty())
        used << FaceKey(next.view3d->topImage);
    // For example, holding a.png and spine.png before a row of spine.png and b.png keeps only
    // spine.png.
    std::erase_if(held, [&](const auto& face) { return !used.contains(face.first); });
}

void BatchPool::RenderTask(BatchTask& task, Held& held)
{
    QElapsedTimer clock;
    clock.start();
    QString text;
    QTextStream err(&text);
    RenderHooks hooks;
    hooks.keepGoing = [this] { return !Stopping(); };
    // A row counts as writing until its outcome is handed back, so that
    // Abandon never returns with a file written but not reported.
    bool writing = false;
    hooks.mayWrite = [this, &writing] {
        const std::lock_guard lock(m_mutex);
        // Checking Stopping and counting the write under the mutex that Abandon sets m_stop under
        // means either the write is refused or Abandon waits for it.
        if (Stopping())
            return false;
        ++m_writing;
        writing = true;
        return true;
    };
    const Orientation orientation = task.request.autoOrient ? Orientation::FromExif : Orientation::AsStored;
    Held mine;
    // Each face handle goes into `mine`, so the decode stays alive for this row; once stopping, an
    // empty Image is returned instead.
    hooks.loadFace = [&](const QString& path, QSize least) {
        if (Stopping())
            return Image();
        mine.emplace_back(FaceKey(path), m_cache.Get(path, orientation, least));
        return mine.back().second->get();
    };
    const int status = RunRender(task.request, err, &hooks);
    // The previous faces were held through the render, so the cache could hand them back without
    // decoding; now this row's faces replace them.
    held = std::move(mine);
    err.flush();
    RowOutcome& outcome = task.outcome;
    outcome.milliseconds = static_cast<double>(clock.nsecsElapsed()) / 1e6;
    outcome.messages = MessageLines(text);
    // An abandoned row is counted off m_outstanding but never pushed to m_finished, so it is not
    // reported.
    outcome.finished = status != kRenderAbandoned;
    if (status == 0)
        outcome.size = hooks.pictureSize;
    else if (outcome.finished)
        outcome.error = outcome.messages.isEmpty() ? QStringLiteral("failed") : outcome.messages.last();
    const std::lock_guard lock(m_mutex);
    --m_outstanding;
    m_writing -= writing ? 1 : 0;
    if (outcome.finished)
        m_finished.push_back(std::move(outcome));
    m_changed.notify_all();
}

} // namespace pakuma::cli
