#pragma once

#include <juce_audio_formats/juce_audio_formats.h>

/** Opens the audio files a render reads (WAV, AIFF, FLAC, Ogg Vorbis) and names the failures
    in words a user can act on (ToolError). */
class AudioFileOpener
{
public:
    AudioFileOpener();

    /** A reader for a mono or stereo file with a usable sample rate. */
    std::unique_ptr<juce::AudioFormatReader> open (const juce::File& file);

private:
    juce::AudioFormatManager formats;
};

/** The file a render writes: WAV or FLAC by the target's extension. The samples go to a
    temporary file beside the target, which replaces the target only in commit(), so a failed
    render never leaves a partial file behind. */
class AudioOutputFile
{
public:
    struct Format
    {
        double sampleRate = 44100.0;
        int numChannels = 2;
        int bitDepth = 24;  // 16, 24, or 32 for floating point
    };

    /** Checks the target and opens the temporary file; throws ToolError when it cannot be written. */
    AudioOutputFile (const juce::File& target, const Format& format);

    /** Fails (ToolError) early for a target no render could be written to. */
    static void checkTarget (const juce::File& target);

    /** The bit depth written for a requested one (none: the input's depth) in the target's format. */
    static int chooseBitDepth (const juce::File& target, std::optional<int> requested, const juce::AudioFormatReader& input);

    void write (const juce::AudioBuffer<float>& buffer, int numSamples);

    /** Finishes the file and moves it onto the target. */
    void commit();

private:
    juce::File target;
    juce::TemporaryFile temporary;
    // Declared last, so it closes the temporary file before an uncommitted one is deleted.
    std::unique_ptr<juce::AudioFormatWriter> writer;
};

/** Replaces a file with the given bytes through a temporary file; throws ToolError on failure. */
void writeFileSafely (const juce::File& target, const juce::MemoryBlock& bytes, const juce::String& what);

/** Fails (ToolError) when a file could not be created at this path: its folder is missing or not writable. */
void checkWritableTarget (const juce::File& target, const juce::String& what);
