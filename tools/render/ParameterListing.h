#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The --list-parameters table: one line per host parameter in host order, with its ID, name,
    range (or choices), default and current value as the host shows them. */
juce::String formatParameterList (juce::AudioProcessorValueTreeState& parameters);
