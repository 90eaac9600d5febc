#include <gtest/gtest.h>

#include "host/HostedPlugin.h"

#include <atomic>
#include <random>
#include <thread>

namespace
{
class HostedProcessing : public ::testing::TestWithParam<HostedFormat>
{
protected:
    // Runs `total` samples through the plug-in in blocks of the given sizes, in turn.
    static bool runClean (juce::AudioPluginInstance& plugin, double sampleRate, std::initializer_list<int> blockSizes,
                          int total)
    {
        juce::AudioBuffer<float> buffer (2, 2048);
        juce::MidiBuffer midi;
        juce::int64 position = 0;
        bool clean = true;

        while (position < total)
            for (int size : blockSizes)
            {
                juce::AudioBuffer<float> block (buffer.getArrayOfWritePointers(), 2, size);
                fillWithDrumLikeSignal (block, sampleRate, position);
                plugin.processBlock (block, midi);
                clean = clean && isCleanAudio (block);
                position += size;
            }

        return clean;
    }
};
} // namespace

TEST_P (HostedProcessing, SampleRatesAndBlockSizesFromOneToTwiceThePreparedSize)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);

    // A VST3 host must never exceed the maximum block size it announced (the format's buffers
    // are sized for it), so the VST3 is prepared for the largest block; an LV2 run may be of
    // any length, so it also gets blocks of twice the prepared size.
    const int prepared = GetParam() == HostedFormat::vst3 ? 1024 : 512;

    for (double rate : { 44100.0, 48000.0, 96000.0 })
    {
        // Re-prepared at a new rate without releaseResources in between, as some hosts do.
        plugin->prepareToPlay (rate, prepared);
        EXPECT_TRUE (runClean (*plugin, rate, { 512, 1, 17, 1024, 333, 64 }, (int) rate)) << rate;
    }
    plugin->releaseResources();
}

TEST_P (HostedProcessing, ParametersAutomatedFromAnotherThreadWhileAudioRuns)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };
    std::thread automation ([&]
    {
        std::mt19937 random (42);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        auto& params = plugin->getParameters();
        while (running)
        {
            auto* p = params[(int) (random() % (unsigned) params.size())];
            p->setValue (unit (random));
            std::this_thread::yield();
        }
    });

    const bool clean = runClean (*plugin, 48000.0, { 256, 128, 7 }, 48000 * 2);
    running = false;
    automation.join();
    EXPECT_TRUE (clean);
}

TEST_P (HostedProcessing, ExtremeParameterValuesKeepTheOutputClean)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    for (float value : { 0.0f, 1.0f })
    {
        for (auto* p : plugin->getParameters())
            p->setValue (value);
        EXPECT_TRUE (runClean (*plugin, 48000.0, { 512 }, 24000)) << value;
    }
}

namespace
{
/** A steady 1 kHz sine through the plug-in for one second: the output's level relative to the
    input's over the second half, in dB. With `input` and `output` given, they receive that half. */
float levelChangeDb (juce::AudioPluginInstance& plugin, float amplitude, juce::AudioBuffer<float>* input = nullptr,
                     juce::AudioBuffer<float>* output = nullptr)
{
    constexpr int rate = 48000, blockSize = 480, measureFrom = rate / 2;
    juce::AudioBuffer<float> in (2, rate), out (2, rate);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < rate; ++k)
            in.setSample (c, k, amplitude * (float) std::sin (2.0 * juce::MathConstants<double>::pi * 1000.0 * k / rate));
    out.makeCopyOf (in);

    juce::MidiBuffer midi;
    for (int start = 0; start < rate; start += blockSize)
    {
        juce::AudioBuffer<float> block (out.getArrayOfWritePointers(), 2, start, blockSize);
        plugin.processBlock (block, midi);
    }

    if (input != nullptr && output != nullptr)
    {
        input->makeCopyOf (juce::AudioBuffer<float> (in.getArrayOfWritePointers(), 2, measureFrom, rate - measureFrom));
        output->makeCopyOf (juce::AudioBuffer<float> (out.getArrayOfWritePointers(), 2, measureFrom, rate - measureFrom));
    }
    return juce::Decibels::gainToDecibels (out.getRMSLevel (0, measureFrom, rate - measureFrom)
                                           / in.getRMSLevel (0, measureFrom, rate - measureFrom));
}
} // namespace

// What a user hears from the built plug-in: a loud signal compressed at the defaults, the
// input as it came under the plug-in's own Bypass, and a control that changes the sound.
TEST_P (HostedProcessing, CompressesAtTheDefaultsPassesTheInputUnderBypassAndAnswersTheThreshold)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    // Far below the default threshold (-10 dB) the level passes at its resting gain; near full
    // scale the default 4:1 ratio takes about 3.5 dB off on top of it.
    const float quiet = levelChangeDb (*plugin, 0.003f);
    const float loud = levelChangeDb (*plugin, 0.9f);
    EXPECT_LT (loud, quiet - 2.5f) << "quiet " << quiet << " dB, loud " << loud << " dB";

    // Bypassed, the plug-in gives back its input untouched once its fade is over.
    parameterNamed (*plugin, "Bypass").setValueNotifyingHost (1.0f);
    juce::AudioBuffer<float> input, output;
    levelChangeDb (*plugin, 0.9f, &input, &output);
    for (int c = 0; c < 2; ++c)
        for (int k = 0; k < input.getNumSamples(); ++k)
            ASSERT_EQ (output.getSample (c, k), input.getSample (c, k)) << "channel " << c << " sample " << k;

    // A lower threshold is heard as more gain reduction.
    parameterNamed (*plugin, "Bypass").setValueNotifyingHost (0.0f);
    setFromText (parameterNamed (*plugin, "Threshold"), "-40");
    const float deeper = levelChangeDb (*plugin, 0.9f);
    EXPECT_LT (deeper, loud - 10.0f) << "threshold -10 dB: " << loud << " dB, -40 dB: " << deeper << " dB";
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedProcessing, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
