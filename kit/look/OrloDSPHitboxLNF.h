#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// For an invisible button laid over artwork (the logo): no text and no face of its own, only a
// dark rounded shade that follows the button's hover highlight, so the artwork beneath seems
// to light up.
class OrloDSPHitboxLNF : public juce::LookAndFeel_V4
{
public:
    /** The shade's opacity at full hover. */
    static constexpr float fullShadeAlpha = 0.8f;

    void drawButtonBackground (juce::Graphics&, juce::Button&, const juce::Colour& backgroundColour,
                               bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown) override;

    void drawButtonText (juce::Graphics&, juce::TextButton&, bool shouldDrawButtonAsHighlighted,
                         bool shouldDrawButtonAsDown) override;
};
