/*
 * Runs the colour stages over a stretch of interleaved stereo frames, in place. Stages with
 * voicing filters run them through withLocalCopies, one frame at a time, and touch only frames
 * whose amount is above stageThreshold. The memoryless saturators first return at once when no
 * amount in the stretch is above it. Otherwise they shape every frame pair and keep the result
 * only in active lanes. A stage with both a memoryless part and filters writes its intermediate
 * into a member row and filters from it in a second loop.
 */
#include "engine/ColourStages.h"

namespace brisa
{
namespace
{
using Coeffs = StereoFilter::Coefficients;

/** Lanes whose sample's amount is above the stage threshold, for framePairAt (row, j). */
Mask4 activeAt (const float* amount, int j) noexcept
{
    // Compares lane by lane, so in a pair with one active and one resting sample, select keeps the
    // dry frame in the resting sample's two lanes.
    return perFramePairAt (amount, j) > stageThreshold;
}
} // namespace

//==============================================================================
void InputTransformer::prepare (double sr)
{
    // The gain factors are linear: 10^0.055 is about +1.1 dB below 60 Hz, and 10^-0.05 is about -1
    // dB above 10 kHz.
    lowShelf.install (Coeffs::makeLowShelf (sr, 60.0f, 0.7f, std::pow (10.0f, 0.055f)));
    highShelf.install (Coeffs::makeHighShelf (sr, 10000.0f, 0.7f, std::pow (10.0f, -0.05f)));
}

void InputTransformer::process (float* frames, const float* amount, int count) noexcept
{
    withLocalCopies ([&] (StereoFilter& low, StereoFilter& high)
    {
        for (int j = 0; j < count; ++j)
        {
            const float a = amount[j];
            // Resting frames are skipped outright, so the shelves do not advance on them.
            if (a > stageThreshold)
            {
                const Float4 y = frameAt (frames, j);
                const Float4 w = high.process (low.process (y));
                const Float4 z = clampBound (1.7f * w, 2.7f);
                // Mixes 7% saturated with 93% filtered signal, then crossfades with the dry frame
                // by a. For example, a = 0.5 gives half wet and half dry.
                setFrame (frames, j, (0.07f * padeTanh (z) + 0.93f * w) * a + (1.0f - a) * y);
            }
        }
    }, lowShelf, highShelf);
}

void vintageInputSaturation (float* frames, const float* amount, int count) noexcept
{
    if (! anyAbove (amount, count, stageThreshold))
        return;

    forEachFramePair (count, [&] (int j)
    {
        const Float4 y = framePairAt (frames, j);
        // The whole pair is shaped either way. select puts the dry frame back in lanes whose
        // amount rests.
        setFramePair (frames, j, select (activeAt (amount, j), vintageInputSaturation (y, perFramePairAt (amount, j)), y));
    });
}

void smashSaturation (float* frames, const float* gainFrames, const float* amount, const float* makeUp, int count) noexcept
{
    if (! anyAbove (amount, count, stageThreshold))
        return;

    forEachFramePair (count, [&] (int j)
    {
        const Float4 y = framePairAt (frames, j);
        // The gain row is interleaved like the frames, so each lane sees its own channel's gain.
        const Float4 shaped = smashSaturation (y, framePairAt (gainFrames, j), perFramePairAt (amount, j),
                                               perFramePairAt (makeUp, j));
        setFramePair (frames, j, select (activeAt (amount, j), shaped, y));
    });
}

//==============================================================================
void VintageHarmonics::prepare (double sr)
{
    lowPass.install (Coeffs::makeLowPass (sr, 5500.0f, 0.70710677f));
}

void VintageHarmonics::process (float* frames, const float* amount, int count) noexcept
{
    if (! anyAbove (amount, count, stageThreshold))
        return;

    // The source is built for every frame, but only active frames are filtered and added below.
    // This keeps the low-pass resting on the others.
    forEachFramePair (count, [&] (int j) { setFramePair (source, j, vintageHarmonicSource (framePairAt (frames, j))); });

    withLocalCopies ([&] (StereoFilter& filter)
    {
        for (int j = 0; j < count; ++j)
            if (amount[j] > stageThreshold)
                setFrame (frames, j, frameAt (frames, j) + amount[j] * filter.process (frameAt (source, j)));
    }, lowPass);
}

//==============================================================================
void EvenSaturation::prepare (double sr)
{
    // 10^0.25 is a +5 dB bell at 1.5 kHz.
    bell.install (Coeffs::makePeakFilter (sr, 1500.0f, 0.707f, std::pow (10.0f, 0.25f)));
}

void EvenSaturation::process (float* frames, const float* amount, const float* makeUp, int count) noexcept
{
    if (! anyAbove (amount, count, stageThreshold))
        return;

    // The bell shapes only the saturator's input: run it first, then the saturator on two
    // frames at a time.
    withLocalCopies ([&] (StereoFilter& filter)
    {
        for (int j = 0; j < count; ++j)
            if (amount[j] > stageThreshold)
                setFrame (shaped, j, filter.process (frameAt (frames, j)));
    }, bell);

    forEachFramePair (count, [&] (int j)
    {
        const Float4 y = framePairAt (frames, j);
        const Float4 saturated = evenSaturation (y, framePairAt (shaped, j), perFramePairAt (amount, j),
                                                 perFramePairAt (makeUp, j));
        setFramePair (frames, j, select (activeAt (amount, j), saturated, y));
    });
}

//==============================================================================
void OddSaturation::prepare (double sr)
{
    // In dB: -8 above 9 kHz, +6 below 150 Hz, +4 at 750 Hz and +3 at 60 Hz.
    highShelf9k.install (Coeffs::makeHighShelf (sr, 9000.0f, 0.707f, std::pow (10.0f, -0.4f)));
    lowShelf150.install (Coeffs::makeLowShelf (sr, 150.0f, 0.7f, std::pow (10.0f, 0.3f)));
    bell750.install (Coeffs::makePeakFilter (sr, 750.0f, 0.707f, std::pow (10.0f, 0.2f)));
    bell60.install (Coeffs::makePeakFilter (sr, 60.0f, 0.707f, std::pow (10.0f, 0.15f)));
}

void OddSaturation::reset() noexcept
{
    highShelf9k.reset();
    lowShelf150.reset();
    bell750.reset();
    bell60.reset();
}

OddCurve<float> OddSaturation::curveFor (float amount) noexcept
{
    OddCurve<float> c;
    const float h = clampf (amount, 0.0f, 1.0f);
    // Drive rises to 0.55 over the lower half and to 1.3 at h = 1. For example, h = 0.25 gives
    // 0.55 · 0.5^1.35 ≈ 0.22.
    c.drive = h <= 0.5f ? 0.55f * std::pow (2.0f * h, 1.35f) : 0.55f + 0.75f * std::pow (2.0f * (h - 0.5f), 0.72f);
    c.f = 2.0f * h + 1.0f;
    c.biasDrive = clampf (0.85f + 0.65f * h * c.f, 0.05f, 3.0f);
    c.bias = clampf (0.004f + 0.014f * h * c.f, -0.04f, 0.04f);
    c.biasMix = std::min (0.01f + 0.045f * h * c.f, 0.15f);
    // At h = 1: 0.35 · 1.3 · 3 ≈ 1.37, well under the 4.5 cap.
    c.secondPass = std::min (0.35f * c.drive * c.f, 4.5f);
    return c;
}

const OddCurve<float>& OddSaturation::cachedCurve (float amount) noexcept
{
    // Written as a negated equality because curveAmount starts as NaN, which never compares equal,
    // so the first call always computes.
    if (! (amount == curveAmount))
    {
        curveAmount = amount;
        curve = curveFor (amount);
    }
    return curve;
}

void OddSaturation::process (float* frames, const float* amount, const float* vintage, const float* makeUp,
                             int count) noexcept
{
    if (! anyAbove (amount, count, stageThreshold))
        return;

    // The harmonic passes need no memory of earlier samples, the voicing filters do: the first
    // runs two frames at a time, then the filters one frame at a time.
    forEachFramePair (count, [&] (int j)
    {
        // Taken by value because the next cachedCurve call overwrites the single cached curve that
        // a reference would point to.
        const OddCurve<float> first = cachedCurve (amount[j]);
        const OddCurve<float>& second = cachedCurve (amount[j + 1]);
        const OddCurve<Float4> lanes { Float4::perFrame (first.drive, second.drive), Float4::perFrame (first.f, second.f),
                                       Float4::perFrame (first.biasDrive, second.biasDrive),
                                       Float4::perFrame (first.bias, second.bias),
                                       Float4::perFrame (first.biasMix, second.biasMix),
                                       Float4::perFrame (first.secondPass, second.secondPass) };
        setFramePair (excited, j, exciteOdd (framePairAt (frames, j), lanes, perFramePairAt (vintage, j)));
    });

    withLocalCopies ([&] (StereoFilter& high9k, StereoFilter& low150, StereoFilter& b750, StereoFilter& b60)
    {
        for (int j = 0; j < count; ++j)
        {
            const float O = amount[j];
            if (! (O > stageThreshold))
                continue;

            const Float4 y = frameAt (frames, j);
            Float4 x = b750.process (low150.process (high9k.process (frameAt (excited, j))));
            // Crossfades to the made-up voiced signal by O clamped to [0, 1]. The 60 Hz bell's
            // output is then blended in by O itself.
            x = (x * makeUp[j] - y) * clampf (O, 0.0f, 1.0f) + y;
            setFrame (frames, j, x + (b60.process (x) - x) * O);
        }
    }, highShelf9k, lowShelf150, bell750, bell60);
}

//==============================================================================
void OutputTransformer::prepare (double sr)
{
    // In dB: +2 at 150 Hz, +1 at 750 Hz (broad, Q 0.5), and +1.5 on the shelf above 1.5 kHz.
    bell150.install (Coeffs::makePeakFilter (sr, 150.0f, 0.707f, std::pow (10.0f, 0.1f)));
    bell750.install (Coeffs::makePeakFilter (sr, 750.0f, 0.5f, std::pow (10.0f, 0.05f)));
    highShelf.install (Coeffs::makeHighShelf (sr, 1500.0f, 0.5f, std::pow (10.0f, 0.075f)));
}

//==============================================================================
void OutputStage::prepare (double sr)
{
    // The 15 Hz blocker that OutputStage::process runs after the output gain, on every frame.
    dcBlocker.install (Coeffs::makeHighPass (sr, 15.0f, 0.707f));
}
} // namespace brisa
