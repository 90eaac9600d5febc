#pragma once

#include "engine/EngineMath.h"
#include "engine/EngineSettings.h"
#include "engine/FastMath.h"

namespace brisa
{
/** Stage weights of the curve: how much harder the zones above the splits compress. */
struct StageFactors
{
    float even = 1.0f, odd = 1.0f;

    void update (float releaseShape, float vintage, float compressionEven, float compressionOdd) noexcept
    {
        even = evenFactor (releaseShape, vintage, compressionEven);
        odd = oddFactor (releaseShape, compressionOdd);
    }

    template <typename T>
    static T evenFactor (T releaseShape, T vintage, float compressionEven) noexcept
    {
        return clampf (releaseShape + 1.0f + (compressionEven - 1.0f) + 0.1f * vintage, 0.0f, 6.0f);
    }

    template <typename T>
    static T oddFactor (T releaseShape, float compressionOdd) noexcept
    {
        return clampf (0.20000005f * releaseShape + 1.0f + (compressionOdd - 1.0f), 0.0f, 6.0f);
    }
};

/** The static curve (threshold, ratio, knee, stage weighting) and the gain smoother's
    coefficients, read once per chunk. The curve has no memory, so the engine evaluates it
    four samples at a time; only the smoother runs sample by sample. */
class GainComputer
{
public:
    static constexpr float minGain = 0.0017782794f; // -55 dB: the deepest the smoother goes

    void update (const EngineSettings& settings, float sampleRate) noexcept;

    /** Gain reduction in dB (0..60) for a level in dB, before it becomes a linear target.
        The sign sample chooses the half-wave; evenFactor and oddFactor are the stage weights. */
    template <typename T>
    T gainReductionDb (T x, T signSample, T evenFactor, T oddFactor) const noexcept
    {
        const T d = x - thresholdDb;
        const float halfWidth = kneeWidth / 2.0f;

        const T above = x - (d / ratio + thresholdDb);
        const T u = powUnlessOne (clampf ((halfWidth + d) / kneeWidth, 0.0f, 1.0f), kneeShape);
        const T inKnee = slopeFactor * (u * u) * kneeWidth / 2.0f;
        const T over = select (T (-halfWidth) >= d, T (0.0f), select (d >= halfWidth, above, inKnee));

        const T a = clampf (maxOf (x - zone1, T (0.0f)) / 12.0f, 0.0f, 1.0f);
        const T b = clampf (maxOf (x - zone2, T (0.0f)) / 12.0f, 0.0f, 1.0f);
        const T h = select (signSample >= 0.0f, T (1.0f), oddFactor);
        const T G = ((evenFactor - 1.0f) * a + 1.0f) * over * ((h - 1.0f) * b + 1.0f);
        return clampf (finiteOr (G, T (60.0f)), 0.0f, 60.0f);
    }

    /** Levels (linear, finite, 0..64) in dB, four at a time. */
    Float4 levelsInDb (Float4 level) const noexcept
    {
        const Float4 x = maxOf (20.0f * fastmath::log10 (maxOf (level, Float4 (1.0e-12f))), Float4 (-100.0f));
        return clampf (finiteOr (x, Float4 (thresholdDb)), -120.0f, 60.0f);
    }

    /** Gain reduction in dB to linear target gains, four at a time. */
    static Float4 reductionToGain (Float4 G) noexcept
    {
        return select (G > 0.0f, fastmath::exp10 (G / -20.0f), Float4 (1.0f));
    }

    /** Target gains of four samples: levels linear, finite, 0..64. */
    Float4 targetGains (Float4 level, Float4 signSample, Float4 evenFactor, Float4 oddFactor) const noexcept
    {
        return reductionToGain (gainReductionDb (levelsInDb (level), signSample, evenFactor, oddFactor));
    }

    /** The same for one sample. */
    float targetGain (float level, float signSample, float evenFactor, float oddFactor) const noexcept
    {
        return targetGains (level, signSample, evenFactor, oddFactor).lane (0);
    }

    /** One step of the gain smoother from the previous gain towards the target. A non-finite
        or out-of-range previous gain is brought within the limits first; a non-finite target
        leaves the gain where it is. */
    float smooth (float previousGain, float target) const noexcept
    {
        float p = previousGain;
        if (! std::isfinite (p) || p < minGain)
            p = minGain;
        p = std::min (p, 1.0f);
        return smoothSettled (p, std::isfinite (target) ? target : p);
    }

    /** The step itself, for a previous gain within the limits (as every smoother result is) and
        a finite target: the step then stays finite, and the two candidate steps are computed
        side by side. */
    float smoothSettled (float previousGain, float target) const noexcept
    {
        const float t = clampf (target, minGain, 1.0f);
        const float falling = (1.0f - attackCoefficient) * t + attackCoefficient * previousGain;
        const float rising = (1.0f - releaseCoefficient) * t + releaseCoefficient * previousGain;
        return clampf (previousGain > t ? falling : rising, minGain, 1.0f);
    }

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
} // namespace brisa
