/*
 * Checks the processor's fixed answers to host queries, which bus layouts it accepts, and how its
 * change messages are coalesced. The change tests attach a counting listener and pump the message
 * loop with helper functions so that asynchronous messages arrive. messagesHeard waits for the
 * expected count and then keeps pumping, so one extra message would still be counted and fail the
 * check.
 */
#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "support/MessageLoop.h"

#include <thread>

namespace
{
using Set = juce::AudioChannelSet;

// Builds a layout with exactly one input and one output bus, the shape checkBusesLayoutSupported
// is asked about.
juce::AudioProcessor::BusesLayout layout (Set in, Set out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}

// Counts change callbacks, which arrive on the message thread while the loop is pumped.
struct ChangeCounter : juce::ChangeListener
{
    int count = 0;
    void changeListenerCallback (juce::ChangeBroadcaster*) override { ++count; }
};

/** Waits for the listener to have heard `expected` messages, then runs the loop a little
    longer so that a message too many would arrive too, and returns what it heard. */
int messagesHeard (const ChangeCounter& counter, int expected)
{
    // Returns as soon as the count is reached. The extra pumping after it gives any duplicate
    // message time to arrive.
    testing_helpers::pumpUntil ([&] { return counter.count >= expected; });
    testing_helpers::pumpMessages (100);
    return counter.count;
}
} // namespace

TEST (ProcessorIdentity, AnswersTheHostsQuestions)
{
    BrisaAudioProcessor p;
    EXPECT_EQ (p.getName(), "Brisa");
    EXPECT_FALSE (p.acceptsMidi());
    EXPECT_FALSE (p.producesMidi());
    EXPECT_FALSE (p.isMidiEffect());
    EXPECT_EQ (p.getTailLengthSeconds(), 0.0);
    EXPECT_EQ (p.getNumPrograms(), 1);
    EXPECT_EQ (p.getCurrentProgram(), 0);
    EXPECT_TRUE (p.getProgramName (0).isEmpty());
    EXPECT_TRUE (p.hasEditor());
    // No bypass parameter is handed to the host, even though the processor has a "Bypass"
    // parameter id.
    EXPECT_EQ (p.getBypassParameter(), nullptr);

    // Asserted rather than expected, because the getBus calls below index bus 0 on each side.
    ASSERT_EQ (p.getBusCount (true), 1);
    ASSERT_EQ (p.getBusCount (false), 1);
    EXPECT_EQ (p.getBus (true, 0)->getName(), "Input");
    EXPECT_EQ (p.getBus (false, 0)->getName(), "Output");
    EXPECT_EQ (p.getMainBusNumInputChannels(), 2);
    EXPECT_EQ (p.getMainBusNumOutputChannels(), 2);
    EXPECT_TRUE (p.isInfoPanelVisible() == false && p.areShortcutsEnabled());
}

TEST (ProcessorBuses, AcceptsMatchingMonoOrStereoOnly)
{
    BrisaAudioProcessor p;

    struct Case { Set in, out; bool accepted; };
    // Only mono to mono and stereo to stereo are accepted. Mismatched, disabled and multichannel
    // layouts are all refused.
    const Case cases[] = {
        { Set::mono(), Set::mono(), true },
        { Set::stereo(), Set::stereo(), true },
        { Set::mono(), Set::stereo(), false },
        { Set::stereo(), Set::mono(), false },
        { Set::disabled(), Set::disabled(), false },
        { Set::stereo(), Set::disabled(), false },
        { Set::disabled(), Set::stereo(), false },
        { Set::createLCR(), Set::createLCR(), false },
        { Set::quadraphonic(), Set::quadraphonic(), false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (p.checkBusesLayoutSupported (layout (c.in, c.out)), c.accepted)
            << c.in.getDescription() << " -> " << c.out.getDescription();
}

TEST (ProcessorChangeMessages, CoalesceIntoOneMessagePerDispatch)
{
    BrisaAudioProcessor p;
    ChangeCounter counter;
    p.addChangeListener (&counter);

    // Five notifications raised before the loop runs must collapse into a single message.
    for (int i = 0; i < 5; ++i)
        p.notifyStateChanged();
    EXPECT_EQ (messagesHeard (counter, 1), 1);

    // Raised from another thread, still a single message.
    std::thread worker ([&p] { for (int i = 0; i < 100; ++i) p.notifyStateChanged(); });
    // Joining the worker before pumping makes all 100 notifications pending at once, so the count
    // may rise by one only.
    worker.join();
    EXPECT_EQ (messagesHeard (counter, 2), 2);

    // releaseResources drops a pending message, but later changes are delivered again.
    p.notifyStateChanged();
    // The pending message is dropped, so the count must stay at 2 even after 250 pump iterations.
    p.releaseResources();
    testing_helpers::pumpMessages (250);
    EXPECT_EQ (counter.count, 2);
    // After releaseResources the processor must still deliver new notifications.
    p.notifyStateChanged();
    EXPECT_EQ (messagesHeard (counter, 3), 3);

    p.removeChangeListener (&counter);
}

TEST (ProcessorChangeMessages, SlotOperationsInOneCallbackGiveOneMessage)
{
    BrisaAudioProcessor p;
    ChangeCounter counter;
    p.addChangeListener (&counter);
    // Lets any message queued during construction arrive, then zeroes the count, so only the slot
    // operations below are counted.
    testing_helpers::pumpMessages (100);
    counter.count = 0;

    auto& slots = p.getSlots();
    // Four slot operations made between two pumps must produce one message in total.
    slots.switchToB();
    slots.copySlot (1, 0);
    slots.resetSlotToDefault (0);
    slots.switchToA();
    EXPECT_EQ (messagesHeard (counter, 1), 1);

    // Slot changes made after releaseResources still produce a message.
    p.releaseResources();
    slots.switchToB();
    EXPECT_EQ (messagesHeard (counter, 2), 2);

    p.removeChangeListener (&counter);
}
