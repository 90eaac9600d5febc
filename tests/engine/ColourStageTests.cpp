/*
 * Checks the colour chain's building blocks one at a time: the smash and odd-curve mappings, the
 * SafeLimiter, the Wobble tables and phases, Biquad against JUCE's IIR filter, and the EngineMath
 * shortcuts. The limiter runs inside LimiterRig, which resets the smoothers that prepare reads
 * before calling it, and then advances the on ramp once. The recovery test is the Cartesian
 * product of the limiter modes and the timing rates from EngineTestSupport, named like
 * "Safe_at_44100". Each test builds its own objects, so no state passes between tests.
 */
#include <gtest/gtest.h>

#include "engine/Biquad.h"
#include "engine/ColourStages.h"
#include "engine/ControlSmoothers.h"
#include "engine/EngineMath.h"
#include "engine/SafeLimiter.h"
#include "engine/Wobble.h"
#include "EngineTestSupport.h"

#include <cmath>

using namespace brisa;

TEST (SmashStage, DoesNothingWhileTheGainIsOne)
{
    // Exact equality over negative, zero and over-unity inputs: at unity the function has to hand
    // back its input bit for bit, not merely something close to it.
    for (float y : { -1.5f, -0.3f, 0.0f, 0.01f, 0.7f, 2.0f })
        EXPECT_EQ (smashSaturation (y, 1.0f, 1.0f, 0.70794576f), y);
    // Changing the second argument from 1 to 0.5 must change the result, so a function that
    // ignored that argument could not pass the first check.
    EXPECT_NE (smashSaturation (0.5f, 0.5f, 1.0f, 0.70794576f), 0.5f);
}

TEST (OddCurve, KeepsLowSettingsSubtle)
{
    // Negative settings clamp to exactly 0.
    EXPECT_EQ (ControlTargets::oddCurve (-5.0f), 0.0f);
    // Halfway up the range gives 0.3, not the linear 0.5, so the curve bends upward.
    EXPECT_FLOAT_EQ (ControlTargets::oddCurve (50.0f), 0.3f);
    EXPECT_FLOAT_EQ (ControlTargets::oddCurve (100.0f), 1.0f);
    // Settings past 100 clamp to 1.
    EXPECT_FLOAT_EQ (ControlTargets::oddCurve (250.0f), 1.0f);
    // A linear map would give 0.25 here.
    EXPECT_LT (ControlTargets::oddCurve (25.0f), 0.1f);
}

//==============================================================================
namespace
{
// Holds the smoothers and the ramp next to the limiter because prepare and process take them as
// arguments rather than owning them.
struct LimiterRig
{
    SafeLimiter limiter;
    LinearSmoother onAmount, release;
    ChunkRamp onRamp;

    // The smoothers are reset with the rate and their ramp times (20 ms and 23 ms) before prepare
    // receives them, and the on ramp is advanced by 512 samples before any audio passes.
    LimiterRig (int mode, float sr)
    {
        onAmount.reset (sr, 0.02);
        release.reset (sr, 0.023);
        limiter.prepare (mode, sr, onAmount, release);
        onRamp.advance (onAmount, 512);
    }

    // Puts the same sample in all four lanes, passes the release smoother's target on every call,
    // and reads lane 0 only.
    float process (float y) { return limiter.process (Float4 (y), release.getTargetValue(), onRamp, 0).lane (0); }
};

// 10^(-0.0005), about 0.99885.
const float minus001Db = std::pow (10.0f, -0.01f / 20.0f); // where the limiter holds the output
} // namespace

struct LimiterCase
{
    const char* name;
    int mode;
    float releaseSeconds;
};

// The parameter is a tuple of a case and an index into test::timingRates.
class SafeLimiterRecovery : public testing::TestWithParam<test::AtTimingRate<LimiterCase>> {};

TEST_P (SafeLimiterRecovery, CatchesAFullScaleSineAtOnceThenRecoversWithTheModesRelease)
{
    const auto& [c, rate] = GetParam();
    const float sr = test::timingRates[rate];
    LimiterRig rig (c.mode, sr);

    float peak = 0.0f;
    // 0.1 s of a full-scale 1 kHz sine: at 48 kHz that is 4800 samples, or 100 cycles.
    for (int k = 0; k < (int) (0.1f * sr); ++k)
        peak = std::max (peak, std::abs (rig.process (std::sin (6.2831853f * 1000.0f * (float) k / sr))));
    // The tiny relative margin allows only one float rounding above the hold level.
    EXPECT_LE (peak, minus001Db * (1.0f + 1.0e-7f));
    // The limiter also must not squash the sine far below the ceiling.
    EXPECT_GE (peak, 0.99f);

    // One sample at +6 dBFS is brought to the threshold in that same sample.
    EXPECT_NEAR (rig.process (2.0f), minus001Db, 1.0e-6f);
    // Recorded straight after the catch, so the recovery below is a ratio and does not depend on
    // how deep the catch went.
    const float deficit = 1.0f - rig.limiter.getGain (0);

    // Quiet material: the gain's deficit shrinks by 1/e per release time constant.
    const int releaseSamples = (int) std::lround (c.releaseSeconds * sr);
    for (int k = 0; k < releaseSamples; ++k)
        rig.process (0.1f);
    // exp(-1) is about 0.368; the tolerance is 0.002 on that ratio.
    EXPECT_NEAR ((1.0f - rig.limiter.getGain (0)) / deficit, std::exp (-1.0f), 2.0e-3f);
}

