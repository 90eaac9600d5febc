#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "support/HostThreads.h"

using namespace testing_helpers;

// One processor used the way a host and the editor use it at once: audio on one thread,
// automation on another, session saves and restores on a third, and slot switching and
// copying on the message thread. Run under ThreadSanitizer (scripts/tsan.sh) it must report
// no data race; in every build it must end with a consistent, restorable session.
TEST (ProcessorConcurrency, AudioAutomationStateAndSlotsAtOnce)
{
    BrisaAudioProcessor processor;
    HostThreads host (processor);
    host.startAudio (false);
    host.startAutomation();
    host.startSessions();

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

    host.stop();
    EXPECT_GT (host.getRestores(), 0);

    // Nothing was lost: both slots hold parameter trees and a save restores exactly.
    for (int s = 0; s < 2; ++s)
    {
        juce::MemoryBlock slotState;
        EXPECT_TRUE (slots.getSlotState (s, slotState)) << s;
    }

    expectSessionRestoresExactly (processor);
}
