#pragma once

#include "ArtFonts.h"
#include "ArtLook.h"

#include <array>

// The editor's background at twice its size: chassis, header with the logo and the button
// tray, the scales around the knobs, the threshold fader strip, the slots of the vertical
// sliders and the wells behind the LED meters. Everything the editor draws on top is placed
// from EditorLayout, and so is everything here.
class PanelArt
{
public:
    PanelArt (const ArtLook& look, const ArtFonts& fonts);

    juce::Image render() const;

    // Each meter's LED rows, labelled with the threshold at which the row lights.
    static constexpr int ledRows = 14;
    using MeterSteps = std::array<float, ledRows>;

private:
    struct KnobScale;

    void paintChassis (juce::Graphics&) const;
    void paintHeader (juce::Graphics&) const;
    void paintLogo (juce::Graphics&) const;
    void paintFooter (juce::Graphics&) const;
    void paintScrew (juce::Graphics&, juce::Point<float> centre) const;
    void paintModule (juce::Graphics&, juce::Rectangle<float> area) const;
    void paintKnobScale (juce::Graphics&, const KnobScale&) const;
    void paintThresholdStrip (juce::Graphics&) const;
    void paintCharacterSliders (juce::Graphics&) const;
    void paintSlot (juce::Graphics&, juce::Rectangle<float> track, juce::Colour colour) const;
    void paintMeterWell (juce::Graphics&, juce::Rectangle<int> meter, const char* title,
                         const MeterSteps& thresholds, bool growsUpwards, bool numbersOnLeft) const;
    void paintText (juce::Graphics&, const juce::String& text, juce::Font font, juce::Point<float> centre,
                    juce::Colour colour, juce::Justification justification = juce::Justification::centred) const;

    const ArtLook& look;
    const ArtFonts& fonts;
};
