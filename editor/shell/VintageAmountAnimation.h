#pragma once

#include <juce_events/juce_events.h>

#include <functional>

// The editor's vintage amount (0 modern, 1 vintage): it glides to a new target over 150 ms on
// a smooth-step curve, measured with the editor clock, from wherever it stands, so switching
// back half way continues without a jump. The timer runs only while it glides.
class VintageAmountAnimation : public juce::Timer
{
public:
    static constexpr double durationMs = 150.0;
    static constexpr int frameMs = 16;

    /** Called with every new amount. */
    std::function<void (float)> onAmountChanged;

    /** Sets the amount at once, ending a glide. */
    void jumpTo (float amount);

    /** Glides from the present amount; a target equal to it is applied at once. */
    void animateTo (float target);

    float getAmount() const noexcept { return amount; }

    void timerCallback() override;

private:
    void setAmount (float newAmount);

    float amount = 0.0f, startAmount = 0.0f, targetAmount = 0.0f;
    double startMs = 0.0;
};
