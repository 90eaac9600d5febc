/*
 * Glides the vintage amount with a frame timer: animateTo captures the start and target,
 * timerCallback eases between them, and setAmount reports each step.
 */
#include "VintageAmountAnimation.h"

#include "kit/controls/EditorClock.h"

void VintageAmountAnimation::jumpTo (float newAmount)
{
    stopTimer();
    startAmount = targetAmount = newAmount;
    setAmount (newAmount);
}

void VintageAmountAnimation::animateTo (float target)
{
    if (juce::approximatelyEqual (target, amount))
    {
        jumpTo (target);
        return;
    }

    startAmount = amount;
    targetAmount = target;
    startMs = EditorClock::nowMs();
    startTimer (frameMs);
}

void VintageAmountAnimation::timerCallback()
{
    const auto p = (float) juce::jlimit (0.0, 1.0, (EditorClock::nowMs() - startMs) / durationMs);
    // Smooth-step curve: p = 0.5 gives s = 0.5. Once 150 ms pass, p clamps to 1, s reaches exactly
    // 1 and the timer stops.
    const auto s = (3.0f - 2.0f * p) * p * p;
    setAmount (startAmount + (targetAmount - startAmount) * s);

    if (s >= 1.0f)
        stopTimer();
}

void VintageAmountAnimation::setAmount (float newAmount)
{
    amount = newAmount;
    if (onAmountChanged != nullptr)
        onAmountChanged (amount);
}
