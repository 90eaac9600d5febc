#include "Interruption.h"

#include <atomic>
#include <csignal>

namespace
{
// Render threads of a batch read the flag while the handler sets it on whichever thread the
// signal lands: a lock-free atomic is both safe in a signal handler and free of data races,
// which a volatile sig_atomic_t is not between threads.
static_assert (std::atomic<bool>::is_always_lock_free);
std::atomic<bool> requested { false };

extern "C" void onInterruption (int)
{
    requested.store (true);
}
} // namespace

void Interruption::catchSignals()
{
    std::signal (SIGINT, onInterruption);
    std::signal (SIGTERM, onInterruption);
}

bool Interruption::wasRequested()
{
    return requested.load();
}
