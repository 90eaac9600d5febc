#pragma once

#include <juce_events/juce_events.h>

#include <memory>

namespace testing_helpers
{
/** How long a test waits for something that must happen before it calls it a failure: far
    beyond what it takes on an idle machine, so a loaded one only makes the test slower. */
inline constexpr int generousDeadlineMs = 20000;

/** Runs the message loop in short slices until the condition holds or the deadline passes, and
    says whether it holds. What a test expects to happen is waited for this way, never for a
    fixed time. */
template <typename Condition>
bool pumpUntil (Condition&& condition, int deadlineMs = generousDeadlineMs)
{
    const auto end = juce::Time::getMillisecondCounterHiRes() + deadlineMs;
    while (! condition())
    {
        if (juce::Time::getMillisecondCounterHiRes() > end)
            return condition();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (5);
    }
    return true;
}

/** Runs the message loop until every message posted so far has been delivered, and what those
    post in turn, a few rounds deep: a marker posted behind them arrives after them. Nothing
    here depends on how fast the machine is. */
inline bool deliverPostedMessages (int rounds = 3)
{
    for (int round = 0; round < rounds; ++round)
    {
        auto delivered = std::make_shared<bool> (false);
        juce::MessageManager::callAsync ([delivered] { *delivered = true; });
        if (! pumpUntil ([&delivered] { return *delivered; }))
            return false;
    }
    return true;
}

/** Runs the message loop for a while: to let things happen that need no checking, or to give
    something that must not happen its chance to. A slow machine can make such a check miss a
    fault, never fail a good build. */
inline void pumpMessages (int milliseconds)
{
    juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
}
} // namespace testing_helpers
