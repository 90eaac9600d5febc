/*
 * Applies the editor's shared setups to sliders, labels and bar buttons. Each slider gets its knob
 * type stored as a component property under "knob_type", for whatever paints it to read.
 */
#include "ControlStyles.h"

#include "kit/look/EditorLayout.h"

namespace ControlStyles
{
namespace
{
// Whatever reads the knob type must look it up under this exact identifier.
const juce::Identifier knobTypeProperty { "knob_type" };
} // namespace

void rotaryKnob (InteractiveSlider& knob, const char* knobType, float valueFontSize)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    // The final true makes the knob stop at both ends instead of wrapping past them.
    knob.setRotaryParameters (EditorLayout::knobStartAngle, EditorLayout::knobEndAngle, true);
    knob.getProperties().set (knobTypeProperty, knobType);
    knob.setValueFontSize (valueFontSize);
}

void verticalSlider (InteractiveSlider& slider, const char* knobType)
{
    slider.setSliderStyle (juce::Slider::LinearVertical);
    slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
    slider.getProperties().set (knobTypeProperty, knobType);
}

void caption (juce::Label& label, const juce::String& text, const juce::Font& font, juce::Colour colour)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (juce::Justification::centred);
    // Because the label takes no clicks, presses fall through to the component beneath it.
    label.setInterceptsMouseClicks (false, false);
}

void barSwitch (BarButton& button, bool forcedLightText)
{
    button.setBarStyle (true);
    button.setCornerRadius (12.0f);
    button.setOutlined (false);
    button.setForcedLightText (forcedLightText);
}
} // namespace ControlStyles
