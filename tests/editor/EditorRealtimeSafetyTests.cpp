#include "editor/BrisaAudioProcessorEditor.h"
#include "plugin/BrisaAudioProcessor.h"
#include "plugin/ParameterIDs.h"
#include "support/AllocationCounter.h"

#include <gtest/gtest.h>

#include <thread>

// Hosts automate from their audio thread, right before or inside processBlock. With the editor
// open, every parameter change also reaches the editor's listener and its control bindings:
// none of that may allocate there (nor lock or post a message, which on Linux can allocate).
TEST (EditorOpen, AutomationOnTheAudioThreadNeverAllocates)
{
    BrisaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    auto editor = std::make_unique<BrisaAudioProcessorEditor> (processor);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    int counted = 0;

    const char* ids[] { ParamIDs::threshold, ParamIDs::ratio, ParamIDs::attack, ParamIDs::hpfSidechain, ParamIDs::mix,
                        ParamIDs::bypass, ParamIDs::kneeType, ParamIDs::trafo1, ParamIDs::mod, ParamIDs::dualMono,
                        ParamIDs::safeLimiterMode, ParamIDs::inputGain };
    constexpr int numIds = (int) std::size (ids);

    // Several rounds, with the message loop running in between: JUCE's message queue shrinks
    // when it empties, so a post from the audio thread would allocate again each time.
    for (int round = 0; round < 8; ++round)
    {
        std::thread audio ([&]
        {
            for (int block = 0; block < 24; ++block)
            {
                auto* parameter = processor.getValueTreeState().getParameter (ids[(block + round) % numIds]);
                buffer.clear();
                allocation_counter::CountedScope scope;
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost ((float) ((block + round) % 5) / 4.0f);
                parameter->endChangeGesture();
                processor.processBlock (buffer, midi);
                counted += allocation_counter::count();
            }
        });
        audio.join();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (40);
    }

    EXPECT_EQ (counted, 0);

    // And the editor did hear about it, on the message thread.
    auto& threshold = *processor.getValueTreeState().getParameter (ParamIDs::threshold);
    EXPECT_NEAR (editor->getMainControls().get (MainControls::threshold).getValue(),
                 threshold.convertFrom0to1 (threshold.getValue()), 1.0e-4);
}
