/*
 * Checks that each host parameter reaches exactly one engine setting, and that Mix blends the dry
 * and compressed audio. The first test is driven by a hand-written table of parameter id, test
 * value and member pointer into EngineSettings. For each row it sets the parameter on a fresh
 * processor and reads the settings back through EngineSettingsReader, then checks that only the
 * row's own member moved. The second test renders one second of a loud stereo sine at Mix 0, 1 and
 * 0.5, with a fixed drift seed, and compares the renders sample by sample with the input.
 */
#include <gtest/gtest.h>

#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "plugin/EngineSettingsReader.h"
#include "support/ProcessorHelpers.h"

#include <algorithm>
#include <cmath>

using namespace testing_helpers;
using Settings = brisa::EngineSettings;

namespace
{
// One row of the wiring table.
struct Wire
{
    // Parameter id as passed to setNatural, which must match an entry of ParamIDs::hostOrder.
    const char* id;
    float value; // natural value, away from the parameter's default
    // Member of EngineSettings the parameter must drive, read back through `.*`.
    float Settings::* setting;
};

// Which engine setting each host parameter drives, written out independently of the
// processor's own table: two of its rows swapped would send a control to the wrong stage.
const Wire wires[] = {
    { "Bypass", 1.0f, &Settings::bypass },
    { "inputGain", 7.5f, &Settings::inputGainDb },
    { "outputGain", -4.5f, &Settings::outputGainDb },
    { "Attack", 3.25f, &Settings::attackMs },
    { "Release", 640.0f, &Settings::releaseMs },
    { "ratio", 5.0f, &Settings::ratioIndex },
    { "threshold", -27.5f, &Settings::thresholdDb },
    { "SafeLimiterMode", 2.0f, &Settings::limiterMode },
    { "kneeType", 0.0f, &Settings::kneeType },
    { "DualMono", 1.0f, &Settings::dualMono },
    { "ReleaseShape", 0.375f, &Settings::releaseShape },
    { "MOD", 1.0f, &Settings::compressorMode },
    { "HPF_SC", 91.0f, &Settings::sidechainHpf },
    { "LPF_SC", 1.0f, &Settings::sidechainLpf },
    { "Mix", 0.625f, &Settings::mix },
    { "EvenSaturation", 42.0f, &Settings::evenSaturation },
    { "OddSaturation", 58.0f, &Settings::oddSaturation },
    { "TRAFO1", 0.0f, &Settings::trafo1 },
    { "TRAFO2", 0.0f, &Settings::trafo2 },
};

// Builds a fresh EngineSettings from the processor's current parameter tree and dev values, so
// each call reflects every setNatural made before it.
Settings readSettings (BrisaAudioProcessor& p)
{
    Settings settings;
    EngineSettingsReader (p.getValueTreeState(), p.getDevValues()).read (settings);
    return settings;
}

// Writes a 220 Hz sine of amplitude 0.8 at 48 kHz into every channel. The phase uses the absolute
// sample index start + k, so consecutive blocks join without a jump, and channel c is offset by c
// radians so the channels differ.
void fillLoudSine (juce::AudioBuffer<float>& buffer, int start)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int k = 0; k < buffer.getNumSamples(); ++k)
            buffer.setSample (c, k, 0.8f * (float) std::sin (6.283185307179586 * 220.0 * (start + k) / 48000.0 + c));
}

// Root mean square over all channels for samples [from, to); it needs to > from, since the divisor
// is (to - from) times the channel count.
float rms (const juce::AudioBuffer<float>& buffer, int from, int to)
{
    double sum = 0.0;
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int k = from; k < to; ++k)
            sum += (double) buffer.getSample (c, k) * buffer.getSample (c, k);
    return (float) std::sqrt (sum / ((to - from) * buffer.getNumChannels()));
}

/** One second of a loud sine through a processor at the given Mix, 30 dB over the threshold. */
juce::AudioBuffer<float> renderAtMix (float mix)
{
    // The fixed drift seed makes every render deterministic, which lets the Mix 0.5 render be
    // compared with the average of two other renders.
    BrisaAudioProcessor p;
    p.setFixedDriftSeed (11);
    setNatural (p, "threshold", -30.0f);
    setNatural (p, "Mix", mix);
    // 480 samples is 10 ms at 48 kHz, so the loop below runs 100 blocks to fill 48000 samples.
    p.prepareToPlay (48000.0, 480);

    juce::AudioBuffer<float> all (2, 48000);
    juce::MidiBuffer midi;
    for (int start = 0; start < all.getNumSamples(); start += 480)
    {
        // The block aliases the channel pointers of `all` at offset `start`, so processBlock
        // writes its output in place into the one-second buffer.
        juce::AudioBuffer<float> block (all.getArrayOfWritePointers(), 2, start, 480);
        fillLoudSine (block, start);
        p.processBlock (block, midi);
    }
    return all;
}
} // namespace

TEST (ParameterWiring, EachHostParameterDrivesItsOwnEngineSettingAndNoOther)
{
    // Every host parameter must have a row; otherwise a parameter with no wiring check would pass
    // unnoticed.
    for (const char* id : ParamIDs::hostOrder)
        ASSERT_TRUE (std::any_of (std::begin (wires), std::end (wires), [id] (const Wire& w) { return juce::String (w.id) == id; }))
            << id << " has no row";

    for (const auto& wire : wires)
    {
        SCOPED_TRACE (wire.id);
        BrisaAudioProcessor p;
        const auto before = readSettings (p);
        // If the test value equalled the default, a missing connection would still read back the
        // expected value.
        ASSERT_NE (before.*(wire.setting), wire.value) << "the case must move the setting";

        setNatural (p, wire.id, wire.value);
        const auto after = readSettings (p);

        for (const auto& other : wires)
        {
            // The row under test is recognised by address, so for that row the expected value is
            // the new one and every other member must keep its pre-change value within 1e-4.
            const float expected = &other == &wire ? wire.value : before.*(other.setting);
            EXPECT_NEAR (after.*(other.setting), expected, 1.0e-4f) << "setting of " << other.id;
        }
    }
}

TEST (ParameterWiring, MixZeroIsTheDryInputBitForBitAndOneTheCompressedSignal)
{
    juce::AudioBuffer<float> input (2, 48000);
    fillLoudSine (input, 0);

    // At Mix 0 the output must equal the input exactly, with no tolerance, so the dry path cannot
    // pass through any processing that alters a bit.
    const auto dry = renderAtMix (0.0f);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < input.getNumSamples(); ++k)
            ASSERT_EQ (dry.getSample (c, k), input.getSample (c, k)) << "channel " << c << " sample " << k;

    // Fully wet, the loud sine comes out well below the input...
    const auto wet = renderAtMix (1.0f);
    // Only the second half (samples 24000 to 48000) is measured, which leaves out the attack's
    // settling time; the ratio of RMS values is converted to dB.
    const float reductionDb = 20.0f * std::log10 (rms (wet, 24000, 48000) / rms (input, 24000, 48000));
    EXPECT_LT (reductionDb, -12.0f);

    // ...and it is the signal the Mix control blends with the dry one: halfway is the average.
    const auto half = renderAtMix (0.5f);
    // Each sample at Mix 0.5 must be within 1e-6 of the mean of the wet render and the input,
    // which holds only if the blend is linear and the wet path is identical across renders.
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < input.getNumSamples(); ++k)
            ASSERT_NEAR (half.getSample (c, k), 0.5f * (wet.getSample (c, k) + input.getSample (c, k)), 1.0e-6f)
                << "channel " << c << " sample " << k;
}
