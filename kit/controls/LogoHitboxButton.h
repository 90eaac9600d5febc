#pragma once

#include "HoverAnimation.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The invisible button over the logo in the background art. It has no text and no colours of
// its own; its look-and-feel shades the logo by the hover amount, which glides in and out
// over 150 ms while the mouse is over it. The timer runs only during a glide.
class LogoHitboxButton : public juce::TextButton,
                         public juce::Timer,
                         public HoverAmountSource
{
public:
    static constexpr int hoverFrameMs = 16;

    LogoHitboxButton();

    float getHoverAmount() const noexcept override { return hover.getAmount(); }

    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    void glideTo (float target);

    HoverAnimation hover;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (LogoHitboxButton)
};
