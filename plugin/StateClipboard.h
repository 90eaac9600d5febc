#pragma once

#include "plugin/SettingsSlots.h"

#include <juce_core/juce_core.h>
#include <juce_data_structures/juce_data_structures.h>

/** The state menu's own clipboard: one slot's settings and what the slot knew about them,
    shared by every Brisa instance in the host's process and gone when the process ends. It is
    not the system clipboard, so nothing outside Brisa can put data into it. Editors of several
    instances reach it from their message threads, so every access takes its lock. */
class StateClipboard
{
public:
    /** A copied slot: its stored state (a slot's binary XML blob), its preset key, whether it
        was modified, and the baseline that flag is computed against. */
    struct Record
    {
        juce::MemoryBlock state;
        juce::String presetKey;
        bool modified = false;
        bool hasBaseline = false;
        SettingsSlots::Baseline baseline {};
    };

    StateClipboard() = default;

    /** The one clipboard of this process; empty until something is stored. */
    static StateClipboard& getShared();

    void store (const Record& record);
    /** A copy of what is held, so the caller never reads it outside the lock. */
    Record read() const;
    /** Empties it again, as in a fresh process. */
    void clear();

    /** True when what is held can be pasted into a slot: a blob that reads back as XML and
        converts to a tree of the given type. */
    bool canPaste (const juce::Identifier& parameterTreeType) const;

    /** The same test for a blob already read out. */
    static bool holdsTreeOfType (const juce::MemoryBlock& state, const juce::Identifier& treeType);

private:
    mutable juce::CriticalSection lock;
    Record record;

    JUCE_DECLARE_NON_COPYABLE (StateClipboard)
};
