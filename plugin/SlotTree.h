#pragma once

#include <juce_data_structures/juce_data_structures.h>

/** Removes what a settings slot must not carry: the legacy "isStateA" property on the root,
    and the "Bypass" parameter, which belongs to the session rather than to a slot. */
void stripSlotTree (juce::ValueTree& tree);
