#pragma once

#include "AudioFiles.h"
#include "RenderMeasurements.h"

#include "plugin/BrisaAudioProcessor.h"

#include <functional>

/** Runs a whole input through the processor in host-sized blocks, offline, like a host's
    export: the processor is prepared for the input's rate and channel count, every block is
    processed in place and written, and the meters are read after each block. */
class OfflineRenderer
{
public:
    using ProgressCallback = std::function<void (juce::int64 samplesDone, juce::int64 totalSamples)>;

    OfflineRenderer (BrisaAudioProcessor& processor, int blockSize);

    RenderResult render (juce::AudioFormatReader& input, AudioOutputFile& output, const ProgressCallback& progress);

private:
    void prepare (int numChannels, double sampleRate);
    float readGainReductionDb (int numChannels) const;

    BrisaAudioProcessor& processor;
    const int blockSize;
};
