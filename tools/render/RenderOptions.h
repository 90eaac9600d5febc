#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** Everything the command line asks for. */
struct RenderOptions
{
    juce::File input;               // IN OUT: one file to one file
    juce::File output;
    juce::Array<juce::File> batchInputs;  // IN... --out-dir DIR: every input into DIR
    juce::File outputFolder;
    juce::String batchFormat;       // "wav" or "flac"; empty: the input's own when it is one of them
    std::optional<int> jobs;        // files rendered at once; the number of cores when absent
    juce::File demoOutput;

    juce::String presetKey;
    juce::File presetFile;
    juce::StringArray assignments;  // "ID=VALUE", in the order given
    juce::File stateIn;
    juce::File stateOut;
    juce::File plot;

    int blockSize = 512;
    std::optional<juce::int64> seed;
    std::optional<int> bitDepth;    // 16, 24 or 32 (float); the input's depth when absent

    bool listPresets = false;
    bool listParameters = false;
    bool quiet = false;
    bool help = false;

    bool rendersDemo() const { return demoOutput != juce::File(); }
    bool rendersFile() const { return input != juce::File(); }
    bool rendersBatch() const { return outputFolder != juce::File(); }
};

/** Reads the arguments (without the program name); throws ToolError for anything it cannot use. */
RenderOptions parseRenderOptions (const juce::StringArray& arguments);

/** The --help text. */
juce::String renderUsage();
