#pragma once

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <map>

/** What one run of brisa-render printed and returned. */
struct ToolRun
{
    int exitCode = -1;
    juce::String output;  // stdout and stderr together

    bool succeeded() const { return exitCode == 0; }
};

/** A temporary folder for a test's audio files and a way to run brisa-render in it. The presets
    the tool reads live under the test binary's temporary HOME, which the tool inherits. */
class RenderToolTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Runs the tool with these arguments and waits for it. */
    static ToolRun runTool (const juce::StringArray& arguments);

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

    /** A short test signal (a decaying 220 Hz tone in bursts, loud enough to be compressed)
        written in the format the extension names. */
    juce::File writeSignal (const juce::String& name, int numChannels = 2, int bitDepth = 24,
                            double seconds = 0.5, double sampleRate = 48000.0) const;

    /** All samples of an audio file; an empty buffer when it cannot be read. */
    static juce::AudioBuffer<float> readAudio (const juce::File& audioFile, double* sampleRate = nullptr, int* bitDepth = nullptr);

    static bool sameBytes (const juce::File& a, const juce::File& b);

    /** Writes a user preset with these parameter values into the user's preset folder. */
    static juce::File writeUserPreset (const juce::String& name, const std::map<juce::String, float>& values);

    /** The current value text --list-parameters shows for a parameter, with extra arguments given first. */
    static juce::String listedValue (const juce::StringArray& arguments, const juce::String& id);

    juce::File folder;
};
