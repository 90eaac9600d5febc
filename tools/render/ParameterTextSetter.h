#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

/** One "ID=VALUE" from the command line, read into the parameter's normalised value. */
struct ParameterAssignment
{
    juce::RangedAudioParameter* parameter = nullptr;
    float normalisedValue = 0.0f;
    juce::String warning;  // set when the value had to be clamped
};

/** Reads "ID=VALUE" texts the way a host's parameter field reads what a user types, and sets
    them the way host automation does.

    VALUE goes through the parameter's own text conversion: a number in the parameter's unit for
    continuous parameters (a trailing "dB", "ms", "Hz" or "%" is allowed), the choice text or its
    0-based index for choices, on/off for switches, and for "HPF_SC" a frequency in Hz or "off".
    Numbers outside the range are clamped with a warning; unknown IDs and unreadable values are
    errors (ToolError). */
class ParameterTextSetter
{
public:
    explicit ParameterTextSetter (juce::AudioProcessorValueTreeState& parameters);

    ParameterAssignment read (const juce::String& assignment) const;

    /** Sets the value inside one change gesture, notifying listeners as a host's change would. */
    static void apply (const ParameterAssignment& assignment);

private:
    juce::RangedAudioParameter& findParameter (const juce::String& id) const;

    juce::AudioProcessorValueTreeState& parameters;
};