// Mode 1 releases with 0.15 s and mode 2 with 0.01 s.
const LimiterCase limiterCases[] = { { "Safe", 1, 0.15f }, { "Aggro", 2, 0.01f } };

// Two modes times three rates gives six instances.
INSTANTIATE_TEST_SUITE_P (Modes, SafeLimiterRecovery, test::atEveryTimingRate (limiterCases), test::CaseAtRateName {});

TEST (SafeLimiter, HardCeilingHoldsEvenForHugeSamples)
{
    LimiterRig rig (1, 48000.0f);
    // Finite huge values of both signs and a moderate overshoot must each land under
    // 10^(-0.00015), about 0.99965, which is a ceiling just above the hold level.
    for (float y : { 1.0e30f, -1.0e30f, 5.0f })
        EXPECT_LE (std::abs (rig.process (y)), std::pow (10.0f, -0.003f / 20.0f));
}

//==============================================================================
struct WobbleCase
{
    const char* name;
    // zeroCrossings counts sign changes over one full lap of the table, including the wrap from
    // the last entry to the first.
    int channel, zeroCrossings;
    // Open bounds on the table's minimum and on its RMS.
    float minLo, minHi, rmsLo, rmsHi;
};

class WobbleTable : public testing::TestWithParam<WobbleCase> {};

TEST_P (WobbleTable, IsASmoothZeroMeanCurvePeakingAtExactlyOne)
{
    const auto& c = GetParam();
    const auto& t = Wobble::table (c.channel);

    // Accumulated in double so that the mean is not swamped by rounding when it is checked to
    // 1e-4.
    double sum = 0.0, squares = 0.0;
    float lo = 1.0f, hi = -1.0f, largestStep = 0.0f;
    int crossings = 0;
    for (int i = 0; i < Wobble::tableSize; ++i)
    {
        // The modulo makes the table periodic, so the step and crossing from the last entry back
        // to the first are counted too.
        const float v = t[(size_t) i], next = t[(size_t) ((i + 1) % Wobble::tableSize)];
        sum += v;
        squares += (double) v * v;
        lo = std::min (lo, v);
        hi = std::max (hi, v);
        largestStep = std::max (largestStep, std::abs (next - v));
        // Zero counts as non-negative, so only a change across the negative side counts as a
        // crossing.
        crossings += (v < 0.0f) != (next < 0.0f) ? 1 : 0;
    }

    // The peak has to be exactly 1, not merely close to it.
    EXPECT_EQ (hi, 1.0f);
    EXPECT_NEAR (sum / Wobble::tableSize, 0.0, 1.0e-4);
    EXPECT_GT (lo, c.minLo);
    EXPECT_LT (lo, c.minHi);
    EXPECT_GT (std::sqrt (squares / Wobble::tableSize), c.rmsLo);
    EXPECT_LT (std::sqrt (squares / Wobble::tableSize), c.rmsHi);
    // No step between neighbours may exceed 0.05, which rules out jumps anywhere in the curve,
    // including the wrap.
    EXPECT_LE (largestStep, 0.05f);
    EXPECT_EQ (crossings, c.zeroCrossings);
    EXPECT_LT (t[0], -0.6f); // both curves start in a trough
}

// The right table crosses zero twice as often as the left and has a shallower trough.
INSTANTIATE_TEST_SUITE_P (Channels, WobbleTable, testing::Values (
    WobbleCase { "left", 0, 14, -0.92f, -0.84f, 0.40f, 0.44f },
    WobbleCase { "right", 1, 28, -0.84f, -0.76f, 0.40f, 0.46f }), brisa::test::CaseName {});

TEST (Wobble, ChannelsStartFromTheirOwnPhasesAndModulateGently)
{
    Wobble w;
    // Each channel of a default-constructed Wobble starts at its own fixed phase, and the two
    // phases differ.
    EXPECT_EQ (w.getPhase (0), 0x87654321u);
    EXPECT_EQ (w.getPhase (1), 0x12345678u);
    const float out = w.process (0, 0.5f);
    // One call advances only channel 0's phase, by a constant step; the unsigned phase wraps on
    // overflow.
    EXPECT_EQ (w.getPhase (0), 0x87654321u + 653u);
    // The output lies within 1 % of the input but is not equal to it, so the modulation is small
    // but present.
    EXPECT_NEAR (out, 0.5f, 0.01f);
    EXPECT_NE (out, 0.5f);
}

