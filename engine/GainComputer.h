#pragma once

#include "engine/EngineSettings.h"

namespace brisa
{
/** The static curve (threshold, ratio, knee, stage weighting) and the gain smoother's
    coefficients, read once per chunk. */
class GainComputer
{
public:
    static constexpr float minGain = 0.0017782794f; // -55 dB: the deepest the smoother goes

    void update (const EngineSettings& settings, float sampleRate) noexcept;

    /** Target gain for a level (linear, finite, 0..64) and a sign sample choosing the half-wave.
        evenFactor and oddFactor are the per-sample stage weights. */
    float targetGain (float level, float signSample, float evenFactor, float oddFactor) const noexcept;

    /** Gain reduction in dB (0..60) for a level in dB, before it becomes a linear target. */
    float gainReductionDb (float levelDb, float signSample, float evenFactor, float oddFactor) const noexcept;

    /** One step of the gain smoother from the previous gain towards the target. */
    float smooth (float previousGain, float target) const noexcept;

    float getThresholdLinear() const noexcept { return thresholdLinear; }
    float getAttackTime() const noexcept { return attackTime; }
    float getReleaseTime() const noexcept { return releaseTime; }

private:
    float thresholdDb = -10.0f, thresholdLinear = 1.0f;
    float ratio = 4.0f, slopeFactor = 0.75f; // slopeFactor = 1 - 1/ratio
    float kneeWidth = 6.0f, kneeShape = 1.0f;
    float zone1 = -28.0f, zone2 = -16.0f;    // T + split 1, max (T + split 2, zone1 + 0.25)
    float attackTime = 0.0f, releaseTime = 0.0f, attackCoefficient = 0.0f, releaseCoefficient = 0.0f;
};

/** Stage weights of the curve: how much harder the zones above the splits compress. */
struct StageFactors
{
    float even = 1.0f, odd = 1.0f;

    void update (float releaseShape, float vintage, float compressionEven, float compressionOdd) noexcept;
};
} // namespace brisa
