#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>

/** The text a tracked parameter shows at the precision the user can see. Two values that
    read the same are "unchanged", so tiny automation wobble never marks a slot modified.
    Kept in a fixed buffer: the comparison runs inside parameter callbacks on the audio
    thread, where no string may be allocated. */
class CompareText
{
public:
    CompareText() = default;

    bool operator== (const CompareText& other) const noexcept;
    bool operator!= (const CompareText& other) const noexcept { return ! (*this == other); }

    const char* c_str() const noexcept { return text.data(); }

    static CompareText fixed (double value, int decimals) noexcept;
    static CompareText integer (long value) noexcept;
    static CompareText literal (const char* text) noexcept;

private:
    std::array<char, 48> text {};
    int length = 0;
};

/** Snaps a normalised value to the step at which the user edits the parameter. */
float compareSnap (const juce::String& id, const juce::RangedAudioParameter& parameter, float normalised) noexcept;

/** The visible text of a tracked parameter's natural value. */
CompareText compareText (const juce::String& id, float naturalValue) noexcept;
