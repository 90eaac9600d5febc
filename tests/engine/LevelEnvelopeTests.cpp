#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/LevelEnvelope.h"

using namespace brisa;
using I = DevTuning::Index;

namespace
{
/** A level envelope driven directly with levels, as the detector would feed it. */
struct EnvelopeRig
{
    EngineSettings settings;
    EnvelopeSettings envelopeSettings;
    EnvelopeShape shape;
    LevelEnvelope envelope;
    bool linked = false;

    explicit EnvelopeRig (float sr = 48000.0f, std::initializer_list<std::pair<I, float>> dev = {})
    {
        for (auto [index, value] : dev)
            settings.dev[(size_t) index] = value;
        envelopeSettings.update (settings, sr, 0.025f / 3.8897202f, 0.1f / 6.638352f, 0.3f);
        SmoothedDev::Values values {};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = settings[SmoothedDev::sources[i].index];
        shape.update (values, 0.0f, envelopeSettings);
    }

    float step (float level, float rms = 0.0f, float sign = 1.0f)
    {
        return envelope.process (level, sign, rms, envelopeSettings, shape,
                                 ReleaseVariant::select (linked, envelopeSettings.vintageRelease));
    }

    /** Samples the envelope stays exactly where it was once the level drops to 0. */
    int samplesHeldAfterDrop()
    {
        const float held = envelope.getState().envelope;
        int count = 0;
        while (step (0.0f) == held && count < 100000)
            ++count;
        return count;
    }
};
} // namespace

// The envelope's waiting times in samples at each timing rate (44.1, 48 and 96 kHz): the same
// times in milliseconds whatever the rate.
class LevelEnvelopeTiming : public testing::TestWithParam<int> {};

TEST_P (LevelEnvelopeTiming, HangHoldsForTheHangTimeWithoutHitDensity)
{
    const float sr = test::timingRates[GetParam()];
    EnvelopeRig rig (sr, { { I::releaseHangMs, 80.0f }, { I::attackHoldMs, 0.0f } });

    // A level above the envelope with a quiet RMS keeps attacking without new hits, so the
    // hit density fades away before the release starts.
    for (int i = 0; i < (int) (2.0f * sr); ++i)
        rig.step (1.0f);
    ASSERT_LT (rig.envelope.getState().hitDensity, 1.0e-4f); // too little to lengthen the hang

    const int eightyMilliseconds[] = { 3528, 3840, 7680 };
    EXPECT_EQ (rig.samplesHeldAfterDrop(), eightyMilliseconds[GetParam()]);
}

INSTANTIATE_TEST_SUITE_P (Rates, LevelEnvelopeTiming, testing::Range (0, test::numTimingRates),
                          [] (const auto& testInfo) { return "at_" + std::to_string ((int) test::timingRates[testInfo.param]); });

struct HangCase
{
    const char* name;
    bool vintage, linked;
    int expected[test::numTimingRates]; // 80 ms * (1 + hang factor * hit density), hit density just below 1
};

class LevelEnvelopeHang : public testing::TestWithParam<test::AtTimingRate<HangCase>> {};

TEST_P (LevelEnvelopeHang, GrowsWithHitDensityByTheVariantsFactor)
{
    const auto& [c, rate] = GetParam();
    EnvelopeRig rig (test::timingRates[rate], { { I::releaseHangMs, 80.0f }, { I::attackHoldMs, 0.0f },
                                                { I::shapeMatchMod, c.vintage ? 1.0f : 0.0f } });
    rig.linked = c.linked;
    rig.step (1.0f); // one full hit
    EXPECT_EQ (rig.samplesHeldAfterDrop(), c.expected[rate]);
}

const HangCase hangCases[] = {
    { "per-channel Classic", false, false, { 4763, 5184, 10368 } }, // factor 0.35
    { "per-channel Vintage", true, false, { 5292, 5760, 11520 } },  // factor 0.5
    { "linked Classic", false, true, { 4763, 5184, 10368 } },
    { "linked Vintage", true, true, { 5292, 5760, 11520 } },
};

INSTANTIATE_TEST_SUITE_P (Variants, LevelEnvelopeHang, test::atEveryTimingRate (hangCases), test::CaseAtRateName {});

struct HoldCase
{
    const char* name;
    float bounce;
    float heldAtLeastMs[test::numTimingRates], heldAtMostMs[test::numTimingRates];
};

class LevelEnvelopeHold : public testing::TestWithParam<test::AtTimingRate<HoldCase>> {};