//==============================================================================
namespace
{
using Coefficients = juce::dsp::IIR::Coefficients<float>;

/** Runs noise through a JUCE filter and a Biquad and tells whether every output matches bit for bit. */
bool matchesJuceFilter (const Coefficients::Ptr& coefficients, Biquad biquad)
{
    juce::dsp::IIR::Filter<float> reference (coefficients);
    // A fixed seed makes the noise, and with it any failure, repeatable.
    juce::Random random (7);
    for (int k = 0; k < 20000; ++k)
    {
        // The first 10000 samples are full scale and the rest are 1000 times quieter, so the state
        // carries loud history into quiet input.
        const float x = (random.nextFloat() * 2.0f - 1.0f) * (k < 10000 ? 1.0f : 1.0e-3f);
        // Floats are compared exactly, so the Biquad must use the same arithmetic in the same
        // order; the helper stops at the first mismatch.
        if (reference.processSample (x) != biquad.process (x))
            return false;
    }
    return true;
}
} // namespace

TEST (Biquad, ComputesExactlyWhatJucesFilterComputes)
{
    for (double sr : { 44100.0, 48000.0, 96000.0 })
    {
        // The shelf and peak gains are linear factors: +1.1 dB, -1 dB and +1 dB.
        const Coefficients::Ptr sets[] = {
            Coefficients::makeHighPass (sr, 15.0f, 0.707f), Coefficients::makeLowPass (sr, 3000.0f, 1.0f),
            Coefficients::makeLowShelf (sr, 60.0f, 0.7f, std::pow (10.0f, 0.055f)),
            Coefficients::makeHighShelf (sr, 10000.0f, 0.7f, std::pow (10.0f, -0.05f)),
            Coefficients::makePeakFilter (sr, 750.0f, 0.5f, std::pow (10.0f, 0.05f)),
        };
        for (const auto& set : sets)
        {
            // A fresh Biquad per set; it is also passed by value, so each comparison starts from
            // an empty state.
            Biquad biquad;
            biquad.setCoefficients (*set);
            EXPECT_TRUE (matchesJuceFilter (set, biquad)) << sr;
        }
    }
}

TEST (Biquad, SidechainHighPassFromPlainFactoryValuesMatchesJucesCoefficientSet)
{
    // The sidechain high-pass is retuned on the audio thread from the allocation-free factory.
    for (double sr : { 44100.0, 48000.0, 96000.0 })
        for (float f : { 10.0f, 37.0f, 109.0f, 250.0f })
        {
            Biquad biquad;
            // This goes through the Biquad overload that takes plain array coefficients, while the
            // reference below uses the heap-allocated set made from the same arguments.
            biquad.setCoefficients (juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (sr, f, 0.707f));
            EXPECT_TRUE (matchesJuceFilter (Coefficients::makeHighPass (sr, f, 0.707f), biquad)) << sr << " Hz " << f;
        }
}

TEST (EngineMath, ShortcutsGiveTheLibraryResultsExactly)
{
    CachedExp cached;
    // Growing by 1.37 from 1e-6 up to 64 gives about 57 bases, spread over many orders of
    // magnitude.
    for (float base = 1.0e-6f; base < 64.0f; base *= 1.37f)
    {
        // An exponent of 1 takes the shortcut, and 0.6 takes the general path; both must equal
        // std::pow exactly.
        EXPECT_EQ (powUnlessOne (base, 1.0f), std::pow (base, 1.0f));
        EXPECT_EQ (powUnlessOne (base, 0.6f), std::pow (base, 0.6f));
        // The first call with a new argument computes the value.
        EXPECT_EQ (cached (-base), std::exp (-base));
        EXPECT_EQ (cached (-base), std::exp (-base)); // the repeated argument takes the cache
    }
}

TEST (EngineMath, SaturatorsStayBoundedAndUnityAtSmallSignals)
{
    // The Padé form stays within 0.02 of tanh even at 2.7.
    EXPECT_NEAR (padeTanh (2.7f), std::tanh (2.7f), 0.02f);
    // Despite the bias, the small-signal slope stays within 1 % of unity.
    EXPECT_NEAR (biasedSaturate (1.0e-4f, 1.5f, 0.02f, 1.0f) / 1.0e-4f, 1.0f, 1.0e-2f);
    // With the last argument at 0, the input passes unchanged, bit for bit.
    EXPECT_EQ (biasedSaturate (0.3f, 1.5f, 0.02f, 0.0f), 0.3f);
    // Very low levels give exactly 0 rather than 1e-5.
    EXPECT_EQ (decibelsToGain (-100.0f), 0.0f);
    EXPECT_FLOAT_EQ (decibelsToGain (-20.0f), 0.1f);
}
