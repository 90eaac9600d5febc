#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** The type of the parameter tree, and so of every slot state and preset document. It is
    read from here, never from the live tree, which another thread may be replacing. */
const juce::Identifier& parameterTreeType();

/** The nineteen host parameters in their four groups, in host order. */
juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout();

/** "Release": 1 to 1500 ms, with the first half of the control spanning 1 to 100 ms and the
    second half 100 to 1500 ms, so the 100 ms default sits at the centre. */
juce::NormalisableRange<float> makeReleaseRange();
