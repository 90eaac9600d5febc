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

INSTANTIATE_TEST_SUITE_P (Formats, HostedProcessing, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
