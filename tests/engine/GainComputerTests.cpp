/*
 * Checks the gain computer's static curve, its soft knee, its handling of silence, and the
 * one-pole smoother that moves the applied gain toward each target. Every test first builds a
 * GainComputer through makeComputer, which fills EngineSettings and calls update at 48 kHz. Curve
 * tests then read gainReductionDb directly, and smoother tests call smooth once per sample.
 * StageFactors supplies the even and odd multipliers that scale a reduction by release shape and
 * by half-wave sign.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/GainComputer.h"

#include <cmath>

using brisa::EngineSettings;
using brisa::GainComputer;
using brisa::StageFactors;

namespace
{
// The knee is chosen through kneeType, 0 for hard and 1 for soft. The ratio index is stored as a
// float, as the settings hold it, and update must run before the computer is queried.
GainComputer makeComputer (float thresholdDb, int ratioIndex, bool soft)
{
    EngineSettings s;
    s.thresholdDb = thresholdDb;
    s.ratioIndex = (float) ratioIndex;
    s.kneeType = soft ? 1.0f : 0.0f;
    GainComputer gc;
    gc.update (s, 48000.0f);
    return gc;
}
} // namespace

struct CurveCase
{
    const char* name;
    float thresholdDb;
    int ratioIndex;
    float levelDb, releaseShape, sign, expectedDb;
};

class GainCurve : public testing::TestWithParam<CurveCase> {};

TEST_P (GainCurve, GivesTheExpectedReduction)
{
    const auto& c = GetParam();
    const auto gc = makeComputer (c.thresholdDb, c.ratioIndex, false);
    StageFactors factors;
    // Only the release shape varies here. At 0 both factors are 1; at 1 they become 2 and 1.2, as
    // the test below checks.
    factors.update (c.releaseShape, 0.0f, 1.0f, 1.0f);
    EXPECT_NEAR (gc.gainReductionDb (c.levelDb, c.sign, factors.even, factors.odd), c.expectedDb, 1.0e-3f) << c.name;
}

// Traced values: threshold -20 and level -8 is 12 dB over, and 4:1 keeps 3 dB of it, so the
// reduction is 9 dB. Release shape 1 doubles that on the positive half-wave to 18. The negative
// half-wave also applies the odd factor, 18 × 1.2 = 21.6. Index 7 takes 29.7 of 30 dB over, which
// is 99 %.
INSTANTIATE_TEST_SUITE_P (HardKnee, GainCurve, testing::Values (
    CurveCase { "4:1, 12 dB over, factors 1", -20.0f, 2, -8.0f, 0.0f, 1.0f, 9.0f },
    CurveCase { "release shape 1, positive half-wave", -20.0f, 2, -8.0f, 1.0f, 1.0f, 18.0f },
    CurveCase { "release shape 1, negative half-wave", -20.0f, 2, -8.0f, 1.0f, -1.0f, 21.6f },
    CurveCase { "SMASH, 30 dB over", -40.0f, 7, -10.0f, 0.0f, 1.0f, 29.7f },
    CurveCase { "below threshold", -20.0f, 2, -30.0f, 1.0f, -1.0f, 0.0f },
    CurveCase { "silence floor", -50.0f, 6, -100.0f, 0.0f, 1.0f, 0.0f }), brisa::test::CaseName {});

TEST (GainCurve, StageFactorsFollowReleaseShapeAndVintage)
{
    StageFactors f;
    f.update (0.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (f.even, 1.0f);
    EXPECT_FLOAT_EQ (f.odd, 1.0f);
    f.update (1.0f, 0.0f, 1.0f, 1.0f);
    EXPECT_FLOAT_EQ (f.even, 2.0f);
    EXPECT_NEAR (f.odd, 1.2f, 1.0e-6f);
    f.update (0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR (f.even, 1.1f, 1.0e-6f);
}

TEST (GainCurve, SoftKneeIsQuadraticAroundTheThreshold)
{
    const auto gc = makeComputer (-20.0f, 2, true); // knee width 6 dB
    // The knee spans the threshold ± 3 dB. At -23 the reduction is zero; at the threshold it is
    // 0.75 × 3² / (2 × 6) = 0.5625; at -17 it meets the hard-knee value 0.75 × 3.
    EXPECT_FLOAT_EQ (gc.gainReductionDb (-23.0f, 1.0f, 1.0f, 1.0f), 0.0f);
    EXPECT_NEAR (gc.gainReductionDb (-20.0f, 1.0f, 1.0f, 1.0f), 0.75f * 0.25f * 3.0f, 1.0e-5f);
    EXPECT_NEAR (gc.gainReductionDb (-17.0f, 1.0f, 1.0f, 1.0f), 0.75f * 3.0f, 1.0e-5f);
}

TEST (GainCurve, SilenceGivesNoReductionAtAnyThreshold)
{
    for (float t : { -50.0f, -20.0f, 0.0f })
        EXPECT_EQ (makeComputer (t, 7, true).targetGain (0.0f, 1.0f, 2.0f, 1.2f), 1.0f);
}

TEST (GainSmoother, NeverGoesBelowMinus55DbAndRecoversFromNonFinite)
{
    const auto gc = makeComputer (-50.0f, 7, false);
    float g = 1.0f;
    // One second of a level of 64 with factors of 6 pushes the target far below the floor. The
    // smoothed gain therefore settles on the -55 dB limit and never crosses it.
    for (int i = 0; i < 48000; ++i)
        g = gc.smooth (g, gc.targetGain (64.0f, 1.0f, 6.0f, 6.0f));
    const float minus55Db = std::pow (10.0f, -55.0f / 20.0f);
    EXPECT_GE (g, minus55Db);
    EXPECT_NEAR (g, minus55Db, 1.0e-7f);

    // A NaN current gain comes back finite, a NaN target leaves the gain where it was, and an
    // infinite current gain comes back no higher than unity.
    EXPECT_TRUE (std::isfinite (gc.smooth (std::nanf (""), 0.5f)));
    EXPECT_FLOAT_EQ (gc.smooth (0.5f, std::nanf ("")), 0.5f);
    EXPECT_LE (gc.smooth (INFINITY, 1.0f), 1.0f);
}

struct SmootherCase
{
    const char* name;
    float attackMs, releaseMs;
    float from, to;               // a step of the target gain
    float expectedTimeConstantMs; // "Attack" / 3.8897202 falling, "Release" / 6.638352 rising
};

class GainSmootherTiming : public testing::TestWithParam<brisa::test::AtTimingRate<SmootherCase>> {};

TEST_P (GainSmootherTiming, CoversSixtyThreePercentOfAStepInOneTimeConstant)
{
    const auto& [c, rate] = GetParam();
    const float sr = brisa::test::timingRates[rate];
    EngineSettings s;
    s.attackMs = c.attackMs;
    s.releaseMs = c.releaseMs;
    GainComputer gc;
    gc.update (s, sr);

    // Samples until the gain has covered 1 - 1/e of the way from one target to the other.
    const float mark = c.to + (c.from - c.to) * std::exp (-1.0f);
    float g = c.from;
    int samples = 0;
    // The direction of the step picks the comparison: a falling step counts while g is above the
    // mark, a rising one while g is below it. Ten seconds of samples bound the loop in case the
    // gain never arrives.
    while ((c.to < c.from ? g > mark : g < mark) && samples < 10 * (int) sr)
    {
        g = gc.smooth (g, c.to);
        ++samples;
    }
    // Within a sample, and the rounding of a float coefficient just below 1 (a few in 10,000).
    EXPECT_NEAR (1000.0f * (float) samples / sr, c.expectedTimeConstantMs, 1000.0f / sr + 5.0e-4f * c.expectedTimeConstantMs)
        << samples << " samples";
}

// Example: attack 10 ms gives 10 / 3.8897202 = 2.5709 ms, about 123 samples at 48 kHz. Each case
// also sets the unused time to a different value, so taking the wrong one would miss the expected
// constant.
const SmootherCase smootherCases[] = {
    { "attack 10 ms", 10.0f, 500.0f, 1.0f, 0.5f, 2.5709f },
    { "attack 50 ms", 50.0f, 100.0f, 1.0f, 0.1f, 12.8544f },
    { "release 500 ms", 10.0f, 500.0f, 0.5f, 1.0f, 75.3198f },
    { "release 1 ms", 25.0f, 1.0f, 0.1f, 1.0f, 0.15064f },
};

// Each case runs at every timing rate, and each instance is named by both case and rate.
INSTANTIATE_TEST_SUITE_P (Steps, GainSmootherTiming, brisa::test::atEveryTimingRate (smootherCases), brisa::test::CaseAtRateName {});