TEST_P (LevelEnvelopeHold, HoldsForTheHoldTimeAndWhileTheBounceLiftsTheRelease)
{
    // The hold lasts 0.5 ms; a release bounce above the slow stage's first step keeps the
    // envelope where it is until the bounce has decayed below that step.
    const auto& [c, rate] = GetParam();
    const float sr = test::timingRates[rate];
    EnvelopeRig rig (sr, { { I::releaseBounce, c.bounce } });
    rig.step (1.0f, 1.0f);

    const int halfAMillisecond[] = { 22, 24, 48 };
    EXPECT_EQ (rig.envelope.getState().holdCounter, halfAMillisecond[rate]);
    const float heldMs = 1000.0f * (float) rig.samplesHeldAfterDrop() / sr;
    EXPECT_GE (heldMs, c.heldAtLeastMs[rate]);
    EXPECT_LE (heldMs, c.heldAtMostMs[rate]);
    EXPECT_TRUE (rig.envelope.getState().releasing);
}

// The bounce holds the envelope until it has decayed below the slow stage's step per sample,
// which is smaller at a higher rate: at 96 kHz the bounce holds about a quarter longer.
const HoldCase holdCases[] = {
    { "no bounce", 0.0f, { 0.49f, 0.49f, 0.49f }, { 0.51f, 0.51f, 0.51f } },
    { "default bounce", 0.01f, { 83.0f, 83.0f, 105.0f }, { 100.0f, 103.0f, 130.0f } },
};

INSTANTIATE_TEST_SUITE_P (Bounce, LevelEnvelopeHold, test::atEveryTimingRate (holdCases), test::CaseAtRateName {});

TEST (LevelEnvelope, LevelEqualToTheEnvelopeCountsAsRelease)
{
    EnvelopeRig rig (48000.0f, { { I::attackHoldMs, 0.0f } });
    rig.step (0.5f, 0.5f);
    const float e = rig.envelope.getState().envelope;
    rig.step (e, e);
    EXPECT_TRUE (rig.envelope.getState().releasing);
    EXPECT_FALSE (rig.envelope.getState().attacking);
}

TEST (LevelEnvelope, ReleaseTimerStopsAtSixtySeconds)
{
    EnvelopeRig rig (1000.0f);
    rig.step (1.0f, 1.0f);
    for (int i = 0; i < 61000; ++i)
        rig.step (0.0f);
    EXPECT_FLOAT_EQ (rig.envelope.getState().releaseTimer, 60.0f);
    EXPECT_GE (rig.envelope.getState().envelope, 0.0f);
}

TEST (LevelEnvelope, ReleaseFallsTowardsTheLevelAndStaysInRange)
{
    EnvelopeRig rig;
    for (int i = 0; i < 4800; ++i)
        rig.step (2.0f, 2.0f);
    const float loud = rig.envelope.getState().envelope;
    EXPECT_GT (loud, 1.9f);
    EXPECT_LE (loud, 64.0f);

    float previous = loud;
    for (int i = 0; i < 48000; ++i)
    {
        const float e = rig.step (0.01f, 0.01f);
        ASSERT_LE (e, previous + 1.0e-6f) << "sample " << i; // a release never rises
        previous = e;
    }
    EXPECT_LT (previous, 0.05f);
}

struct ShapeCase
{
    const char* name;
    float releaseShape, activation, attackAsym;
    float expectedShaping, expectedAttackAsymmetry;
};

class EnvelopeShapeFromControls : public testing::TestWithParam<ShapeCase> {};

TEST_P (EnvelopeShapeFromControls, FollowsReleaseShapeAndActivation)
{
    // At release shape 1 the release is 80 % plain one-pole and 20 % shaped.
    const auto& c = GetParam();
    EngineSettings settings;
    settings.dev[(size_t) I::attackAsym] = c.attackAsym;
    EnvelopeSettings envelopeSettings;
    envelopeSettings.update (settings, 48000.0f, 0.001f, 0.01f, 0.3f);

    SmoothedDev::Values values {};
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = settings[SmoothedDev::sources[i].index];
    values[SmoothedDev::releaseActivation] = c.activation;

    EnvelopeShape shape;
    shape.update (values, c.releaseShape, envelopeSettings);
    EXPECT_NEAR (shape.shapingAmount, c.expectedShaping, 1.0e-6f);
    EXPECT_NEAR (shape.attackAsymmetry, c.expectedAttackAsymmetry, 1.0e-6f);
}

INSTANTIATE_TEST_SUITE_P (Controls, EnvelopeShapeFromControls, testing::Values (
    ShapeCase { "defaults", 0.0f, 1.0f, 0.02f, 1.0f, 0.2f },
    ShapeCase { "full release shape", 1.0f, 1.0f, 0.02f, 0.2f, 0.4f },
    ShapeCase { "no activation", 0.0f, 0.0f, 0.02f, 0.0f, 0.2f },
    ShapeCase { "limits", 0.0f, 2.0f, 0.25f, 2.0f, 0.43f }), brisa::test::CaseName {});
