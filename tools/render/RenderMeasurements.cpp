/*
 * Measures levels for render summaries and plots. blockPeakDb gives one block's peak.
 * LevelStatistics keeps a running peak and sum of squares so RMS can be taken at the end.
 * RenderTrace holds one point per block, and RenderResult::append joins renders into named
 * sections. Every dB value is floored at -100, so silence stays finite.
 */
#include "RenderMeasurements.h"

#include <cmath>

namespace
{
// Zero gain, or any gain below 0.00001, reads as -100 dB.
constexpr float silenceDb = -100.0f;

// The largest absolute sample over all channels; a buffer with no channels gives 0, so -100 dB.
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
        // Summed in double so long files keep precision over many small squares.
        for (int i = 0; i < numSamples; ++i)
            sumOfSquares += (double) samples[i] * samples[i];
    }
    // Counts samples over all channels, so RMS spans every channel together, e.g. 512 stereo
    // samples add 1024.
    values += (juce::int64) numSamples * buffer.getNumChannels();
}

// Merging is exact because the peak is a maximum and both totals are plain sums.
void LevelStatistics::add (const LevelStatistics& next)
{
    peak = juce::jmax (peak, next.peak);
    sumOfSquares += next.sumOfSquares;
    values += next.values;
}

float LevelStatistics::getPeakDb() const
{
    return toDecibels (peak);
}

float LevelStatistics::getRmsDb() const
{
    // With no samples yet, the floor stands in for a division by zero.
    return values > 0 ? toDecibels ((float) std::sqrt (sumOfSquares / (double) values)) : silenceDb;
}

//==============================================================================
namespace
{
// Sums the block lengths of the first numPoints points; a rate of 0, as in an empty trace, gives 0
// s.
double secondsOf (const RenderTrace& trace, size_t numPoints)
{
    juce::int64 samples = 0;
    for (size_t i = 0; i < numPoints; ++i)
        samples += trace.points[i].numSamples;
    return trace.sampleRate > 0.0 ? (double) samples / trace.sampleRate : 0.0;
}
} // namespace

double RenderTrace::getLengthSeconds() const
{
    return secondsOf (*this, points.size());
}

double RenderTrace::getSectionStartSeconds (size_t section) const
{
    return secondsOf (*this, sections[section].firstPoint);
}

RenderTrace RenderTrace::getSection (size_t section) const
{
    const auto first = sections[section].firstPoint;
    const auto end = section + 1 < sections.size() ? sections[section + 1].firstPoint : points.size();

    RenderTrace part;
    part.sampleRate = sampleRate;
    // The part's sections are left empty, so it reads as a single render.
    part.points.assign (points.begin() + (std::ptrdiff_t) first, points.begin() + (std::ptrdiff_t) end);
    return part;
}

float RenderTrace::getDeepestGainReductionDb() const
{
    // Starts at 0 because reductions are 0 or below; an empty trace gives 0.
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
        // Weighted by block length, e.g. -6 dB over 512 samples and 0 over 256 give -4 dB.
        weighted += (double) point.gainReductionDb * point.numSamples;
        samples += point.numSamples;
    }
    return samples > 0 ? (float) (weighted / (double) samples) : 0.0f;
}

//==============================================================================
void RenderResult::append (const RenderResult& next, const juce::String& sectionName)
{
    // The first append takes rate and channels from the next render; later ones keep them.
    if (trace.points.empty())
    {
        trace.sampleRate = next.trace.sampleRate;
        numChannels = next.numChannels;
    }

    // The section starts at the point count before insertion, which is the index of its first
    // appended point.
    trace.sections.push_back ({ sectionName, trace.points.size() });
    trace.points.insert (trace.points.end(), next.trace.points.begin(), next.trace.points.end());
    input.add (next.input);
    output.add (next.output);
    renderSeconds += next.renderSeconds;
}
