/*
 * Turns one chunk's settings into targets for the engine's linear smoothers, then drives those
 * smoothers. forEachWithTarget pairs each smoother except limiterOn and limiterRelease with its
 * target. setRampLengths, preset, retarget and skip all go through that one list. setRampLengths
 * and skip also handle the two limiter smoothers by hand, while preset and retarget leave them
 * alone.
 */
#include "engine/ControlSmoothers.h"

#include "engine/EngineMath.h"

namespace brisa
{
ControlTargets ControlTargets::from (const EngineSettings& s, bool linked) noexcept
{
    ControlTargets t;
    t.inputGain = decibelsToGain (s.inputGainDb);
    t.outputGain = decibelsToGain (s.outputGainDb);
    // A threshold of 0.5 turns each switch into exactly 0 or 1, so its smoother glides only
    // between those two values.
    t.trafo1 = s.trafo1 > 0.5f ? 1.0f : 0.0f;
    t.trafo2 = s.trafo2 > 0.5f ? 1.0f : 0.0f;
    t.vintage = s.compressorMode > 0.5f ? 1.0f : 0.0f;
    t.even = clampf (s.evenSaturation / 100.0f, 0.0f, 1.0f);
    t.odd = oddCurve (s.oddSaturation);
    // SMASH is ratio choice 7, and ratioChoice rounds first: a ratioIndex of 6.6 counts as SMASH.
    t.smash = s.ratioChoice() == 7 ? 1.0f : 0.0f;
    t.highPassOn = s.highPassIndex() >= 1 ? 1.0f : 0.0f;
    t.lowPassOn = s.sidechainLpf > 0.5f ? 1.0f : 0.0f;
    t.link = linked ? 1.0f : 0.0f;
    t.releaseShape = clampf (s.releaseShape, 0.0f, 1.0f);
    // Bypass forces the mix target to 0, so the mix glides there over its ramp instead of jumping.
    t.mix = s.bypass > 0.5f ? 0.0f : clampf (s.mix, 0.0f, 1.0f);

    for (size_t i = 0; i < t.dev.size(); ++i)
    {
        const auto& source = SmoothedDev::sources[i];
        // Each dev slot reads its source value by index and clamps it to that source's own range.
        t.dev[i] = clampf (s[source.index], source.lo, source.hi);
    }
    return t;
}

float ControlTargets::oddCurve (float percent) noexcept
{
    float o = percent / 100.0f;
    // Negative percentages give 0, and anything above 100 is capped at 1.
    if (o < 0.0f)
        return 0.0f;
    o = std::min (o, 1.0f);
    // The two branches meet at 0.3 when o is 0.5. For example, 25% gives 0.3 * 0.5^1.85 ≈ 0.083,
    // and 100% gives 1.
    return o <= 0.5f ? 0.3f * std::pow (2.0f * o, 1.85f)
                     : 0.3f + 0.7f * std::pow (2.0f * (o - 0.5f), 0.7f);
}

//==============================================================================
template <typename Fn>
void ControlSmoothers::forEachWithTarget (const ControlTargets& t, Fn&& fn) noexcept
{
    fn (inputGain, t.inputGain);
    fn (outputGain, t.outputGain);
    fn (trafo1, t.trafo1);
    fn (trafo2, t.trafo2);
    fn (vintage, t.vintage);
    fn (even, t.even);
    fn (odd, t.odd);
    fn (smash, t.smash);
    fn (highPassOn, t.highPassOn);
    fn (lowPassOn, t.lowPassOn);
    fn (link, t.link);
    fn (releaseShape, t.releaseShape);
    fn (mix, t.mix);
    for (size_t i = 0; i < dev.size(); ++i)
        fn (dev[i], t.dev[i]);
}

void ControlSmoothers::setRampLengths (double sr) noexcept
{
    // Only the smoothers are used here, so a default target set just fills the parameter.
    const ControlTargets unused;
    forEachWithTarget (unused, [sr] (LinearSmoother& s, float) { s.reset (sr, 0.02); });
    limiterOn.reset (sr, 0.02);
    limiterRelease.reset (sr, 0.023);
}

void ControlSmoothers::preset (const ControlTargets& targets) noexcept
{
    forEachWithTarget (targets, [] (LinearSmoother& s, float v) { s.setCurrentAndTargetValue (v); });
}

void ControlSmoothers::retarget (const ControlTargets& targets) noexcept
{
    forEachWithTarget (targets, [] (LinearSmoother& s, float v) { brisa::retarget (s, v); });
}

void ControlSmoothers::skip (int numSamples) noexcept
{
    const ControlTargets unused;
    forEachWithTarget (unused, [numSamples] (LinearSmoother& s, float) { s.skip (numSamples); });
    limiterOn.skip (numSamples);
    limiterRelease.skip (numSamples);
}

bool ControlSmoothers::anyPerSampleMoving() const noexcept
{
    // The chunk-rate smoothers are left out, because they are interpolated across each chunk
    // rather than stepped per sample.
    bool moving = inputGain.isSmoothing() || outputGain.isSmoothing() || even.isSmoothing() || odd.isSmoothing()
                  || smash.isSmoothing() || releaseShape.isSmoothing();
    for (const auto& s : dev)
        moving = moving || s.isSmoothing();
    return moving;
}
} // namespace brisa
