#pragma once

#include "OrloGlobalLNF.h"

#include <map>

// The editor's main look-and-feel: knobs are one image turned to the value, linear sliders
// one thumb image moved along a track inside the component, and the controls that have a
// vintage variant blend into it as the editor's vintage amount rises. The scales, slots and
// tracks belong to the background artwork, so nothing else is drawn.
//
// A slider picks its image with the component property "knob_type" and opts into the blend
// with "vintage_asset" ("knob" for a rotary, "slider" for a linear slider).
class OrloKnobLookAndFeel : public OrloGlobalLNF
{
public:
    OrloKnobLookAndFeel();

    void setSliderThumbScale (float scale) noexcept { thumbScale = scale; }
    void setSliderThumbHeight (float height) noexcept { thumbHeight = height; }
    /** The height a thumb is drawn at: scale times height, at least a pixel. */
    float getSliderThumbDrawHeight() const noexcept;

    /** 0 draws the modern images, 1 the vintage ones; the editor moves it as the look changes. */
    void setVintageAmount (float amount) noexcept { vintageAmount = amount; }
    float getVintageAmount() const noexcept { return vintageAmount; }

    /** True (the default) lays the vintage image fully underneath and fades the modern one out
        over it; false fades the vintage image in over the modern one. */
    void setVintageUnder (bool shouldLayVintageUnder) noexcept { vintageUnder = shouldLayVintageUnder; }

    /** The image drawn for a "knob_type" key; invalid when there is none. */
    juce::Image getImage (const juce::String& key) const;

    void drawRotarySlider (juce::Graphics&, int x, int y, int width, int height, float sliderPosProportional,
                           float rotaryStartAngle, float rotaryEndAngle, juce::Slider&) override;

    void drawLinearSlider (juce::Graphics&, int x, int y, int width, int height, float sliderPos,
                           float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle, juce::Slider&) override;

    /** Vertical sliders run on a track 32 pixels below the top and 48 above the bottom of the
        component, where the artwork's slot is; everything else uses the whole component. */
    juce::Slider::SliderLayout getSliderLayout (juce::Slider&) override;

private:
    const juce::Image* findImage (const juce::String& key) const;

    std::map<juce::String, juce::Image> images;
    float thumbScale = 0.5f;
    float thumbHeight = 70.0f;
    float vintageAmount = 0.0f;
    bool vintageUnder = true;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrloKnobLookAndFeel)
};
