#pragma once

#include <atomic>
#include <future>
#include <system_error>
#include <utility>

namespace pakuma {

// For tests: while set, no second thread is started, as when the system
// has none left to give.
inline std::atomic<bool> gRefuseThreadStarts{false};

// Starts work on a second thread. Where the system will not start one (a
// process or thread limit), the work is done at once on this thread
// instead: it then takes longer but comes out the same.
template <typename Work>
std::future<void> StartAside(Work work)
{
    if (!gRefuseThreadStarts.load(std::memory_order_relaxed)) {
        try {
            return std::async(std::launch::async, work);
        } catch (const std::system_error&) {
        }
    }
    std::promise<void> done;
    try {
        work();
        done.set_value();
    } catch (...) {
        done.set_exception(std::current_exception());
    }
    return done.get_future();
}

} // namespace pakuma
