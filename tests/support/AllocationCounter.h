#pragma once

// Counts heap allocations, and writes to files and sockets, made on one thread while a test asks
// for it: neither belongs on the audio thread (posting a message to the message thread writes to
// a socket on Linux). The program that links AllocationCounter.cpp has its allocation functions
// and write replaced; they count and then do what they always do.
namespace allocation_counter
{
/** Allocations counted since the last reset, across every thread that is counting. */
int count() noexcept;

/** Writes (file or socket) counted since the last reset, across every thread that is counting. */
int writes() noexcept;

/** Counts the allocations made on the constructing thread for as long as it lives, from zero. */
struct CountedScope
{
    CountedScope() noexcept;
    ~CountedScope();

    CountedScope (const CountedScope&) = delete;
    CountedScope& operator= (const CountedScope&) = delete;
};
} // namespace allocation_counter
