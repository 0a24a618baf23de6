#include "cli/interrupt_guard.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <cstdlib>
#include <ctime>

namespace pakuma::cli {
namespace {

std::atomic<int> g_caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct sigaction g_previousInt;
struct sigaction g_previousTerm;

std::atomic<long long> g_caughtAtNs{0};
static_assert(std::atomic<long long>::is_always_lock_free, "the signal handler needs a lock-free clock");

constexpr long long kRepeatGraceNs = 1'000'000'000;

long long MonotonicNs()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// The first signal is recorded. A second SIGTERM within a second is the
// same request again (timeout sends one to the process and one to its
// group); any other second signal ends the process at once.
extern "C" void RecordSignal(int signal)
{
    int first = 0;
    if (g_caught.compare_exchange_strong(first, signal)) {
        g_caughtAtNs.store(MonotonicNs());
        return;
    }
    if (signal == SIGTERM && first == SIGTERM && MonotonicNs() - g_caughtAtNs.load() < kRepeatGraceNs)
        return;
    std::signal(signal, SIG_DFL);
    std::raise(signal); // delivered as the handler returns
}

} // namespace

InterruptGuard::InterruptGuard()
{
    struct sigaction action = {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(SIGINT, &action, &g_previousInt);
    sigaction(SIGTERM, &action, &g_previousTerm);
    // A signal the parent chose to ignore (a job started with nohup) stays ignored.
    if (g_previousInt.sa_handler == SIG_IGN)
        sigaction(SIGINT, &g_previousInt, nullptr);
    if (g_previousTerm.sa_handler == SIG_IGN)
        sigaction(SIGTERM, &g_previousTerm, nullptr);
}

InterruptGuard::~InterruptGuard()
{
    sigaction(SIGINT, &g_previousInt, nullptr);
    sigaction(SIGTERM, &g_previousTerm, nullptr);
}

int InterruptGuard::Caught() { return g_caught.load(); }

void InterruptGuard::Reraise()
{
    const int signal = Caught();
    std::signal(signal, SIG_DFL);
    sigset_t set;
    sigemptyset(&set);
    sigaddset(&set, signal);
    pthread_sigmask(SIG_UNBLOCK, &set, nullptr);
    std::raise(signal);
    std::_Exit(128 + signal); // not reached
}

} // namespace pakuma::cli
