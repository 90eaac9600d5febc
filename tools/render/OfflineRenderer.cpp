/*
 * Renders an input through the processor block by block. It first prepares the processor for the
 * input's channel count and rate. It then reads each block, measures the input peak, processes in
 * place, and records the output, peaks and gain reduction in the result and trace before writing
 * the block. After the last block it releases the processor's resources and stores the wall-clock
 * render time.
 */
#include "OfflineRenderer.h"

#include "ToolError.h"

OfflineRenderer::OfflineRenderer (BrisaAudioProcessor& p, int size)
    : processor (p), blockSize (size)
{
}

void OfflineRenderer::prepare (int numChannels, double sampleRate)
{
    // One channel gets a mono layout, and any other count asks for stereo. A layout the processor
    // refuses becomes a ToolError.
    const auto channels = numChannels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
    juce::AudioProcessor::BusesLayout layout;
    layout.inputBuses.add (channels);
    layout.outputBuses.add (channels);

    if (! processor.setBusesLayout (layout))
        throw ToolError ("the processor does not take " + std::to_string (numChannels) + " channels");

    processor.setNonRealtime (true);
    processor.setRateAndBufferSizeDetails (sampleRate, blockSize);
    processor.prepareToPlay (sampleRate, blockSize);
}

float OfflineRenderer::readGainReductionDb (int numChannels) const
{
    // The most negative value over all channels, so the deepest reduction; 0 when there are no
    // channels.
    float deepest = 0.0f;
    for (int channel = 0; channel < numChannels; ++channel)
        deepest = juce::jmin (deepest, processor.getGainReductionDb (channel));
    return deepest;
}

RenderResult OfflineRenderer::render (juce::AudioFormatReader& input, AudioOutputFile& output, const ProgressCallback& progress)
{
    const int numChannels = (int) input.numChannels;
    const juce::int64 total = input.lengthInSamples;

    RenderResult result;
    result.numChannels = numChannels;
    result.trace.sampleRate = input.sampleRate;
    result.trace.points.reserve ((size_t) (total / blockSize + 1));

    prepare (numChannels, input.sampleRate);

    const auto started = juce::Time::getMillisecondCounterHiRes();
    // Allocated once. Each block is a view over its channel pointers, sized to the samples left.
    // For example, 1000 samples at block size 256 give three full blocks and a last one of 232.
    juce::AudioBuffer<float> storage (numChannels, blockSize);
    juce::MidiBuffer noMidi;

    for (juce::int64 position = 0; position < total; position += blockSize)
    {
        const int numSamples = (int) juce::jmin ((juce::int64) blockSize, total - position);
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), numChannels, numSamples);

        if (! input.read (&block, 0, numSamples, position, true, true))
            throw ToolError ("reading the input failed at sample " + std::to_string (position));

        result.input.add (block, numSamples);
        // Measured before processBlock, because processing overwrites the block in place.
        const float inputPeakDb = blockPeakDb (block, numSamples);

        processor.processBlock (block, noMidi);

        result.output.add (block, numSamples);
        result.trace.points.push_back ({ inputPeakDb, blockPeakDb (block, numSamples),
                                         readGainReductionDb (numChannels), numSamples });
        output.write (block, numSamples);

        if (progress)
            progress (position + numSamples, total);
    }

    processor.releaseResources();
    result.renderSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    return result;
}
