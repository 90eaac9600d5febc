#pragma once

#include "BarButton.h"
#include "InteractiveSlider.h"

// The few ways the editor dresses its controls, shared by the main controls, the panels and
// the developer knobs so that the same kind of control always looks and moves the same.
namespace ControlStyles
{
    /** A rotary knob drawn with the image of knobType, sweeping 270 degrees with a vertical
        drag and stopping at both ends, without a text box. */
    void rotaryKnob (InteractiveSlider& knob, const char* knobType, float valueFontSize);

    /** A vertical slider with its thumb image, without a text box. */
    void verticalSlider (InteractiveSlider& slider, const char* knobType);

    /** A caption: the given font and colour, centred, taking no clicks. */
    void caption (juce::Label& label, const juce::String& text, const juce::Font& font, juce::Colour colour);

    /** An info-panel style switch: bar look, radius 12, no outline. */
    void barSwitch (BarButton& button, bool forcedLightText = true);
} // namespace ControlStyles
