#pragma once

#include "engine/EngineSettings.h"
#include "engine/SmoothedDevValues.h"
#include "engine/Smoothing.h"

namespace brisa
{
/** The values the smoothers glide towards, derived from one chunk's settings. */
struct ControlTargets
{
    float inputGain = 1.0f, outputGain = 1.0f;
    float trafo1 = 0.0f, trafo2 = 0.0f, vintage = 0.0f;
    float even = 0.0f, odd = 0.0f, smash = 0.0f;
    float highPassOn = 0.0f, lowPassOn = 0.0f, link = 0.0f;
    float releaseShape = 0.0f, mix = 1.0f;
    SmoothedDev::Values dev {};

    /** linked: two channels are processed and "DualMono" is off. */
    static ControlTargets from (const EngineSettings& settings, bool linked) noexcept;

    /** The odd-harmonics amount: a curve that keeps low "GLOW" settings subtle. */
    static float oddCurve (float oddSaturationPercent) noexcept;
};

/** The engine's linear control smoothers: 20 ms ramps, 23 ms for the limiter's release coefficient. */
class ControlSmoothers
{
public:
    // Advanced once per sample.
    LinearSmoother inputGain, outputGain, even, odd, smash, releaseShape;
    std::array<LinearSmoother, SmoothedDev::numSlots> dev;

    // Advanced once per chunk and interpolated across it.
    LinearSmoother trafo1, trafo2, vintage, highPassOn, lowPassOn, link, limiterOn, limiterRelease, mix;

    /** Sets every ramp length for the sample rate. */
    void setRampLengths (double sampleRate) noexcept;

    /** Jumps every smoother (but the limiter's) straight to the targets. */
    void preset (const ControlTargets& targets) noexcept;

    /** Glides towards new targets (the limiter's are set by the limiter). */
    void retarget (const ControlTargets& targets) noexcept;

    /** Moves every smoother on by a chunk nobody listens to. */
    void skip (int numSamples) noexcept;

    /** True while any per-sample smoother is still gliding. */
    bool anyPerSampleMoving() const noexcept;

private:
    template <typename Fn>
    void forEachWithTarget (const ControlTargets& targets, Fn&& fn) noexcept;
};
} // namespace brisa
