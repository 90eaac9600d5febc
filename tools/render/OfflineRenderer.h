#pragma once

#include "AudioFiles.h"

#include "plugin/BrisaAudioProcessor.h"

#include <functional>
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

/** A level in dBFS with a floor for silence. */
float toDecibels (float gain);
