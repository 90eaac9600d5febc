#include "Interruption.h"

#include <csignal>

namespace
{
volatile std::sig_atomic_t requested = 0;

extern "C" void onInterruption (int)
{
    requested = 1;
}
} // namespace

void Interruption::catchSignals()
{
    std::signal (SIGINT, onInterruption);
    std::signal (SIGTERM, onInterruption);
}

bool Interruption::wasRequested()
{
    return requested != 0;
}
