#include "editor/shell/BrisaAudioProcessorEditor.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "support/AllocationCounter.h"
#include "support/EditorHosting.h"

#include <gtest/gtest.h>

#include <thread>

// Hosts automate from their audio thread, right before or inside processBlock. With the editor
// open in its window, every parameter change also reaches the editor's listener and its control
// bindings: none of that may allocate there, nor post a message (a lock and a socket write on
// Linux, and an allocation whenever JUCE's message queue has to grow).
TEST (EditorOpen, AutomationOnTheAudioThreadNeverAllocatesNorPostsMessages)
{
    BrisaAudioProcessor processor;
    processor.prepareToPlay (48000.0, 256);
    testing_helpers::OpenEditor open (processor, testing_helpers::EditorPlacement::windowContent);
    auto* editor = dynamic_cast<BrisaAudioProcessorEditor*> (open.get());
    ASSERT_NE (editor, nullptr);

    juce::AudioBuffer<float> buffer (2, 256);
    juce::MidiBuffer midi;
    int counted = 0, written = 0;

    // Several rounds, with the message loop running in between: JUCE's message queue shrinks
    // when it empties, so a post from the audio thread would allocate again each time.
    for (int round = 0; round < 8; ++round)
    {
        std::thread audio ([&]
        {
            for (int block = 0; block < ParamIDs::numHostParameters; ++block)
            {
                auto* parameter = processor.getValueTreeState().getParameter (ParamIDs::hostOrder[block]);
                buffer.clear();
                allocation_counter::CountedScope scope;
                parameter->beginChangeGesture();
                parameter->setValueNotifyingHost ((float) ((block + round) % 5) / 4.0f);
                parameter->endChangeGesture();
                processor.processBlock (buffer, midi);
                counted += allocation_counter::count();
                written += allocation_counter::writes();
            }
        });
        audio.join();
        testing_helpers::pumpMessages (40);
    }

    EXPECT_EQ (counted, 0);
    EXPECT_EQ (written, 0) << "messages posted from the audio thread";

    // And the editor did hear about it, on the message thread, on one of its next frames (a busy
    // machine may hold those back a little).
    auto& threshold = *processor.getValueTreeState().getParameter (ParamIDs::threshold);
    const auto expected = (double) threshold.convertFrom0to1 (threshold.getValue());
    auto& control = editor->getMainControls().get (MainControls::threshold);
    testing_helpers::pumpUntil ([&] { return std::abs (control.getValue() - expected) <= 1.0e-4; });
    EXPECT_NEAR (control.getValue(), expected, 1.0e-4);
}
