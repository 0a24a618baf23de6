#pragma once

#include "cli/batch_report.h"
#include "cli/shared_face_decodes.h"
#include "cli/render_request.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace pakuma::cli {

// One row handed to the pool: what to render and what became of it.
struct BatchTask {
    RenderRequest request;
    RowOutcome outcome;
};

// Renders rows on worker threads as they are added. Face images come
// through one cache, so a spine that many rows share is decoded once while
// they use it; a worker keeps a face between rows only while its next row
// uses the same file. A worker that cannot be started leaves its share to
// the others, or, with none at all, to the calling thread.
class BatchPool {
public:
    using ThreadStarter = std::function<std::thread(std::function<void()>)>;

    // `interrupted` is asked from every thread between the steps of a row.
    explicit BatchPool(std::function<bool()> interrupted, ThreadStarter start = {});
    ~BatchPool();
    BatchPool(const BatchPool&) = delete;
    BatchPool& operator=(const BatchPool&) = delete;

    // Up to `jobs` workers, started as rows come.
    void SetJobs(int jobs) { m_jobs = jobs; }
    void Add(BatchTask task);
    std::size_t Waiting() const;
    // No more rows come; workers end once the queue is empty.
    void Close();

    // The rows finished since the last call, waiting up to `wait` for one;
    // with no worker, renders a waiting row on the calling thread first.
    std::vector<RowOutcome> TakeFinished(std::chrono::milliseconds wait);
    // Closed, and every row added has been handed back.
    bool Done() const;

    // Starts no further row, waits for the files being written and hands
    // back the rows finished; rows still rendering are left unfinished and
    // never write.
    std::vector<RowOutcome> Abandon();

    int Workers() const { return static_cast<int>(m_threads.size()); }
    // Why the last worker that could not be started did not start; empty if none failed.
    const QString& StartFailure() const { return m_startFailure; }
    int Decodes() const { return m_cache.Decodes(); }

private:
    using Held = std::vector<std::pair<QString, SharedFaceDecodes::Handle>>;

    void StartWorker();
    void Work();
    static void KeepFacesOf(const RenderRequest& next, Held& held);
    void RenderTask(BatchTask& task, Held& held);
    bool Stopping() const;

    std::function<bool()> m_interrupted;
    ThreadStarter m_start;
    int m_jobs = 1;
    SharedFaceDecodes m_cache;
    std::vector<std::thread> m_threads;
    QString m_startFailure;
    Held m_callerHeld; // faces of the rows run on the calling thread

    mutable std::mutex m_mutex;
    std::condition_variable m_workAvailable;
    std::condition_variable m_changed;
    std::deque<BatchTask> m_queue;
    std::vector<RowOutcome> m_finished; // not yet handed back
    std::size_t m_outstanding = 0;      // added, not yet handed back or abandoned
    int m_writing = 0;
    bool m_closed = false;
    std::atomic<bool> m_stop{false};
};

} // namespace pakuma::cli
