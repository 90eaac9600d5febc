#pragma once

#include "BatchPlan.h"
#include "OfflineRenderer.h"
#include "ProcessorSetup.h"

#include <functional>

/** Carries out one brisa-render command line: sets up a processor from a state, a preset and
    --set values, lists what was asked for, renders a file, a batch of files or the demo, and
    writes the outputs. Every check that can fail runs before the first output is written, and no
    output may be a file the command reads. */
class RenderCommand
{
public:
    explicit RenderCommand (const RenderOptions& options);

    /** Throws ToolError for anything the user has to fix, and when any file of a batch failed. */
    void run();

private:
    using RenderInto = std::function<RenderResult (AudioOutputFile&, const OfflineRenderer::ProgressCallback&)>;

    void checkFiles();
    RenderInto renderThrough (BrisaAudioProcessor& processor, juce::AudioFormatReader& input) const;
    void render (const juce::AudioFormatReader& source, double seconds, const juce::String& inputName, const RenderInto& renderInto) const;
    void renderDemo (const ProcessorSetup& setup, BrisaAudioProcessor& processor) const;
    juce::String renderBatch (const ProcessorSetup& setup) const;
    void writeState (BrisaAudioProcessor& processor) const;

    BatchPlanner batchPlanner() const;
    juce::File audioOutput() const;

    const RenderOptions& options;
    std::vector<BatchJob> batch;
};
