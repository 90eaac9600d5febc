#include "OfflineRenderer.h"

#include "ToolError.h"

#include <cmath>

namespace
{
constexpr float silenceDb = -100.0f;

float peakOf (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    float peak = 0.0f;
    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
        peak = juce::jmax (peak, buffer.getMagnitude (channel, 0, numSamples));
    return peak;
}
} // namespace

float toDecibels (float gain)
{
    return juce::Decibels::gainToDecibels (gain, silenceDb);
}

//==============================================================================
void LevelStatistics::add (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    peak = juce::jmax (peak, peakOf (buffer, numSamples));

    for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
    {
        const auto* samples = buffer.getReadPointer (channel);
        for (int i = 0; i < numSamples; ++i)
            sumOfSquares += (double) samples[i] * samples[i];
    }
    values += (juce::int64) numSamples * buffer.getNumChannels();
}

float LevelStatistics::getPeakDb() const
{
    return toDecibels (peak);
}

float LevelStatistics::getRmsDb() const
{
    return values > 0 ? toDecibels ((float) std::sqrt (sumOfSquares / (double) values)) : silenceDb;
}

//==============================================================================
double RenderTrace::getLengthSeconds() const
{
    juce::int64 samples = 0;
    for (const auto& point : points)
        samples += point.numSamples;
    return sampleRate > 0.0 ? (double) samples / sampleRate : 0.0;
}

float RenderTrace::getDeepestGainReductionDb() const
{
    float deepest = 0.0f;
    for (const auto& point : points)
        deepest = juce::jmin (deepest, point.gainReductionDb);
    return deepest;
}

float RenderTrace::getAverageGainReductionDb() const
{
    double weighted = 0.0;
    juce::int64 samples = 0;
    for (const auto& point : points)
    {
        weighted += (double) point.gainReductionDb * point.numSamples;
        samples += point.numSamples;
    }
    return samples > 0 ? (float) (weighted / (double) samples) : 0.0f;
}

//==============================================================================
OfflineRenderer::OfflineRenderer (BrisaAudioProcessor& p, int size)
    : processor (p), blockSize (size)
{
}

void OfflineRenderer::prepare (int numChannels, double sampleRate)
{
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
    juce::AudioBuffer<float> storage (numChannels, blockSize);
    juce::MidiBuffer noMidi;

    for (juce::int64 position = 0; position < total; position += blockSize)
    {
        const int numSamples = (int) juce::jmin ((juce::int64) blockSize, total - position);
        juce::AudioBuffer<float> block (storage.getArrayOfWritePointers(), numChannels, numSamples);

        if (! input.read (&block, 0, numSamples, position, true, true))
            throw ToolError ("reading the input failed at sample " + std::to_string (position));

        result.input.add (block, numSamples);
        const float inputPeakDb = toDecibels (peakOf (block, numSamples));

        processor.processBlock (block, noMidi);

        result.output.add (block, numSamples);
        result.trace.points.push_back ({ inputPeakDb, toDecibels (peakOf (block, numSamples)),
                                         readGainReductionDb (numChannels), numSamples });
        output.write (block, numSamples);

        if (progress)
            progress (position + numSamples, total);
    }

    processor.releaseResources();
    result.renderSeconds = (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0;
    return result;
}
