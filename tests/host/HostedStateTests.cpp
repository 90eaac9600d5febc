#include <gtest/gtest.h>

#include "host/HostedPlugin.h"
#include "support/MessageLoop.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <map>
#include <random>
#include <thread>

namespace
{
class HostedState : public ::testing::TestWithParam<HostedFormat>
{
};

/** The plug-in's own parameters by name, with their normalised values (the host bypass aside). */
std::map<juce::String, float> valuesOf (juce::AudioPluginInstance& plugin)
{
    std::map<juce::String, float> values;
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter())
            values[parameter->getName (64)] = parameter->getValue();
    return values;
}

bool sameValues (const std::map<juce::String, float>& a, const std::map<juce::String, float>& b)
{
    return a.size() == b.size()
        && std::all_of (a.begin(), a.end(), [&b] (const auto& entry)
                        { return b.count (entry.first) != 0 && std::abs (entry.second - b.at (entry.first)) <= 1e-6f; });
}

// Runs a block of silence: parameter changes made through a hosted plug-in reach the plug-in
// side with the audio.
void processSilence (juce::AudioPluginInstance& plugin)
{
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
}

/** Runs audio and the message loop until the host sees these values on the plug-in (how soon
    depends on the format), then compares them one by one. */
void expectValuesReach (juce::AudioPluginInstance& plugin, const std::map<juce::String, float>& expected)
{
    testing_helpers::pumpUntil ([&]
    {
        processSilence (plugin);
        return sameValues (valuesOf (plugin), expected);
    });

    const auto values = valuesOf (plugin);
    ASSERT_EQ (values.size(), 19u);
    ASSERT_EQ (values.size(), expected.size());
    for (const auto& [name, value] : values)
        EXPECT_NEAR (value, expected.at (name), 1e-6f) << name;
}
} // namespace

TEST_P (HostedState, SavedStateRestoresValuesAndSlotsIntoAnotherInstance)
{
    auto first = loadBrisa (GetParam());
    ASSERT_NE (first, nullptr);
    first->prepareToPlay (48000.0, 512);

    setFromText (parameterNamed (*first, "Threshold"), "-35");
    setFromText (parameterNamed (*first, "Ratio"), "SMASH");
    setFromText (parameterNamed (*first, "Mix"), "0.25");
    parameterNamed (*first, "Bypass").setValueNotifyingHost (1.0f);
    processSilence (*first);

    juce::MemoryBlock saved;
    first->getStateInformation (saved);
    ASSERT_GT (saved.getSize(), 0u);

    auto second = loadBrisa (GetParam());
    ASSERT_NE (second, nullptr);
    second->prepareToPlay (48000.0, 512);
    second->setStateInformation (saved.getData(), (int) saved.getSize());
    expectValuesReach (*second, valuesOf (*first));
    for (auto [name, text] : { std::pair { "Threshold", "-35" }, { "Ratio", "SMASH" }, { "Mix", "0.25" } })
    {
        auto& parameter = parameterNamed (*second, name);
        EXPECT_NEAR (parameter.getValue(), parameter.getValueForText (text), 1e-6f) << name;
    }
    EXPECT_EQ (parameterNamed (*second, "Bypass").getValue(), 1.0f);

    // The second instance now holds the same session, slots and baselines included.
    juce::MemoryBlock again;
    second->getStateInformation (again);
    juce::MemoryBlock firstAgain;
    first->getStateInformation (firstAgain);
    EXPECT_EQ (again, firstAgain);
}

TEST_P (HostedState, DamagedStateBlocksChangeNothing)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    setFromText (parameterNamed (*plugin, "Input"), "12");
    processSilence (*plugin);
    const auto before = valuesOf (*plugin);

    juce::MemoryBlock valid;
    plugin->getStateInformation (valid);

    std::mt19937 random (7);
    for (int i = 0; i < 30; ++i)
    {
        juce::MemoryBlock damaged (valid);
        if (i % 3 == 0)
            damaged.setSize ((size_t) (random() % valid.getSize()));
        for (int flips = 0; flips < 8 && damaged.getSize() > 0; ++flips)
            damaged[(size_t) (random() % damaged.getSize())] = (char) random();

        plugin->setStateInformation (damaged.getData(), (int) damaged.getSize());
    }

    // Whatever the damaged blocks did, the instance still restores a good session.
    plugin->setStateInformation (valid.getData(), (int) valid.getSize());
    expectValuesReach (*plugin, before);

    juce::AudioBuffer<float> buffer (2, 512);
    fillWithDrumLikeSignal (buffer, 48000.0, 0);
    juce::MidiBuffer midi;
    plugin->processBlock (buffer, midi);
    EXPECT_TRUE (isCleanAudio (buffer));
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedState, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });

TEST (HostedVst3Editor, StateSetFromABackgroundThreadWhileTheEditorOpens)
{
    auto plugin = loadBrisa (HostedFormat::vst3);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    juce::MemoryBlock state;
    plugin->getStateInformation (state);

    std::atomic<bool> running { true }, finished { false };
    std::thread restorer ([&]
    {
        while (running)
            plugin->setStateInformation (state.getData(), (int) state.getSize());
        finished = true;
    });

    for (int round = 0; round < 5; ++round)
    {
        // Creating the host's view makes the plug-in build its own editor.
        std::unique_ptr<juce::AudioProcessorEditor> editor (plugin->createEditorIfNeeded());
        ASSERT_NE (editor, nullptr);
        EXPECT_GT (editor->getWidth(), 0);
        juce::MessageManager::getInstance()->runDispatchLoopUntil (60);
        plugin->editorBeingDeleted (editor.get());
        editor.reset();
    }

    // JUCE's VST3 hosting restores under the message-manager lock, so keep the message loop
    // running until the restoring thread has let go.
    running = false;
    while (! finished)
        juce::MessageManager::getInstance()->runDispatchLoopUntil (10);
    restorer.join();
}
