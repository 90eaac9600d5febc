#pragma once

#include "engine/DevTuningTable.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace brisa
{
/** Everything the engine reads from the outside world for one chunk: the host parameters
    (natural values, as the parameter tree holds them) and the developer tuning values in
    their storage order. The defaults are the parameters' defaults. */
struct EngineSettings
{
    float bypass = 0.0f;
    float inputGainDb = 0.0f;
    float outputGainDb = 0.0f;
    float attackMs = 25.0f;
    float releaseMs = 100.0f;
    float ratioIndex = 2.0f;
    float thresholdDb = -10.0f;
    float limiterMode = 1.0f;
    float kneeType = 1.0f;
    float dualMono = 0.0f;
    float releaseShape = 0.0f;
    float compressorMode = 0.0f;
    float sidechainHpf = 0.0f;
    float sidechainLpf = 0.0f;
    float mix = 1.0f;
    float evenSaturation = 0.0f;
    float oddSaturation = 0.0f;
    float trafo1 = 1.0f;
    float trafo2 = 1.0f;

    std::array<float, DevTuning::numValues> dev = defaultDevValues();

    float operator[] (DevTuning::Index i) const noexcept { return dev[(size_t) i]; }

    /** The "ratio" choice, 0..7 (7 = SMASH). */
    int ratioChoice() const noexcept { return std::clamp ((int) std::lround (ratioIndex), 0, 7); }

    /** The limiter mode: 0 = off, 1 = "Safe", 2 = "Aggro". */
    int limiterChoice() const noexcept { return std::clamp ((int) limiterMode, 0, 2); }

    /** The sidechain high-pass index: 0 or less = off, 1..241 = 10..250 Hz. */
    int highPassIndex() const noexcept { return (int) std::lrint (std::clamp (sidechainHpf, -1.0f, 1000.0f)); }

    /** The sidechain high-pass frequency for an index of at least 1. */
    float highPassFrequency() const noexcept { return (float) (std::min (highPassIndex(), 241) + 9); }

    static std::array<float, DevTuning::numValues> defaultDevValues()
    {
        std::array<float, DevTuning::numValues> values {};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = DevTuning::table()[i].defaultValue;
        return values;
    }
};
} // namespace brisa
