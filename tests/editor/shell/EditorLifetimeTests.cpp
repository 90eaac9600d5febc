#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "support/EditorHosting.h"
#include "support/HostThreads.h"

using namespace testing_helpers;

// The editor as hosts treat it: opened and closed over and over on the message thread while the
// host's other threads keep processing, automating and restoring sessions. These tests run
// against whatever the processor's createEditor returns. Under scripts/asan.sh a listener,
// attachment, timer or callback left behind by a closed editor is reported as a use after
// free, and anything not freed by JUCE's leak detector and LeakSanitizer at exit; under
// scripts/tsan.sh whatever the editor shares with the other threads must be free of races.
namespace
{
constexpr EditorPlacement everyPlacement[] = { EditorPlacement::notShown, EditorPlacement::ownWindow,
                                               EditorPlacement::embedded, EditorPlacement::windowContent };

class EditorUnderHostLoad : public ::testing::Test
{
protected:
    /** Opens the editor, lets the message loop run its timers and updates, closes it. */
    void openAndClose (int rounds, int openMilliseconds)
    {
        for (int round = 0; round < rounds; ++round)
        {
            const auto placement = everyPlacement[(size_t) round % std::size (everyPlacement)];
            OpenEditor editor (processor, placement);
            ASSERT_NE (editor.get(), nullptr);
            ASSERT_EQ (processor.getActiveEditor(), editor.get()) << placementName (placement);
            pumpMessages (openMilliseconds);

            editor.close();
            ASSERT_EQ (processor.getActiveEditor(), nullptr) << "round " << round;
            pumpMessages (1);
        }
    }

    BrisaAudioProcessor processor;
    HostThreads host { processor };
};
} // namespace

TEST_F (EditorUnderHostLoad, HundredOpenCloseRoundsLeaveNothingBehind)
{
    const int windowsBefore = juce::Desktop::getInstance().getNumComponents();

    // Automation arrives on the audio thread and sessions are restored from another thread,
    // also while the editor is being built and torn down.
    host.startAudio (true);
    host.startSessions();
    openAndClose (100, 20);
    EXPECT_TRUE (pumpUntil ([this] { return host.getBlocks() > 100 && host.getRestores() > 0; }))
        << host.getBlocks() << " blocks, " << host.getRestores() << " restores";
    host.stop();

    // Time for any fade, delayed callback or pending update of a closed editor to come due.
    pumpMessages (400);
    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), windowsBefore) << "a window was left open";
    EXPECT_TRUE (pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }))
        << "a component animation outlived its editor";

    // Parameter changes after the last close, from the audio thread and the message thread, may
    // only reach the processor's own listeners.
    HostThreads after { processor };
    after.startAudio (true);
    ASSERT_TRUE (pumpUntil ([&after] { return after.getBlocks() >= 200; }));
    after.stop();
    for (auto* id : ParamIDs::hostOrder)
        processor.getValueTreeState().getParameter (id)->setValueNotifyingHost (0.5f);
    pumpMessages (100);

    EXPECT_EQ (processor.getActiveEditor(), nullptr);
    expectSessionRestoresExactly (processor);
}

// The ThreadSanitizer run of the editor: shown in every placement while audio with automation,
// a second automation thread and session restores run at once.
TEST_F (EditorUnderHostLoad, ConcurrencyWithAudioAutomationAndSessions)
{
    host.startAudio (true);
    host.startAutomation();
    host.startSessions();
    openAndClose (12, 120);
    EXPECT_TRUE (pumpUntil ([this] { return host.getRestores() > 0; }));
    host.stop();
    expectSessionRestoresExactly (processor);
}
