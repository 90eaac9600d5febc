#include "RenderMeasurements.h"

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

float toDecibels (float gain)
{
    return juce::Decibels::gainToDecibels (gain, silenceDb);
}
} // namespace

float blockPeakDb (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    return toDecibels (peakOf (buffer, numSamples));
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
