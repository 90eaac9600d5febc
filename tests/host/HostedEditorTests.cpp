#include <gtest/gtest.h>

#include "editor/kit/look/EditorLayout.h"
#include "host/HostedPlugin.h"
#include "support/EditorHosting.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace testing_helpers;

namespace
{
class HostedEditor : public ::testing::TestWithParam<HostedFormat>
{
};

/** A host's audio thread: processes the drum-like signal through the plug-in for as long as
    it lives, and remembers whether every block came out clean. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p), worker ([this] { run(); }) {}

    ~AudioThread()
    {
        running = false;
        worker.join();
    }

    int getBlocks() const noexcept { return blocks.load(); }
    bool allClean() const noexcept { return clean.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        while (running)
        {
            fillWithDrumLikeSignal (buffer, 48000.0, (juce::int64) blocks.load() * buffer.getNumSamples());
            plugin.processBlock (buffer, midi);
            if (! isCleanAudio (buffer))
                clean = false;
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true }, clean { true };
    std::atomic<int> blocks { 0 };
    std::thread worker;
};
} // namespace

// The built plug-in's own editor, as a host shows it: opened in a window on the desktop while
// the audio thread runs, following a session restored while it is open, and closed again,
// after which the instance goes on processing.
TEST_P (HostedEditor, OpensInAWindowWhileAudioRunsFollowsARestoreAndCloses)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    ASSERT_TRUE (plugin->hasEditor());

    auto& threshold = parameterNamed (*plugin, "Threshold");
    threshold.setValueNotifyingHost (0.3f);
    {
        const AudioThread audio (*plugin);
        ASSERT_TRUE (pumpUntil ([&] { return audio.getBlocks() > 2; })) << "the change travels with the audio";
    }
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    threshold.setValueNotifyingHost (0.9f);

    {
        const AudioThread audio (*plugin);
        OpenEditor editor (*plugin, EditorPlacement::windowContent);
        ASSERT_NE (editor.get(), nullptr);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());
        // The host's view takes the size of the plug-in's own editor.
        EXPECT_EQ (editor->getWidth(), EditorLayout::width);
        EXPECT_EQ (editor->getHeight(), EditorLayout::height);
        // Shown, and the threshold of 0.9 set before has travelled with the audio.
        EXPECT_TRUE (pumpUntil ([&] { return editor->isShowing() && audio.getBlocks() > 2; }));

        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_TRUE (pumpUntil ([&] { return std::abs (threshold.getValue() - 0.3f) <= 1e-6f; })) << threshold.getValue();

        editor.close();
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
        const int blocksWhenClosed = audio.getBlocks();
        EXPECT_TRUE (pumpUntil ([&] { return audio.getBlocks() > blocksWhenClosed; })) << "audio goes on after the editor";
        EXPECT_TRUE (audio.allClean());
    }

    juce::MemoryBlock after;
    plugin->getStateInformation (after);
    EXPECT_EQ (after, saved);
    EXPECT_TRUE (isCleanAudio (processOneDrumBlock (*plugin, 2, 48000.0, 512)));
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditor, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
