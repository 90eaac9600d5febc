/*
 * Drives the whole plug-in processor through prepareToPlay and processBlock. The tests check block
 * splitting and metering, the behaviour before preparation, robustness across rates, block sizes
 * and channel layouts, and the handling of non-finite parameters. They also check that a fixed
 * drift seed makes renders repeatable, and that the settings reader turns parameter values into
 * EngineSettings. Tests write parameter values straight into the value tree state's raw atomics
 * and set developer values by name, then render sine blocks and inspect the buffer and the meter
 * getters.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"

#include <cmath>

namespace
{
// Writes a 220 Hz sine on every channel. start continues the phase from an earlier block, so
// consecutive buffers join without a jump.
void fillSine (juce::AudioBuffer<float>& buffer, float amplitude, double sr, int start = 0)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (c, k, amplitude * (float) std::sin (6.283185307179586 * 220.0 * (start + k) / sr));
}

bool isFiniteAndNormal (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int k = 0; k < buffer.getNumSamples(); ++k)
        {
            const float v = buffer.getSample (c, k);
            // Rejects NaN, infinities and subnormals: any nonzero value smaller in magnitude than
            // the smallest normal float fails, while exact zero passes.
            if (! std::isfinite (v) || (v != 0.0f && std::abs (v) < std::numeric_limits<float>::min()))
                return false;
        }
    return true;
}

void setRaw (BrisaAudioProcessor& p, const char* id, float value)
{
    // Stores directly into the atomic raw value, so NaN and infinities can be placed where the
    // engine reads them.
    p.getValueTreeState().getRawParameterValue (id)->store (value);
}
} // namespace

TEST (ProcessorEngine, SplitsALongBlockIntoChunksAndUpdatesTheMetersPerChunk)
{
    BrisaAudioProcessor p;
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 10000);
    fillSine (buffer, 0.5f, 48000.0);
    juce::MidiBuffer midi;

    const int before = p.getMeterUpdateCount();
    p.processBlock (buffer, midi);
    // 10000 samples with 512 prepared are processed as 8192 and then 1808, with one meter update
    // for each. A 0.5 sine peaks near -6 dB, so the -20 dB bound shows the audio still comes
    // through.
    EXPECT_EQ (p.getMeterUpdateCount(), before + 2); // 8192 + 1808
    EXPECT_TRUE (isFiniteAndNormal (buffer));
    EXPECT_GT (p.getOutputPeakDb (0), -20.0f);
}

TEST (ProcessorEngine, BeforePrepareOnlyMeasuresAndPassesAudio)
{
    BrisaAudioProcessor p;
    juce::AudioBuffer<float> buffer (2, 256);
    fillSine (buffer, 0.25f, 48000.0);
    juce::AudioBuffer<float> original (buffer);
    juce::MidiBuffer midi;

    p.processBlock (buffer, midi);
    // Before preparation, one block still updates the meters once, reports no reduction and leaves
    // the samples bitwise untouched. The 0.25 peak reads 20 log10 0.25 ≈ -12.04 dB.
    EXPECT_EQ (p.getMeterUpdateCount(), 1);
    EXPECT_EQ (p.getGainReductionDb (0), 0.0f);
    EXPECT_NEAR (p.getOutputPeakDb (1), 20.0f * std::log10 (0.25f), 0.05f);
    for (int k = 0; k < 256; ++k)
        ASSERT_EQ (buffer.getSample (0, k), original.getSample (0, k));
}

struct RunCase
{
    const char* name;
    double sampleRate;
    int preparedBlock;
    int hostBlock;
    bool mono;
};

class ProcessorRobustness : public testing::TestWithParam<RunCase> {};

TEST_P (ProcessorRobustness, OutputStaysFiniteForAnyRateBlockSizeAndLayout)
{
    const auto& c = GetParam();
    BrisaAudioProcessor p;
    if (c.mono)
    {
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (juce::AudioChannelSet::mono());
        layout.outputBuses.add (juce::AudioChannelSet::mono());
        ASSERT_TRUE (p.setBusesLayout (layout));
    }
    const int channels = c.mono ? 1 : 2;

    // Prepared twice without a release in between, the second time at another rate.
    p.prepareToPlay (c.sampleRate == 48000.0 ? 96000.0 : 48000.0, 64);
    p.prepareToPlay (c.sampleRate, c.preparedBlock);

    juce::MidiBuffer midi;
    int processed = 0;
    for (int block = 0; processed < (int) c.sampleRate / 2; ++block)
    {
        // Multiplying by 7919 and wrapping scatters block sizes over 1 to hostBlock. hostBlock is
        // twice the prepared block in every case, so blocks larger than prepared do arrive.
        const int n = 1 + (block * 7919) % c.hostBlock;
        juce::AudioBuffer<float> buffer (channels, n);
        // Six loud blocks at 0.9 are followed by two silent ones, and the pattern repeats. The
        // processor therefore keeps moving between loud input and silence for half a second.
        fillSine (buffer, block % 8 < 6 ? 0.9f : 0.0f, c.sampleRate, processed); // loud, then silence
        p.processBlock (buffer, midi);
        ASSERT_TRUE (isFiniteAndNormal (buffer)) << "block " << block;
        processed += n;
    }
    // Gain reduction is reported as a non-positive dB value and must not fall below -80 dB.
    EXPECT_LE (p.getGainReductionDb (0), 0.0f);
    EXPECT_GE (p.getGainReductionDb (1), -80.0f);
}

INSTANTIATE_TEST_SUITE_P (Hosts, ProcessorRobustness, testing::Values (
    RunCase { "44.1 kHz stereo", 44100.0, 512, 1024, false }, RunCase { "48 kHz stereo", 48000.0, 64, 128, false },
    RunCase { "96 kHz stereo, blocks of 1 and 2", 96000.0, 1, 2, false },
    RunCase { "48 kHz mono", 48000.0, 256, 512, true }, RunCase { "44.1 kHz mono, large blocks", 44100.0, 2048, 4096, true }), brisa::test::CaseName {});

TEST (ProcessorEngine, NonFiniteParameterValuesFallBackToDefaults)
{
    BrisaAudioProcessor p;
    p.prepareToPlay (48000.0, 512);
    // Every host parameter in hostOrder is set to NaN, and two developer values are set to
    // infinity and NaN.
    for (const char* id : ParamIDs::hostOrder)
        setRaw (p, id, std::nanf (""));
    p.setDevValue ("DevConcavity", INFINITY);
    p.setDevValue ("DevReleaseHangMs", std::nanf (""));

    juce::MidiBuffer midi;
    for (int block = 0; block < 50; ++block)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        fillSine (buffer, 0.8f, 48000.0, block * 512);
        p.processBlock (buffer, midi);
        ASSERT_TRUE (isFiniteAndNormal (buffer)) << "block " << block;
    }
    EXPECT_LT (p.getGainReductionDb (0), -1.0f); // the default -10 dB threshold at work
}

TEST (ProcessorEngine, AFixedDriftSeedMakesRendersRepeatable)
{
    auto render = [] (BrisaAudioProcessor& p)
    {
        p.prepareToPlay (48000.0, 512);
        juce::AudioBuffer<float> buffer (2, 24000);
        fillSine (buffer, 0.01f, 48000.0);
        juce::MidiBuffer midi;
        p.processBlock (buffer, midi);
        return buffer;
    };

    BrisaAudioProcessor a, b;
    a.setFixedDriftSeed (42);
    b.setFixedDriftSeed (42);
    const auto first = render (a);
    const auto second = render (b);
    // Rendering a again re-prepares it, which must restart the drift from the same seed, so its
    // right channel matches the first render.
    const auto again = render (a); // re-prepared: the same seed again
    for (int k = 0; k < 24000; ++k)
    {
        ASSERT_EQ (first.getSample (0, k), second.getSample (0, k));
        ASSERT_EQ (first.getSample (1, k), again.getSample (1, k));
    }

    // A different seed must change at least one left-channel sample of the same render.
    b.setFixedDriftSeed (43);
    const auto other = render (b);
    bool differs = false;
    for (int k = 0; k < 24000 && ! differs; ++k)
        differs = other.getSample (0, k) != first.getSample (0, k);
    EXPECT_TRUE (differs);
}

TEST (EngineSettingsReader, PassesValuesThroughAndReplacesNonFiniteOnesByDefaults)
{
    BrisaAudioProcessor p;
    // The reader holds p's value tree state and developer values, so values set after it is built
    // are seen by read.
    EngineSettingsReader reader (p.getValueTreeState(), p.getDevValues());

    setRaw (p, ParamIDs::threshold, -33.0f);
    setRaw (p, ParamIDs::ratio, 5.0f);
    setRaw (p, ParamIDs::mix, std::nanf (""));
    setRaw (p, ParamIDs::inputGain, INFINITY);
    p.setDevValue ("DevKneeWidth", 12.0f);
    p.setDevValue ("DevTailWeight", -INFINITY);

    brisa::EngineSettings settings;
    // Preset to 0 so the check below shows that read overwrote it with -33.
    settings.thresholdDb = 0.0f;
    reader.read (settings);

    EXPECT_EQ (settings.thresholdDb, -33.0f);
    EXPECT_EQ (settings.ratioIndex, 5.0f);
    // NaN mix becomes 1, infinite input gain becomes 0 dB and -inf tail weight becomes 1.2, the
    // defaults. Finite values, such as the 12 dB knee width, pass through unchanged.
    EXPECT_EQ (settings.mix, 1.0f);
    EXPECT_EQ (settings.inputGainDb, 0.0f);
    EXPECT_EQ (settings[DevTuningValues::kneeWidth], 12.0f);
    EXPECT_EQ (settings[DevTuningValues::tailWeight], 1.2f);
}
