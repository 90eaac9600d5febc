#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** The built-in test signal of --demo, made in code: two bars of a drum-like loop (kick, snare,
    hi-hat) then a sustained tone, so a render shows both the compressor's
    fast grabs on hits and its steady reduction on a held tone. Always the same samples. */
class DemoSignal
{
public:
    static constexpr double sampleRate = 48000.0;
    static constexpr double lengthSeconds = 8.0;

    static juce::AudioBuffer<float> create();

    /** The signal as a 32-bit float WAV reader, so it renders like any input file; silence
        after it lets the compressor's release be heard and seen. */
    static std::unique_ptr<juce::AudioFormatReader> createReader (double trailingSilenceSeconds = 0.0);
};
