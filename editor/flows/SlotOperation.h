#pragma once

#include <atomic>

/** Holds the editor's slot-operation depth above zero while the editor itself switches, copies,
    pastes, resets or loads, so the parameter changes that causes do not mark the slot modified. */
class SlotOperation
{
public:
    explicit SlotOperation (std::atomic<int>& d) : depth (d) { ++depth; }
    ~SlotOperation() { --depth; }

    SlotOperation (const SlotOperation&) = delete;
    SlotOperation& operator= (const SlotOperation&) = delete;

private:
    std::atomic<int>& depth;
};
