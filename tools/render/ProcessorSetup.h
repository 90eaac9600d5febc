#pragma once

#include "RenderOptions.h"

#include "plugin/BrisaAudioProcessor.h"

/** Makes processors set up as the command line says, in its order: the drift seed, the session
    state (--state-in), the preset (--preset or --preset-file), then the --set values. Every
    processor of a command comes from here, so a batch renders each file through a fresh
    instance with exactly the settings of a single render. Message thread only, as the
    processor's preset library is. */
class ProcessorSetup
{
public:
    /** Reads the state file once; throws ToolError for one that is no session state. */
    explicit ProcessorSetup (const RenderOptions& options);

    /** The same setup with a factory or user preset key in place of the state, preset and --set
        values (the demo's tour through contrasting presets). */
    ProcessorSetup withOnlyPreset (const juce::String& key) const;

    /** Whether the command line changes any setting (state, preset or --set). */
    bool changesSettings() const;

    /** A fresh processor with the settings applied. Throws ToolError for an unknown preset or a
        --set value that cannot be read; clamped values add a line to `warnings` when given. */
    std::unique_ptr<BrisaAudioProcessor> create (juce::StringArray* warnings = nullptr) const;

private:
    void applyPreset (BrisaAudioProcessor& processor) const;
    void applyAssignments (BrisaAudioProcessor& processor, juce::StringArray* warnings) const;

    std::optional<juce::int64> seed;
    juce::MemoryBlock state;
    juce::String presetKey;
    juce::File presetFile;
    juce::StringArray assignments;
};
