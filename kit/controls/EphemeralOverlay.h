#pragma once

#include "kit/look/CornerRadii.h"

#include <juce_gui_basics/juce_gui_basics.h>

// A shape that fades over part of the editor and goes away again: the white flashes that
// confirm a click, a preset load or a slot copy, and the dark shade over the controls while
// the plug-in is bypassed. It never takes a mouse click. Its fades advance by a fixed 1/60 s
// per tick rather than by measured time, so a flash always shows every one of its frames.
class EphemeralOverlay : public juce::Component, public juce::Timer
{
public:
    enum class Mode
    {
        pulse,          // fade in, fade out, as many times as asked, then hide
        fadeInAndHold,  // fade in and stay
        fadeOutAndHide  // fade out, then hide
    };

    /** One showing of the overlay. */
    struct Animation
    {
        Mode mode = Mode::pulse;
        int fadeInMs = 50;
        int fadeOutMs = 300;
        float peakOpacity = 0.2f;
        int pulses = 0;
        bool fromCurrentOpacity = false; // continue from the present opacity instead of 0
        bool startFadingOut = false;     // skip the fade-in

        static Animation presetFlash();
        static Animation clickFlash();
        static Animation slotFlash();
        static Animation bypassShadeIn();
        static Animation bypassShadeOut();
    };

    static constexpr float secondsPerTick = 1.0f / 60.0f;

    EphemeralOverlay();

    void setColour (juce::Colour newColour);
    /** One radius for all four corners (CornerRadii::all), or the radii of a clicked button. */
    void setCornerRadii (const CornerRadii& radii);
    /** Draws the dark glass panel instead of a flat colour (when the first radius is above 0). */
    void setPanelLook (bool shouldUsePanelLook);

    /** Covers area, comes to the front and runs the animation from its beginning. */
    void start (juce::Rectangle<int> area, const Animation& animation);

    /** The opacity the animation has reached; the component's alpha is this rounded to a byte. */
    float getOpacity() const noexcept { return opacity; }

    void paint (juce::Graphics&) override;

private:
    enum class Phase
    {
        fadingIn,
        fadingOut
    };

    void timerCallback() override;
    void setOpacity (float newOpacity);
    void finish (bool hide);

    Animation animation;
    Phase phase = Phase::fadingIn;
    float startOpacity = 0.0f;
    float opacity = 0.0f;
    float elapsedSeconds = 0.0f;
    int pulsesLeft = 0;

    CornerRadii cornerRadii = CornerRadii::all (12.0f);
    bool panelLook = false;
    juce::Colour colour = juce::Colours::white.withAlpha (static_cast<juce::uint8> (0x33));

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EphemeralOverlay)
};
