/*
 * Checks that the processor's audio path neither allocates nor posts messages. Each scenario
 * drives processBlock for 48 blocks of varying length while a CountedScope counts heap calls and
 * message-thread writes, and the summed totals must be zero. Two tests first show that the counter
 * sees operator new, the C allocator and an AsyncUpdater post, so that a zero means something. The
 * last test delivers automation the way a host does, from its own thread, where the parameter
 * callbacks run just before processBlock.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"

#include "support/AllocationCounter.h"

#include <cstdlib>
#include <thread>

namespace
{
using allocation_counter::CountedScope;

void setRaw (BrisaAudioProcessor& p, const char* id, float value)
{
    // Stores straight into the parameter's atomic value, the one processBlock reads, without going
    // through the parameter object's setters or its listeners.
    p.getValueTreeState().getRawParameterValue (id)->store (value);
}

struct Scenario
{
    const char* name;
    // Called before every block with that block's index, so a scenario can move parameters over
    // time; the factory-defaults scenario does nothing.
    void (*configure) (BrisaAudioProcessor&, int block);
};

const Scenario scenarios[] = {
    { "factory defaults", [] (BrisaAudioProcessor&, int) {} },
    { "every colour stage, Vintage, SMASH, wobble", [] (BrisaAudioProcessor& p, int)
      {
          setRaw (p, ParamIDs::mod, 1.0f);
          setRaw (p, ParamIDs::ratio, 7.0f);
          setRaw (p, ParamIDs::evenSaturation, 70.0f);
          setRaw (p, ParamIDs::oddSaturation, 70.0f);
          p.setDevBool ("DevV3", true);
      } },
    { "moving sidechain high-pass, dual mono toggling", [] (BrisaAudioProcessor& p, int block)
      {
          // Sweeps over 1 to 241: block 0 gives 1, block 1 gives 14, and block 19 gives 1 + 247 %
          // 241 = 7.
          setRaw (p, ParamIDs::hpfSidechain, (float) (1 + (block * 13) % 241));
          setRaw (p, ParamIDs::lpfSidechain, 1.0f);
          // Flips every four blocks: blocks 0 to 3 give 0 and blocks 4 to 7 give 1.
          setRaw (p, ParamIDs::dualMono, (float) (block / 4 % 2));
      } },
    { "bypass and limiter modes switching", [] (BrisaAudioProcessor& p, int block)
      {
          // Bypass toggles every six blocks, limiter mode steps through 0, 1 and 2 every three
          // blocks, and mix cycles through 0, 1/3, 2/3 and 1, one value per block.
          setRaw (p, ParamIDs::bypass, (float) (block / 6 % 2));
          setRaw (p, ParamIDs::safeLimiterMode, (float) (block / 3 % 3));
          setRaw (p, ParamIDs::mix, (float) (block % 4) / 3.0f);
      } },
};
} // namespace

class ProcessBlockAllocations : public testing::TestWithParam<Scenario> {};

TEST_P (ProcessBlockAllocations, NeverAllocate)
{
    BrisaAudioProcessor p;
    // Prepared for 512 samples, yet blocks of up to 10000 samples arrive below.
    p.prepareToPlay (48000.0, 512);

    juce::AudioBuffer<float> buffer (2, 10000); // larger than a chunk: exercises the split too
    juce::MidiBuffer midi;

    int counted = 0, written = 0;
    for (int block = 0; block < 48; ++block)
    {
        GetParam().configure (p, block);
        // Every third block is 10000 samples; the others are 1 + 11·block, from 12 at block 1 up
        // to 518 at block 47, slightly over the prepared 512.
        const int n = block % 3 == 0 ? 10000 : 1 + block * 11;
        for (int c = 0; c < 2; ++c)
            for (int k = 0; k < n; ++k)
                buffer.setSample (c, k, 0.8f * std::sin (0.01f * (float) (k + block * 977)));

        // A view over the first n samples of each channel, built before the counted scope opens so
        // that its own setup is not counted.
        juce::AudioBuffer<float> view (buffer.getArrayOfWritePointers(), 2, n);
        {
            CountedScope scope;
            p.processBlock (view, midi);
            // Totals accumulate over all 48 blocks, so the final check reports the sum rather than
            // stopping at the first block that allocates.
            counted += allocation_counter::count();
            written += allocation_counter::writes();
        }
    }
    EXPECT_EQ (counted, 0) << GetParam().name;
    EXPECT_EQ (written, 0) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P (Scenarios, ProcessBlockAllocations, testing::ValuesIn (scenarios), brisa::test::CaseName {});

TEST (AllocationCounter, SeesOperatorNewAndTheCLibraryWhenArmed)
{
    // Called as functions, not as new-expressions or malloc/free pairs the compiler may drop.
    CountedScope scope;
    ::operator delete (::operator new (sizeof (int)));
    void* volatile block = std::malloc (16);
    block = std::realloc (block, 4096);
    std::free (block);
    EXPECT_EQ (allocation_counter::count(), 3);
    EXPECT_EQ (allocation_counter::writes(), 0);
}

TEST (AllocationCounter, SeesAMessagePostedToTheMessageThread)
{
    struct Update : juce::AsyncUpdater
    {
        void handleAsyncUpdate() override {}
    } update;

    {
        CountedScope scope;
        update.triggerAsyncUpdate();
        // One posted update shows up as one write, so the zero expected from the audio path covers
        // messages as well as heap calls.
        EXPECT_EQ (allocation_counter::writes(), 1);
    }
    // Withdraws the message posted above, so nothing is left pending for the message thread after
    // the test ends.
    update.cancelPendingUpdate();
}

// Hosts deliver automation from their audio thread, right before or inside processBlock: the
// parameter callbacks that recompute the active slot's modified flag and raise the change
// notification must not allocate or post a message either.
TEST (AutomationCallbacks, NeverAllocateOnTheAudioThread)
{
    BrisaAudioProcessor p;
    p.prepareToPlay (48000.0, 256);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    int counted = 0, written = 0;

    // The automation runs on a thread of its own, as a host's audio thread would deliver it, and
    // the thread is joined before the totals are checked.
    std::thread audio ([&]
    {
        const char* ids[] = { ParamIDs::threshold, ParamIDs::ratio, ParamIDs::attack, ParamIDs::hpfSidechain,
                              ParamIDs::mix, ParamIDs::bypass, ParamIDs::kneeType, ParamIDs::trafo1 };
        for (int block = 0; block < 64; ++block)
        {
            auto* parameter = p.getValueTreeState().getParameter (ids[block % 8]);
            buffer.clear();
            CountedScope scope;
            parameter->beginChangeGesture();
            // Values cycle through 0, 0.25, 0.5, 0.75 and 1 with block % 5, spread over the eight
            // parameters that block % 8 picks.
            parameter->setValueNotifyingHost ((float) (block % 5) / 4.0f);
            parameter->endChangeGesture();
            p.processBlock (buffer, midi);
            counted += allocation_counter::count();
            written += allocation_counter::writes();
        }
    });
    audio.join();

    EXPECT_EQ (counted, 0);
    EXPECT_EQ (written, 0);
    EXPECT_TRUE (p.getSlots().isModified (0)) << "the automation did reach the slot logic";
}
