#pragma once

#include "OfflineRenderer.h"
#include "ProcessorSetup.h"

/** The demo's tour of the compressor: the built-in signal through a few contrasting factory
    presets, one after another into one file, each through a fresh processor and followed by a
    little silence, so a listener hears where one preset ends and the next begins. */
class DemoTour
{
public:
    static constexpr double silenceSeconds = 1.0;

    /** Gentle glue, a room squashed hard, and fast vintage-coloured grabs. */
    static juce::StringArray presetKeys();

    DemoTour (const ProcessorSetup& setup, int blockSize);

    /** The signal's channels and rate, for opening the output. */
    static std::unique_ptr<juce::AudioFormatReader> createSignalReader();

    /** Renders every preset in turn; the result has one section per preset. */
    RenderResult render (AudioOutputFile& output, const OfflineRenderer::ProgressCallback& progress) const;

private:
    const ProcessorSetup& setup;
    const int blockSize;
};
