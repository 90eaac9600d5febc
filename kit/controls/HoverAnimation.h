#pragma once

#include <juce_core/juce_core.h>

// A 0..1 highlight amount that glides linearly from wherever it is to a new target over
// 150 ms. Buttons own one and step it from their own 16 ms timer; look-and-feel classes read
// the amount through HoverAmountSource to shade a button as it lights up.
class HoverAnimation
{
public:
    static constexpr double durationMs = 150.0;

    /** Starts a glide from the current amount; returns false when already at the target. */
    bool setTarget (float newTarget, double nowMs) noexcept
    {
        if (juce::approximatelyEqual (newTarget, target) && juce::approximatelyEqual (current, target))
            return false;
        start = current;
        target = newTarget;
        startMs = nowMs;
        return true;
    }

    /** Moves the amount to where it should be at nowMs; returns true while still gliding. */
    bool update (double nowMs) noexcept
    {
        const auto p = juce::jlimit (0.0, 1.0, (nowMs - startMs) / durationMs);
        current = start + (target - start) * (float) p;
        return p < 1.0;
    }

    float getAmount() const noexcept { return current; }
    float getTarget() const noexcept { return target; }

private:
    float current = 0.0f, start = 0.0f, target = 0.0f;
    double startMs = 0.0;
};

/** A component whose hover highlight a look-and-feel can read. */
struct HoverAmountSource
{
    virtual ~HoverAmountSource() = default;
    virtual float getHoverAmount() const noexcept = 0;
};
