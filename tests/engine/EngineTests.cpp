/*
 * Drives CompressorEngine end to end through test::run, in blocks of caller-chosen size, over
 * vectors of samples. The tests cover passing audio at rest, DC blocking, the bypass fade, the
 * switch between linked and dual-mono detection, mono metering, non-finite bursts, switching the
 * limiter, drift repeatability, block-size invariance, use before prepare, heavy setting changes,
 * and attack and release timing across rates. Every engine is prepared with stereoSetup, whose
 * fixed drift seed makes renders repeatable. State persists across calls to run on the same
 * engine, so tests use the from and to range to continue one stream while changing settings
 * between calls.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"

using namespace brisa;
using test::Signal;
using I = DevTuning::Index;

namespace
{
constexpr double sr = 48000.0;
constexpr int fadeSamples = 960; // floor (0.02 * sr)

// RMS of one channel over the samples from `from` up to but not including `to`, summed in double;
// it requires `to` to be greater than `from`.
float rms (const Signal& s, int channel, int from, int to)
{
    double sum = 0.0;
    for (int k = from; k < to; ++k)
        sum += (double) s.channels[(size_t) channel][(size_t) k] * s.channels[(size_t) channel][(size_t) k];
    return (float) std::sqrt (sum / (to - from));
}
} // namespace

TEST (EngineRest, PassesAQuietSignalAtMinus3DbWithOnlyTheDriftWandering)
{
    // With every colour stage and the limiter off, gain, pad, DC blocker and drift are left.
    auto settings = test::plainSettings();
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);

    // One second of a sine at 0.01.
    const auto input = Signal::sine (2, 48000, 0.01f, 1000.0f, sr);
    auto output = input;
    test::run (engine, output, settings);

    // The quiet sine leaves the compressor's gain at exactly 1 on both channels.
    EXPECT_EQ (engine.getGain (0), 1.0f);
    EXPECT_EQ (engine.getGain (1), 1.0f);

    // 1 kHz passes the 15 Hz DC blocker unchanged, so every 20 ms window is the -3 dB pad
    // times a drift within half a percent (plus a hair of filter ripple).
    const float minus3Db = std::pow (10.0f, -3.0f / 20.0f);
    // Starts at 0.1 s, after the DC blocker has settled, and checks 45 windows of 20 ms each.
    for (int from = 4800; from + 960 <= output.numSamples(); from += 960)
    {
        const float ratio = rms (output, 0, from, from + 960) / rms (input, 0, from, from + 960);
        // The tolerance is 0.55 % of the -3 dB gain.
        EXPECT_NEAR (ratio, minus3Db, minus3Db * 0.0055f) << "at " << from;
    }
}

TEST (EngineRest, DcBlockerTakesOutOffsets)
{
    auto settings = test::plainSettings();
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);
    // Two seconds of a steady 0.01 offset.
    auto signal = Signal::constant (2, 96000, 0.01f);
    test::run (engine, signal, settings);
    // By the end, less than a thousandth of the offset remains.
    EXPECT_LT (std::abs (signal.at (0, 95999)), 1.0e-5f);
}

TEST (EngineBypass, FadesToTheDryInputThenPassesItBitForBit)
{
    EngineSettings settings;
    // A low threshold makes the warm-up compress, so bypass has a processed signal to fade away
    // from.
    settings.thresholdDb = -40.0f;
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);

    auto warmUp = Signal::sine (2, 9600, 0.5f, 220.0f, sr);
    test::run (engine, warmUp, settings);

    settings.bypass = 1.0f;
    const auto input = Signal::sine (2, 4096, 0.5f, 220.0f, sr);
    auto output = input;
    // Only the first block, so the fade can be caught in progress.
    ChunkMeters meters = test::run (engine, output, settings, 512, 0, 512);
    EXPECT_NE (output.at (0, 300), input.at (0, 300)); // still fading

    // The same engine continues the stream from where the previous call stopped.
    meters = test::run (engine, output, settings, 512, 512, 4096);
    for (int c = 0; c < 2; ++c)
    {
        // From the third block onward the output must equal the dry input exactly, so the fade has
        // finished within the first two blocks.
        for (int k = 2 * 512; k < 4096; ++k)
            ASSERT_EQ (output.at (c, k), input.at (c, k)) << "channel " << c << " sample " << k;
        // The meters come from the last block only.
        EXPECT_EQ (meters.gainReductionDb[c], 0.0f);
        EXPECT_EQ (engine.getGain (c), 1.0f);
    }
    // 20 log10 (0.5) is about -6.02 dB, which is the dry peak with no pad left.
    EXPECT_NEAR (meters.outputPeakDb[0], 20.0f * std::log10 (0.5f), 0.01f);
}

TEST (EngineLink, DualMonoCrossfadesFromLinkedToPerChannelDetection)
{
    EngineSettings settings;
    settings.thresholdDb = -30.0f;
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);

    auto loudLeft = Signal::sine (2, 48000, 0.5f, 220.0f, sr);
    // The right channel ends up 20 times, about 26 dB, quieter than the left.
    for (int k = 0; k < loudLeft.numSamples(); ++k)
        loudLeft.at (1, k) *= 0.05f;

    // The first half second runs with the default linked detection.
    test::run (engine, loudLeft, settings, 512, 0, 24000);
    ASSERT_TRUE (engine.isRunningLinked());
    EXPECT_EQ (engine.getGain (0), engine.getGain (1)); // linked: the quiet side is pumped too
    // The quiet side's gain while it is pumped by the loud side.
    const float linkedGain = engine.getGain (1);

    settings.dualMono = 1.0f;
    // A single block after the switch, taken mid-crossfade.
    test::run (engine, loudLeft, settings, 512, 24000, 24512);
    EXPECT_FALSE (engine.isRunningLinked());
    EXPECT_GT (engine.getLinkAmount(), 0.0f); // halfway through the 960-sample crossfade
    EXPECT_LT (engine.getLinkAmount(), 1.0f);

    // The rest of the second, long after the crossfade has ended.
    test::run (engine, loudLeft, settings, 512, 24512, 48000);
    EXPECT_EQ (engine.getLinkAmount(), 0.0f);
    EXPECT_GT (engine.getGain (1), linkedGain); // the quiet channel recovers on its own
    EXPECT_TRUE (test::allFinite (loudLeft));
}

TEST (EngineLink, DualMonoCompressesEachChannelOnItsOwnForAnyBlockSize)
{
    // Per-channel detection runs both channels in one pass; neither may hear the other, and how
    // the host cuts the audio must not matter, to the bit.
    EngineSettings settings;
    settings.dualMono = 1.0f;
    settings.thresholdDb = -28.0f;
    settings.sidechainHpf = 91.0f;
    settings.sidechainLpf = 1.0f;

    // A fresh engine per render; each render is 0.25 s with unrelated signals on the left and on
    // the right.
    auto render = [&] (float leftLevel, float rightLevel, int block)
    {
        CompressorEngine engine;
        engine.prepare (test::stereoSetup(), settings);
        auto s = Signal::sine (2, 12000, leftLevel, 97.0f, sr);
        for (int k = 0; k < s.numSamples(); ++k)
        {
            s.at (0, k) += (k % 1000 < 20) ? 0.2f : 0.0f; // clicks keep attack and release busy
            // The right channel is replaced by a different tone, about 237 Hz at 48 kHz, which
            // alternates every 700 samples between full and 10 % level.
            s.at (1, k) = rightLevel * (float) std::sin (0.031 * k) * ((k / 700) % 2 == 0 ? 1.0f : 0.1f);
        }
        test::run (engine, s, settings, block);
        return s.channels;
    };

    const auto reference = render (0.7f, 0.9f, 512);
    // Block 37 does not divide the length evenly, and 8192 is larger than the 512 given as
    // maximumBlockSize, so the whole render takes two calls.
    for (int block : { 1, 37, 256, 8192 })
        EXPECT_EQ (render (0.7f, 0.9f, block), reference) << block;

    // Another level on one side changes that side's output and leaves the other's alone.
    const auto quieterRight = render (0.7f, 0.05f, 512), quieterLeft = render (0.1f, 0.9f, 512);
    EXPECT_EQ (quieterRight[0], reference[0]);
    EXPECT_NE (quieterRight[1], reference[1]);
    EXPECT_EQ (quieterLeft[1], reference[1]);
    EXPECT_NE (quieterLeft[0], reference[0]);
}

TEST (EngineMono, RunsPerChannelAndMirrorsChannelZeroInTheMeters)
{
    EngineSettings settings;
    settings.thresholdDb = -30.0f;
    CompressorEngine engine;
    // A single channel, so run fills only the first pointer.
    engine.prepare (test::stereoSetup (sr, 512, 1), settings);

    auto signal = Signal::sine (1, 9600, 0.5f, 220.0f, sr);
    const auto meters = test::run (engine, signal, settings);

    EXPECT_FALSE (engine.isRunningLinked());
    // The mono channel is compressed by more than 1 dB.
    EXPECT_LT (meters.gainReductionDb[0], -1.0f);
    // The second meter slot copies channel 0 for a mono engine.
    EXPECT_EQ (meters.gainReductionDb[1], meters.gainReductionDb[0]);
    EXPECT_EQ (meters.outputPeakDb[1], meters.outputPeakDb[0]);
}

struct BurstCase
{
    const char* name;
    float value;
    bool dualMono;
};

class EngineNonFiniteInput : public testing::TestWithParam<BurstCase> {};

TEST_P (EngineNonFiniteInput, NeverLeavesItInTheStateAndOutputStaysFinite)
{
    EngineSettings settings;
    settings.thresholdDb = -30.0f;
    settings.dualMono = GetParam().dualMono ? 1.0f : 0.0f;
    // The saturators and the alternate compressor mode are switched on so the burst also passes
    // through them.
    settings.evenSaturation = 50.0f;
    settings.oddSaturation = 50.0f;
    settings.compressorMode = 1.0f;
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);

    auto signal = Signal::sine (2, 24000, 0.5f, 220.0f, sr);
    // 64 bad samples on the left channel only, in the middle of the signal.
    for (int k = 10000; k < 10064; ++k)
        signal.at (0, k) = GetParam().value;
    test::run (engine, signal, settings);

    EXPECT_TRUE (test::allFinite (signal)) << GetParam().name;
    for (int c = 0; c < 2; ++c)
    {
        EXPECT_TRUE (std::isfinite (engine.getGain (c)));
        EXPECT_TRUE (std::isfinite (engine.getChannelEnvelope (c).getState().envelope));
        EXPECT_TRUE (std::isfinite (engine.getChannelDetector (c).getRms()));
    }
    EXPECT_TRUE (std::isfinite (engine.getLinkedEnvelope().getState().envelope));
    EXPECT_TRUE (std::isfinite (engine.getLinkedDetector().getRms()));
    // The last 4000 samples still carry sound, so the engine has neither muted nor stuck.
    EXPECT_GT (rms (signal, 0, 20000, 24000), 0.01f); // still making sound afterwards
}

INSTANTIATE_TEST_SUITE_P (Bursts, EngineNonFiniteInput, testing::Values (
    BurstCase { "NaN linked", std::nanf (""), false }, BurstCase { "NaN dual mono", std::nanf (""), true },
    BurstCase { "+Inf", INFINITY, false }, BurstCase { "-Inf dual mono", -INFINITY, true },
    BurstCase { "huge", 3.0e38f, false }), brisa::test::CaseName {});

TEST (EngineLimiter, SwitchedOffKeepsLimitingWhileItFadesOutThenRests)
{
    EngineSettings settings;
    // Default settings leave the limiter on; +12 dB on a 0.9 sine pushes into it.
    settings.inputGainDb = 12.0f;
    settings.thresholdDb = 0.0f;
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);

    auto signal = Signal::sine (2, 4800, 0.9f, 220.0f, sr);
    test::run (engine, signal, settings);
    ASSERT_TRUE (engine.getLimiter().isActive());
    ASSERT_LT (engine.getLimiter().getGain (0), 1.0f);

    // Turns the limiter off; the test expects a fade rather than a hard stop.
    settings.limiterMode = 0.0f;
    auto next = Signal::sine (2, 512, 0.9f, 220.0f, sr);
    test::run (engine, next, settings);
    EXPECT_TRUE (engine.getLimiter().isActive()); // still fading out

    auto rest = Signal::sine (2, 2048, 0.9f, 220.0f, sr);
    // Another 2048 samples later the limiter rests and its gain is back at exactly 1.
    test::run (engine, rest, settings);
    EXPECT_FALSE (engine.getLimiter().isActive());
    EXPECT_EQ (engine.getLimiter().getGain (0), 1.0f);
    EXPECT_EQ (engine.getLimiter().getGain (1), 1.0f);
}

TEST (EngineLimiter, FullyOnKeepsTheOutputUnderTheCeiling)
{
    EngineSettings settings;
    // Input, output and saturation are all pushed so that only the limiter can keep the peaks
    // down.
    settings.inputGainDb = 24.0f;
    settings.outputGainDb = 12.0f;
    settings.thresholdDb = 0.0f;
    settings.evenSaturation = 100.0f;
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);
    auto signal = Signal::sine (2, 9600, 1.0f, 100.0f, sr);
    test::run (engine, signal, settings);
    // Checks every left sample against the fixed bound.
    for (int k = 0; k < signal.numSamples(); ++k)
        ASSERT_LE (std::abs (signal.at (0, k)), 0.9996546f);
}

TEST (EngineDrift, AFixedSeedRepeatsARenderBitForBit)
{
    EngineSettings settings;
    settings.evenSaturation = 30.0f;
    // Each render builds and prepares a new engine with the same seed, so any difference between
    // renders would come from hidden state.
    auto render = [&]
    {
        CompressorEngine engine;
        engine.prepare (test::stereoSetup(), settings);
        auto s = Signal::sine (2, 24000, 0.5f, 330.0f, sr);
        test::run (engine, s, settings);
        return s.channels;
    };
    // Vector equality compares every float exactly.
    EXPECT_EQ (render(), render());
}

struct BlockCase
{
    const char* name;
    int channels;
    int block;
};

class EngineBlockSize : public testing::TestWithParam<BlockCase> {};

TEST_P (EngineBlockSize, SteadySettingsGiveTheSameOutputForAnyBlockSize)
{
    // With nothing gliding, how the host cuts the audio must not matter, to the bit: this holds
    // the stages that take two frames at a time to odd lengths and stretch boundaries.
    EngineSettings settings;
    // Several stages are switched on together, so each of them has to be block-size invariant.
    settings.compressorMode = 1.0f;
    settings.ratioIndex = 7.0f;
    settings.evenSaturation = 40.0f;
    settings.oddSaturation = 70.0f;
    settings.mix = 0.8f;
    settings.dev[(size_t) I::v3] = 1.0f;
    settings.thresholdDb = -24.0f;

    const auto c = GetParam();
    auto render = [&] (int block)
    {
        CompressorEngine engine;
        engine.prepare (test::stereoSetup (sr, 512, c.channels), settings);
        auto s = Signal::sine (c.channels, 12000, 0.8f, 97.0f, sr);
        for (int k = 0; k < s.numSamples(); ++k)
            s.at (0, k) += (k % 1000 < 20) ? 0.15f : 0.0f; // clicks keep attack and release busy
        test::run (engine, s, settings, block);
        return s.channels;
    };
    // Compared with a 512-sample render of the same signal.
    EXPECT_EQ (render (c.block), render (512));
}

// Mostly odd sizes, plus 8192 and 513, which exceed the 512 passed as maximumBlockSize.
INSTANTIATE_TEST_SUITE_P (Blocks, EngineBlockSize, testing::Values (
    BlockCase { "stereo1", 2, 1 }, BlockCase { "stereo3", 2, 3 }, BlockCase { "stereo255", 2, 255 },
    BlockCase { "stereo257", 2, 257 }, BlockCase { "stereo8192", 2, 8192 }, BlockCase { "mono7", 1, 7 },
    BlockCase { "mono513", 1, 513 }), test::CaseName {});

TEST (EngineChunks, BeforePrepareOnlyMeasures)
{
    CompressorEngine engine;
    // An unprepared engine reports a maximum chunk length of zero.
    EXPECT_EQ (engine.getMaximumChunkLength(), 0);
    const auto input = Signal::sine (2, 512, 0.25f, 220.0f, sr);
    auto signal = input;
    const auto meters = test::run (engine, signal, EngineSettings {});
    // The audio is returned untouched.
    EXPECT_EQ (signal.channels, input.channels);
    EXPECT_EQ (meters.gainReductionDb[0], 0.0f);
    // The meters still read the input: 20 log10 (0.25) is about -12 dB.
    EXPECT_NEAR (meters.outputPeakDb[0], 20.0f * std::log10 (0.25f), 0.01f);
}

TEST (EngineChunks, EveryStageOnStaysFiniteAndBoundedThroughSettingChanges)
{
    EngineSettings settings;
    settings.compressorMode = 1.0f;
    settings.ratioIndex = 7.0f;
    settings.evenSaturation = 100.0f;
    settings.oddSaturation = 100.0f;
    settings.sidechainHpf = 100.0f;
    settings.sidechainLpf = 1.0f;
    settings.releaseShape = 1.0f;
    settings.dev[(size_t) I::v3] = 1.0f;
    settings.thresholdDb = -40.0f;
    CompressorEngine engine;
    engine.prepare (test::stereoSetup(), settings);

    auto signal = Signal::sine (2, 48000, 0.9f, 110.0f, sr);
    // 100 blocks of 480 samples, each 10 ms at 48 kHz.
    for (int block = 0; block < 48000 / 480; ++block)
    {
        // Steps through values from 0 to 241 in hops of 37.
        settings.sidechainHpf = (float) ((block * 37) % 242);
        // Dual mono flips every 10 blocks, the limiter mode cycles through 0, 1 and 2 every 7
        // blocks, and mix cycles through 0, 0.25, 0.5, 0.75 and 1.
        settings.dualMono = (block / 10) % 2 == 0 ? 0.0f : 1.0f;
        settings.limiterMode = (float) ((block / 7) % 3);
        settings.mix = (float) (block % 5) / 4.0f;
        // Processes just this block's range, so each setting change falls exactly on a block
        // boundary.
        test::run (engine, signal, settings, 480, block * 480, block * 480 + 480);
    }
    EXPECT_TRUE (test::allFinite (signal));
    for (int k = 0; k < signal.numSamples(); ++k)
        ASSERT_LT (std::abs (signal.at (0, k)), 4.0f);
}

struct ResponseCase
{
    const char* name;
    float attackMs, releaseMs;
};

class EngineTiming : public testing::TestWithParam<ResponseCase> {};

TEST_P (EngineTiming, AttackAndReleaseTakeTheSameTimeAtEverySampleRate)
{
    // A level step from far below the threshold to far above it and back: how long the gain
    // takes to cover 1 - 1/e of its way down, and of its way back up, in milliseconds.
    struct Response
    {
        float attackMs, releaseMs;
    };

    auto measure = [] (const ResponseCase& c, float sampleRate)
    {
        auto settings = test::plainSettings();
        settings.attackMs = c.attackMs;
        settings.releaseMs = c.releaseMs;
        settings.thresholdDb = -30.0f;
        CompressorEngine engine;
        // A maximum block size of 1, since the loop below sends one frame per call to read the
        // gain at every sample.
        engine.prepare (test::stereoSetup (sampleRate, 1), settings);

        // Loud from 0.1 s to 0.6 s, then quiet until 3.6 s; at 48 kHz that is samples 4800, 28800
        // and 172800.
        const int loudFrom = (int) (0.1f * sampleRate), quietFrom = (int) (0.6f * sampleRate), end = (int) (3.6f * sampleRate);
        std::vector<float> gainDb ((size_t) end);
        for (int k = 0; k < end; ++k)
        {
            // 0.5 against 0.003 on both channels, far above and far below the -30 dB threshold.
            float frame[2] { k >= loudFrom && k < quietFrom ? 0.5f : 0.003f, 0.0f };
            frame[1] = frame[0];
            float* channels[2] { frame, frame + 1 };
            engine.process (channels, 2, 1, settings);
            gainDb[(size_t) k] = 20.0f * std::log10 (engine.getGain (0));
        }

        // Time in milliseconds from `from` until the gain first meets the condition, or until the
        // end if it never does.
        auto firstFrom = [&] (int from, auto reached)
        {
            int k = from;
            while (k < end && ! reached (gainDb[(size_t) k]))
                ++k;
            return 1000.0f * (float) (k - from) / sampleRate;
        };
        // The reduction at the last loud sample serves as the full reduction.
        const float fullReduction = gainDb[(size_t) quietFrom - 1];
        EXPECT_LT (fullReduction, -6.0f) << "the loud part is compressed";
        // For example, with a full reduction of -10 dB the attack ends at -6.32 dB and the release
        // at -3.68 dB.
        return Response { firstFrom (loudFrom, [&] (float db) { return db <= (1.0f - std::exp (-1.0f)) * fullReduction; }),
                          firstFrom (quietFrom, [&] (float db) { return db >= std::exp (-1.0f) * fullReduction; }) };
    };

    // The release's bounce and its stages' first steps act per sample, so release times move by
    // a few percent between rates (up to about 4 % at 20 ms); a time computed for the wrong rate
    // would be off by half or double.
    const auto reference = measure (GetParam(), 48000.0f);
    for (float sampleRate : test::timingRates)
    {
        const auto response = measure (GetParam(), sampleRate);
        const float sampleMs = 1000.0f / sampleRate;
        // The attack may differ from the 48 kHz reference by 2 % plus two sample periods; the
        // release may differ by 5 % plus two sample periods, so a 20 ms release at 44.1 kHz gets
        // about 1.05 ms.
        EXPECT_NEAR (response.attackMs, reference.attackMs, 0.02f * reference.attackMs + 2.0f * sampleMs) << sampleRate;
        EXPECT_NEAR (response.releaseMs, reference.releaseMs, 0.05f * reference.releaseMs + 2.0f * sampleMs) << sampleRate;
    }
}

// Covers the defaults, a fast pair and a slow pair, in milliseconds.
INSTANTIATE_TEST_SUITE_P (Settings, EngineTiming, testing::Values (
    ResponseCase { "defaults", 25.0f, 100.0f }, ResponseCase { "fast", 1.0f, 20.0f }, ResponseCase { "slow", 50.0f, 1000.0f }), test::CaseName {});
