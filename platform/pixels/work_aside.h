#pragma once

#include <atomic>
#include <future>
#include <memory>
#include <system_error>
#include <type_traits>
#include <utility>

namespace pakuma {

// For tests: while set, no second thread is started, as when the system
// has none left to give.
inline std::atomic<bool> gRefuseThreadStarts{false};

// Starts work on a second thread; the future hands over what it returns.
// Where the system will not start one (a process or thread limit), the
// work is done at once on this thread instead: it then takes longer but
// comes out the same.
template <typename Work, typename Result = std::invoke_result_t<Work&>>
std::future<Result> StartAside(Work work)
{
    // Shared, so that it is still here when no thread could take it.
    const auto shared = std::make_shared<Work>(std::move(work));
    if (!gRefuseThreadStarts.load(std::memory_order_relaxed)) {
        try {
            return std::async(std::launch::async, [shared] { return (*shared)(); });
        } catch (const std::system_error&) {
        }
    }
    std::promise<Result> done;
    try {
        if constexpr (std::is_void_v<Result>) {
            (*shared)();
            done.set_value();
        } else {
            done.set_value((*shared)());
        }
    } catch (...) {
        done.set_exception(std::current_exception());
    }
    return done.get_future();
}

} // namespace pakuma
