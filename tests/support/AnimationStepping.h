#pragma once

#include "kit/controls/EditorClock.h"

#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

namespace testing_helpers
{
/** Runs an animation timer by hand, as the message loop would: each frame moves the editor's
    clock by frameMs and fires the timer while it is still running. Returns the frames run. */
inline int stepTimer (juce::Timer& timer, double ms, double frameMs = 16.0)
{
    int frames = 0;
    for (double elapsed = 0.0; elapsed + frameMs <= ms + 1.0e-9 && timer.isTimerRunning(); elapsed += frameMs)
    {
        EditorClock::advance (frameMs);
        timer.timerCallback();
        ++frames;
    }
    return frames;
}

/** Runs the timer frame by frame until it stops; fails the test if it still runs after limitMs. */
inline double runTimerToEnd (juce::Timer& timer, double limitMs = 60000.0, double frameMs = 16.0)
{
    double elapsed = 0.0;
    while (timer.isTimerRunning() && elapsed < limitMs)
    {
        EditorClock::advance (frameMs);
        elapsed += frameMs;
        timer.timerCallback();
    }
    EXPECT_FALSE (timer.isTimerRunning()) << "the animation was still running after " << limitMs << " ms";
    return elapsed;
}
} // namespace testing_helpers

/** A test whose animations run on manual time, restored to real time afterwards. */
class ManualTimeTest : public ::testing::Test
{
protected:
    void SetUp() override { EditorClock::useManualTime(); }
    void TearDown() override { EditorClock::useRealTime(); }
};
