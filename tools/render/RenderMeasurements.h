#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <vector>

/** Peak and RMS of everything that went through one side of the processor. */
class LevelStatistics
{
public:
    void add (const juce::AudioBuffer<float>& buffer, int numSamples);

    /** Adds what went through after this (the next part of one file). */
    void add (const LevelStatistics& next);

    float getPeakDb() const;
    float getRmsDb() const;

private:
    float peak = 0.0f;
    double sumOfSquares = 0.0;
    juce::int64 values = 0;
};

/** Levels and gain reduction of one render, one point per processed block. A file made of
    several renders one after another (the demo's presets) names where each one starts. */
struct RenderTrace
{
    struct Point
    {
        float inputPeakDb;
        float outputPeakDb;
        float gainReductionDb;  // 0 or below: the meter's deepest reduction over the channels
        int numSamples;
    };

    struct Section
    {
        juce::String name;
        size_t firstPoint;
    };

    double sampleRate = 0.0;
    std::vector<Point> points;
    std::vector<Section> sections;  // empty for a single render

    double getLengthSeconds() const;
    float getDeepestGainReductionDb() const;
    float getAverageGainReductionDb() const;

    /** Where a section starts, in seconds from the start. */
    double getSectionStartSeconds (size_t section) const;

    /** The points of one section alone. */
    RenderTrace getSection (size_t section) const;
};

struct RenderResult
{
    RenderTrace trace;
    LevelStatistics input;
    LevelStatistics output;
    int numChannels = 0;
    double renderSeconds = 0.0;  // wall-clock time spent rendering

    /** Adds a render of the same rate and channels after this one, as a named section. */
    void append (const RenderResult& next, const juce::String& sectionName);
};

/** The peak of a block over all its channels, in dBFS (-100 for silence). */
float blockPeakDb (const juce::AudioBuffer<float>& buffer, int numSamples);
