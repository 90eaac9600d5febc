/*
 * Checks that the test run has a primary display, and that under ManualTimeTest the EditorClock
 * stands still until a timer is stepped. Stepping a 16 ms timer then moves the clock and fires it
 * once per 16 ms of stepped time.
 */
#include "support/AnimationStepping.h"

#include <juce_gui_basics/juce_gui_basics.h>

TEST (GuiEnvironment, HasADisplayToOpenWindowsOn)
{
    EXPECT_NE (juce::Desktop::getInstance().getDisplays().getPrimaryDisplay(), nullptr);
}

namespace
{
// Stops itself on its fifth callback, which gives runTimerToEnd a definite end.
struct CountingTimer : juce::Timer
{
    void timerCallback() override
    {
        if (++calls == 5)
            stopTimer();
    }
    int calls = 0;
};
} // namespace

TEST_F (ManualTimeTest, ClockMovesOnlyWhenAdvancedAndTimersStepFrameByFrame)
{
    const auto start = EditorClock::nowMs();
    EXPECT_EQ (EditorClock::nowMs(), start);

    CountingTimer timer;
    timer.startTimer (16);
    // 48 ms at a 16 ms interval is three callbacks.
    EXPECT_EQ (testing_helpers::stepTimer (timer, 48.0), 3);
    EXPECT_DOUBLE_EQ (EditorClock::nowMs() - start, 48.0);

    testing_helpers::runTimerToEnd (timer);
    EXPECT_EQ (timer.calls, 5);
}
