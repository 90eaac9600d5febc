#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Peak and RMS of everything that went through one side of the processor. */
class LevelStatistics
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int numSamples);

    float getPeakDb() const;
    float getRmsDb() const;

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 values = 0;
};

/** Levels and gain reduction of one render, one point per processed block. */
struct RenderTrace
{
    struct Point
    {
        float inputPeakDb;
        float outputPeakDb;
        float gainReductionDb;  // 0 or below: the meter's deepest reduction over the channels
        int numSamples;
    };

    double sampleRate = 0.0;
    std::vector<Point> points;

    double getLengthSeconds() const;
    float getDeepestGainReductionDb() const;
    float getAverageGainReductionDb() const;
};

struct RenderResult
{
    RenderTrace trace;
    LevelStatistics input;
    LevelStatistics output;
    int numChannels = 0;
    double renderSeconds = 0.0;  // wall-clock time spent rendering
};

/** The peak of a block over all its channels, in dBFS (-100 for silence). */
float blockPeakDb (const juce::AudioBuffer<float>& buffer, int numSamples);
