#pragma once

#include "engine/CompressorEngine.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cmath>
#include <string>
#include <vector>

namespace brisa::test
{
/** Names each case of a parameterised test after its `name` field. */
struct CaseName
{
    template <typename Case>
    std::string operator() (const testing::TestParamInfo<Case>& info) const
    {
        std::string name (info.param.name);
        for (auto& ch : name)
            if (! std::isalnum ((unsigned char) ch))
                ch = '_';
        return name;
    }
};

/** A stereo (or mono) signal held as plain vectors, processed through an engine in blocks. */
struct Signal
{
    std::vector<std::vector<float>> channels;

    Signal (int numChannels, int numSamples) : channels ((size_t) numChannels, std::vector<float> ((size_t) numSamples, 0.0f)) {}

    int numChannels() const { return (int) channels.size(); }
    int numSamples() const { return (int) channels[0].size(); }
    float& at (int c, int k) { return channels[(size_t) c][(size_t) k]; }
    float at (int c, int k) const { return channels[(size_t) c][(size_t) k]; }

    static Signal sine (int numChannels, int numSamples, float amplitude, float hz, double sr)
    {
        Signal s (numChannels, numSamples);
        for (int c = 0; c < numChannels; ++c)
            for (int k = 0; k < numSamples; ++k)
                s.at (c, k) = amplitude * (float) std::sin (6.283185307179586 * hz * k / sr);
        return s;
    }

    static Signal constant (int numChannels, int numSamples, float value)
    {
        Signal s (numChannels, numSamples);
        for (auto& ch : s.channels)
            std::fill (ch.begin(), ch.end(), value);
        return s;
    }
};

inline CompressorEngine::Setup stereoSetup (double sr = 48000.0, int block = 512, int channels = 2)
{
    CompressorEngine::Setup setup;
    setup.sampleRate = sr;
    setup.maximumBlockSize = block;
    setup.numChannels = channels;
    setup.driftSeed = 1234;
    return setup;
}

/** Settings with every colour stage and the limiter off: only gain, pad and DC blocker act. */
inline EngineSettings plainSettings()
{
    EngineSettings s;
    s.trafo1 = 0.0f;
    s.trafo2 = 0.0f;
    s.limiterMode = 0.0f;
    return s;
}

/** Processes the signal in place in blocks; returns the meters of the last block. */
inline ChunkMeters run (CompressorEngine& engine, Signal& signal, const EngineSettings& settings, int block = 512,
                        int from = 0, int to = -1)
{
    ChunkMeters meters;
    const int end = to < 0 ? signal.numSamples() : to;
    for (int offset = from; offset < end; offset += block)
    {
        float* ptrs[2] {};
        for (int c = 0; c < signal.numChannels(); ++c)
            ptrs[c] = signal.channels[(size_t) c].data() + offset;
        meters = engine.process (ptrs, signal.numChannels(), std::min (block, end - offset), settings);
    }
    return meters;
}

inline bool allFinite (const Signal& s)
{
    for (const auto& ch : s.channels)
        for (float v : ch)
            if (! std::isfinite (v))
                return false;
    return true;
}
} // namespace brisa::test
