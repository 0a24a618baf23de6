#pragma once

namespace pakuma::cli {

// Catches SIGINT and SIGTERM while it lives. The handler only records the
// signal, so the batch can stop at its next step, finish what it must and
// then end the way the signal would have; a second signal ends the process
// at once, except a second SIGTERM within a second of the first.
class InterruptGuard {
public:
    InterruptGuard();
    ~InterruptGuard();
    InterruptGuard(const InterruptGuard&) = delete;
    InterruptGuard& operator=(const InterruptGuard&) = delete;

    // The signal caught, or 0.
    static int Caught();

    // Ends the process by the caught signal, as if it had not been caught.
    [[noreturn]] void Reraise();
};

} // namespace pakuma::cli
