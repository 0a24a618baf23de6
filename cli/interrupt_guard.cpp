#include "cli/interrupt_guard.h"

#include <atomic>
#include <csignal>
#include <pthread.h>
#include <cstdlib>

namespace pakuma::cli {
namespace {

std::atomic<int> g_caught{0};
static_assert(std::atomic<int>::is_always_lock_free, "the signal handler needs a lock-free flag");

struct sigaction g_previousInt;
struct sigaction g_previousTerm;

extern "C" void RecordSignal(int signal) { g_caught.store(signal); }

} // namespace

InterruptGuard::InterruptGuard()
{
    struct sigaction action = {};
    action.sa_handler = RecordSignal;
    sigemptyset(&action.sa_mask);
    // The next signal gets the default action again: a second Ctrl+C quits.
    action.sa_flags = SA_RESETHAND;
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
