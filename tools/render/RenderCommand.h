#pragma once

#include "RenderOptions.h"

#include "plugin/BrisaAudioProcessor.h"

/** Carries out one brisa-render command line: sets up a processor from a state, a preset and
    --set values, lists what was asked for, renders a file or the demo, and writes the outputs.
    Every check that can fail runs before the first output is written. */
class RenderCommand
{
public:
    explicit RenderCommand (const RenderOptions& options);

    /** Throws ToolError for anything the user has to fix. */
    void run();

private:
    void checkFiles() const;
    void restoreState (BrisaAudioProcessor& processor) const;
    void applyPreset (BrisaAudioProcessor& processor) const;
    void applyAssignments (BrisaAudioProcessor& processor) const;
    void render (BrisaAudioProcessor& processor, juce::AudioFormatReader& input, const juce::String& inputName) const;
    void writeState (BrisaAudioProcessor& processor) const;

    juce::File audioOutput() const;

    const RenderOptions& options;
};
