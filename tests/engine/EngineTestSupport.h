#pragma once

#include "engine/CompressorEngine.h"
#include "support/TestNames.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace brisa::test
{
using testing_helpers::testNameOf;

/** Names each case of a parameterised test after its `name` field. */
struct CaseName
{
    template <typename Case>
    std::string operator() (const testing::TestParamInfo<Case>& info) const
    {
        return testNameOf (info.param.name);
    }
};

/** The sample rates every timing case runs at. Tables of timing cases give one expected value
    per rate, in this order, and are combined with the rate's index (see AtTimingRate). */
inline constexpr float timingRates[] = { 44100.0f, 48000.0f, 96000.0f };
inline constexpr int numTimingRates = 3;

/** A case of a table combined with the index of a timing rate. */
template <typename Case>
using AtTimingRate = std::tuple<Case, int>;

/** Every case of a table at every timing rate. */
template <typename Cases>
auto atEveryTimingRate (const Cases& cases)
{
    return testing::Combine (testing::ValuesIn (cases), testing::Range (0, numTimingRates));
}

/** Names a case at a timing rate after its `name` field and the rate, e.g. "Safe_at_44100". */
struct CaseAtRateName
{
    template <typename Case>
    std::string operator() (const testing::TestParamInfo<AtTimingRate<Case>>& info) const
    {
        return testNameOf (std::get<0> (info.param).name) + "_at_" + std::to_string ((int) timingRates[std::get<1> (info.param)]);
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
