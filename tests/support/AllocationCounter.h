#pragma once

// Counts heap allocations made on one thread while a test asks for it. The program that links
// AllocationCounter.cpp has its global operator new replaced; everything else allocates as usual.
namespace allocation_counter
{
/** Allocations counted since the last reset, across every thread that is counting. */
int count() noexcept;

/** Counts the allocations made on the constructing thread for as long as it lives, from zero. */
struct CountedScope
{
    CountedScope() noexcept;
    ~CountedScope();

    CountedScope (const CountedScope&) = delete;
    CountedScope& operator= (const CountedScope&) = delete;
};
} // namespace allocation_counter
