#pragma once

#include <gtest/gtest.h>
#include <juce_audio_formats/juce_audio_formats.h>
#include <juce_graphics/juce_graphics.h>

#include <map>
#include <vector>

/** What one run of brisa-render printed and returned. */
struct ToolRun
{
    int exitCode = -1;
    juce::String output;  // stdout and stderr together

    bool succeeded() const { return exitCode == 0; }
};

/** A command line that must fail with a message; "@name" in its arguments stands for a file in
    the test folder. */
struct FailureCase
{
    const char* name;
    std::vector<const char*> arguments;
    const char* message;
};

/** Names a parameterised case after its `name`, in test names and failure messages. */
std::string nameOfCase (const ::testing::TestParamInfo<FailureCase>& info);
void PrintTo (const FailureCase& failureCase, std::ostream* stream);

/** A temporary folder for a test's audio files and a way to run brisa-render in it. The presets
    the tool reads live under the test binary's temporary HOME, which the tool inherits. */
class RenderToolTest : public ::testing::Test
{
protected:
    void SetUp() override;
    void TearDown() override;

    /** Runs the tool with these arguments and waits for it. */
    static ToolRun runTool (const juce::StringArray& arguments);

    /** Runs any program (the first item) with its arguments and waits for it. */
    static ToolRun runProgram (const juce::StringArray& command);

    /** Starts the tool, waits until it is writing that many files into outputFolder (its
        interruption handlers are in place before it opens any file), interrupts it with SIGINT
        as Ctrl+C would, and waits for it to end. What it printed goes to the run's output.
        POSIX only: Windows has no signal one process sends another. */
#if ! JUCE_WINDOWS
    static ToolRun runInterruptedWhileWriting (const juce::StringArray& arguments, const juce::File& outputFolder,
                                               int filesBeingWritten = 1);
#endif

    juce::File file (const juce::String& name) const { return folder.getChildFile (name); }
    juce::String path (const juce::String& name) const { return file (name).getFullPathName(); }

    /** Arguments with "@name" standing for a file in the test folder ("@" alone: the folder). */
    juce::StringArray expandPaths (const std::vector<const char*>& arguments) const;

    /** A short test signal (a decaying 220 Hz tone in bursts, loud enough to be compressed)
        written in the format the extension names; the name may include subfolders. */
    juce::File writeSignal (const juce::String& name, int numChannels = 2, int bitDepth = 24,
                            double seconds = 0.5, double sampleRate = 48000.0) const;

    /** All samples of an audio file; an empty buffer when it cannot be read. */
    static juce::AudioBuffer<float> readAudio (const juce::File& audioFile, double* sampleRate = nullptr, int* bitDepth = nullptr);

    /** Checks that a run failed with the message as its one line. */
    static void expectFailure (const ToolRun& run, const char* message);

    static bool sameBytes (const juce::File& a, const juce::File& b);

    /** Makes a second name (a hard link) for an existing file. */
    static bool makeHardLink (const juce::File& existing, const juce::File& link);

    /** Every file below a folder (hidden ones too, links not followed), as sorted relative paths. */
    static juce::StringArray filesBelow (const juce::File& root);

    /** Writes a user preset with these parameter values into the user's preset folder. */
    static juce::File writeUserPreset (const juce::String& name, const std::map<juce::String, float>& values);

    /** Writes a preset document with these parameter values, through the file's links if it is one. */
    static void writePresetFile (const juce::File& target, const std::map<juce::String, float>& values);

    /** The current value text --list-parameters shows for a parameter, with extra arguments given first. */
    static juce::String listedValue (const juce::StringArray& arguments, const juce::String& id);

    /** The value text a run's --list-parameters output shows for a parameter. */
    static juce::String valueListedIn (const ToolRun& run, const juce::String& id);

    juce::File folder;
};
