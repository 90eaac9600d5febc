#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The vintage background, laid over the modern one across the whole editor and faded in and
// out with the vintage look. Its opacity follows a 150 ms smooth-step curve measured with the
// editor clock; it is purely a picture and leaves every mouse click to the editor beneath.
class ModBackgroundLayer : public juce::Component, public juce::Timer
{
public:
    static constexpr double durationMs = 150.0;

    ModBackgroundLayer();

    /** The artwork, stored at twice the editor's size and drawn at half scale. */
    void setImage (const juce::Image& newImage);

    /** Shows the image at amount (0..1) at once, ending any fade. */
    void setAmount (float newAmount);

    /** Fades from the present amount to target; nothing happens when it is already there. */
    void animateTo (float target);

    float getAmount() const noexcept { return amount; }

    void paint (juce::Graphics&) override;

private:
    void timerCallback() override;

    juce::Image image;
    float amount = 0.0f;
    float startAmount = 0.0f;
    float targetAmount = 0.0f;
    double startMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ModBackgroundLayer)
};
