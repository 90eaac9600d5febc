/*
 * Returns either JUCE's high-resolution counter or a manually stepped time; advance() only changes
 * the manual value, which nowMs reports while manual is set.
 */
#include "EditorClock.h"

#include <juce_core/juce_core.h>

bool EditorClock::manual = false;
double EditorClock::manualNowMs = 0.0;

double EditorClock::nowMs() noexcept
{
    return manual ? manualNowMs : juce::Time::getMillisecondCounterHiRes();
}

void EditorClock::useManualTime (double startMs) noexcept
{
    manual = true;
    manualNowMs = startMs;
}

void EditorClock::advance (double ms) noexcept
{
    manualNowMs += ms;
}

void EditorClock::useRealTime() noexcept
{
    manual = false;
}
