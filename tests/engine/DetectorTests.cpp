/*
 * Tests DetectorCore, meaning its rectifier weights, RMS state, memory and saturation, and the
 * linked detector inside CompressorEngine. detectorWith starts from default EngineSettings,
 * overwrites only the dev tuning entries it is given, and derives DetectorSettings at 48 kHz. The
 * tests cover the steady level, the asymmetric half waves, the RMS-only blend, recovery from
 * non-finite input and the stereo link behaviours. They also check that processing a whole stretch
 * gives, bit for bit, what sample-by-sample processing gives.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/SidechainDetector.h"

using namespace brisa;
using I = DevTuning::Index;

namespace
{
// Entries are written in order, so a repeated index keeps its last value; update must run after
// the overrides for them to reach the derived coefficients.
DetectorSettings detectorWith (std::initializer_list<std::pair<I, float>> devValues)
{
    EngineSettings s;
    for (auto [index, value] : devValues)
        s.dev[(size_t) index] = value;
    DetectorSettings d;
    d.update (s, 48000.0f);
    return d;
}
} // namespace

TEST (DetectorCore, SteadyInputSettlesAtTheRectifiedLevel)
{
    // Saturation is off so the settled level is not bent.
    const auto settings = detectorWith ({ { I::detectorSaturation, 0.0f } });
    DetectorCore core;
    float out = 0.0f;
    // One second at 48 kHz of a steady 0.5, passed both as the rectified value and as the signed
    // sample.
    for (int i = 0; i < 48000; ++i)
        out = core.process (0.5f, 0.5f, settings);

    // 1.03 × 0.5 = 0.515, which is the positive half-wave weight times the input at the default
    // asymmetry of 0.03.
    EXPECT_NEAR (core.getRms(), 1.03f * 0.5f, 5.0e-5f);
    EXPECT_NEAR (out, 1.03f * 0.5f, 5.0e-5f);
    EXPECT_NEAR (core.getMemory(), out, 1.0e-6f); // the memory adds nothing once it has caught up
}

struct HalfWaveCase
{
    const char* name;
    // The ratio is the negative weight over the positive one, read from a single first sample.
    float asymmetry, expectedRatio;
};

class DetectorHalfWave : public testing::TestWithParam<HalfWaveCase> {};

TEST_P (DetectorHalfWave, NegativeHalfWaveReadsLowerByTheRectifierRatio)
{
    // Peak only, no saturation: the output is the rectified value itself.
    const auto settings = detectorWith ({ { I::peakRmsBlend, 0.0f }, { I::detectorSaturation, 0.0f },
                                          { I::detectorAsym, GetParam().asymmetry } });
    // Two fresh cores, so both readings start from the same empty state and differ only in the
    // sign of the input.
    DetectorCore positive, negative;
    const float up = positive.process (0.4f, 0.4f, settings);
    const float down = negative.process (0.4f, -0.4f, settings);
    EXPECT_NEAR (down / up, GetParam().expectedRatio, 1.0e-4f);
}

// At 0.03 the weights are 1.03 and 0.97; at 1 they are 2.0 and 0.1, because the negative weight is
// held at its floor, giving 0.05.
INSTANTIATE_TEST_SUITE_P (Rectifier, DetectorHalfWave, testing::Values (
    HalfWaveCase { "default asymmetry", 0.03f, 0.97f / 1.03f }, // 0.9417
    HalfWaveCase { "symmetric", 0.0f, 1.0f },
    HalfWaveCase { "full asymmetry", 1.0f, 0.1f / 2.0f }), brisa::test::CaseName {});   // the negative weight never drops below 0.1

TEST (DetectorCore, FullRmsBlendFollowsTheRmsStateOnly)
{
    // The blend at 1 reads RMS only, and memory is off so nothing is added on top of it.
    const auto settings = detectorWith ({ { I::peakRmsBlend, 1.0f }, { I::detectorSaturation, 0.0f },
                                          { I::detectorMemory, 0.0f } });
    DetectorCore core;
    // The first sample of full-scale input into a fresh core.
    const float first = core.process (1.0f, 1.0f, settings);
    EXPECT_NEAR (first, core.getRms(), 1.0e-6f);
    EXPECT_LT (first, 0.2f); // the RMS needs time to build up, the peak would read 1.03
}

TEST (DetectorCore, NonFiniteInputNeverStaysInItsState)
{
    const auto settings = detectorWith ({});
    DetectorCore core;
    // Each bad value is also passed through std::abs as the rectified input, and all three go
    // through the same core one after another.
    for (float bad : { std::nanf (""), INFINITY, -INFINITY })
    {
        const float out = core.process (std::abs (bad), bad, settings);
        EXPECT_TRUE (std::isfinite (out));
        // 64 serves as the upper bound the state must stay under.
        EXPECT_TRUE (std::isfinite (core.getRms()) && core.getRms() <= 64.0f);
        EXPECT_TRUE (std::isfinite (core.getMemory()) && core.getMemory() <= 64.0f);
    }
    // A normal sample after the bursts still gives a finite reading, so nothing poisoned is left
    // behind.
    EXPECT_TRUE (std::isfinite (core.process (0.1f, 0.1f, settings)));
}

struct LinkCase
{
    const char* name;
    float behaviour, expectedRatio;
};

class LinkedDetection : public testing::TestWithParam<LinkCase> {};

TEST_P (LinkedDetection, OneSilentChannelReadsAccordingToTheLinkBehaviour)
{
    // Channel 1 silent; "DevStereoLinkBehavior" 0 detects the mean, 1 the louder channel.
    auto settings = test::plainSettings();
    settings.dev[(size_t) I::detectorSaturation] = 0.0f;
    settings.thresholdDb = 0.0f;

    // Each call sets the behaviour on the shared settings and builds a fresh engine, so the
    // readings do not carry over from one another.
    auto detect = [&] (float behaviour)
    {
        settings.dev[(size_t) I::stereoLinkBehavior] = behaviour;
        CompressorEngine engine;
        engine.prepare (test::stereoSetup(), settings);
        // Half a second at 48 kHz, with the left channel at 0.05 and the right one silent.
        auto signal = test::Signal::constant (2, 24000, 0.0f);
        for (int k = 0; k < signal.numSamples(); ++k)
            signal.at (0, k) = 0.05f;
        test::run (engine, signal, settings);
        return engine.getLinkedDetector().getRms();
    };

    // Relative to the louder-channel reading: the mean of 0.05 and 0 reads half, and behaviour 2
    // reads 1.5 times.
    EXPECT_NEAR (detect (GetParam().behaviour) / detect (1.0f), GetParam().expectedRatio, 1.0e-3f);
}

INSTANTIATE_TEST_SUITE_P (Behaviour, LinkedDetection, testing::Values (
    LinkCase { "mean", 0.0f, 0.5f }, LinkCase { "louder", 1.0f, 1.0f }, LinkCase { "exaggerated", 2.0f, 1.5f }), brisa::test::CaseName {});

TEST (DetectorCore, AStretchMeasuresExactlyWhatSampleBySampleDoes)
{
    // Non-default shape and saturation, so that those paths also have to agree.
    const auto settings = detectorWith ({ { I::detectorShape, 1.7f }, { I::detectorSaturation, 0.2f } });
    DetectorCore bySample, byStretch;
    juce::Random random (3);

    for (int stretch = 0; stretch < 20; ++stretch)
    {
        // Sized by maxStretch, which must hold the longest stretch here: 1 + 19 × 13 = 248
        // samples.
        float x[maxStretch], y[maxStretch], level[maxStretch], rms[maxStretch];
        const int count = 1 + stretch * 13;
        for (int j = 0; j < count; ++j)
        {
            // Every third stretch is quiet, at ±0.01, and the others swing up to ±1.5, so the
            // state keeps moving between extremes.
            y[j] = (random.nextFloat() * 2.0f - 1.0f) * (stretch % 3 == 0 ? 0.01f : 1.5f);
            x[j] = std::abs (y[j]);
        }
        // One call fills a level and an RMS value for each sample of the stretch.
        byStretch.process (x, y, level, rms, count, settings);
        for (int j = 0; j < count; ++j)
        {
            // Both cores keep their state across stretches, so the exact comparisons also test
            // that stretch boundaries leave nothing behind.
            ASSERT_EQ (bySample.process (x[j], y[j], settings), level[j]);
            ASSERT_EQ (bySample.getRms(), rms[j]);
        }
        // After each stretch the memory must match too, not just the outputs.
        ASSERT_EQ (bySample.getMemory(), byStretch.getMemory());
    }
}
