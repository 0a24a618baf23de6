#pragma once

#include "cli/batch_report.h"
#include "cli/face_cache.h"
#include "cli/render_request.h"

#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <optional>
#include <vector>

namespace pakuma::cli {

// Renders the rows that have a request on worker threads, which take rows
// from one shared index. Face images come through one cache, so a spine
// that many rows share is decoded once while they use it.
class BatchPool {
public:
    struct Events {
        std::function<bool()> stopRequested;             // asked on the calling thread
        std::function<void(std::size_t row)> rowFinished; // called on the calling thread
        std::function<void()> tick;                       // at least every 100 ms
    };

    BatchPool(const std::vector<std::optional<RenderRequest>>& requests, std::vector<RowOutcome>& outcomes);

    // Runs until every row is done, or, once stopRequested says so, until
    // the rows in progress are abandoned. Returns the number of decodes.
    int Run(int jobs, const Events& events);

private:
    void Work();
    void RenderRow(std::size_t row, std::vector<FaceCache::Handle>& held);

    const std::vector<std::optional<RenderRequest>>& m_requests;
    std::vector<RowOutcome>& m_outcomes;
    std::vector<std::size_t> m_todo;
    std::atomic<std::size_t> m_next{0};
    std::atomic<bool> m_stop{false};
    FaceCache m_cache;

    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::size_t> m_finished; // rows not yet passed to the calling thread
    int m_running = 0;
};

} // namespace pakuma::cli
