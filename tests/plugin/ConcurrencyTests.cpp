#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "plugin/TrackedParameters.h"
#include "support/ProcessorHelpers.h"

#include <atomic>
#include <random>
#include <thread>

using namespace testing_helpers;

// One processor used the way a host and the editor use it at once: audio on one thread,
// automation on another, session saves and restores on a third, and slot switching and
// copying on the message thread. Run under ThreadSanitizer (scripts/tsan.sh) it must report
// no data race; in every build it must end with a consistent, restorable session.
TEST (ProcessorConcurrency, AudioAutomationStateAndSlotsAtOnce)
{
    BrisaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);

    std::atomic<bool> running { true };

    std::thread audio ([&]
    {
        juce::AudioBuffer<float> buffer (2, 256);
        juce::MidiBuffer midi;
        float phase = 0.0f;
        while (running)
        {
            for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05f)
                for (int c = 0; c < 2; ++c)
                    buffer.setSample (c, i, 0.7f * std::sin (phase));
            processor.processBlock (buffer, midi);
        }
    });

    std::thread automation ([&]
    {
        std::mt19937 random (3);
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        while (running)
        {
            auto& p = param (processor, TrackedParameters::ids[random() % TrackedParameters::count]);
            p.beginChangeGesture();
            p.setValueNotifyingHost (unit (random));
            p.endChangeGesture();
            std::this_thread::yield();
        }
    });

    std::atomic<int> restores { 0 };
    std::thread sessions ([&]
    {
        while (running)
        {
            juce::MemoryBlock block;
            processor.getStateInformation (block);
            processor.setStateInformation (block.getData(), (int) block.getSize());
            ++restores;
        }
    });

    auto& slots = processor.getSlots();
    const auto end = juce::Time::getMillisecondCounter() + 1500;
    for (int round = 0; juce::Time::getMillisecondCounter() < end; ++round)
    {
        if (round % 2 == 0)
            slots.switchToB();
        else
            slots.switchToA();

        slots.copySlot (round % 2, 1 - round % 2);
        slots.setPresetKey (round % 2, "User/Round " + juce::String (round));
        juce::MessageManager::getInstance()->runDispatchLoopUntil (2);
    }

    running = false;
    audio.join();
    automation.join();
    sessions.join();
    EXPECT_GT (restores.load(), 0);

    // Nothing was lost: both slots hold parameter trees and a save restores exactly.
    for (int s = 0; s < 2; ++s)
    {
        juce::MemoryBlock slotState;
        EXPECT_TRUE (slots.getSlotState (s, slotState)) << s;
    }

    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    BrisaAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, saved);

    for (auto* id : TrackedParameters::ids)
        EXPECT_FLOAT_EQ (natural (restored, id), natural (processor, id)) << id;
}
