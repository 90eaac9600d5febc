#pragma once

#include <juce_graphics/juce_graphics.h>

// Where everything sits in the fixed-size editor, in editor pixels. The background artwork is
// drawn from these same numbers, so a control placed here sits exactly on its scale, slot or
// well in the picture; change a bound here and regenerate the artwork.
namespace EditorLayout
{
    using Bounds = juce::Rectangle<int>;

    constexpr int width = 832;
    constexpr int height = 480;

    // The artwork is stored at twice the editor's size and drawn scaled by a half.
    constexpr int artworkScale = 2;

    // Rotary knobs sweep 270 degrees clockwise, from lower left to lower right.
    constexpr float knobStartAngle = juce::MathConstants<float>::pi * 1.25f;
    constexpr float knobEndAngle = juce::MathConstants<float>::pi * 2.75f;

    inline float knobAngle (float proportion) noexcept
    {
        return knobStartAngle + proportion * (knobEndAngle - knobStartAngle);
    }

    // Header strip with the logo and the top-bar buttons.
    constexpr int topBarHeight = 64;
    inline const Bounds logo { 32, 0, 128, 64 };

    // Main controls.
    inline const Bounds inputKnob { 48, 128, 112, 112 };
    inline const Bounds outputKnob { 48, 288, 112, 112 };
    inline const Bounds attackKnob { 176, 128, 112, 112 };
    inline const Bounds releaseKnob { 176, 288, 112, 112 };
    inline const Bounds thresholdSlider { 304, 104, 80, 328 };
    inline const Bounds ratioSlider { 424, 176, 48, 256 };
    inline const Bounds pushSlider { 488, 176, 48, 256 };
    inline const Bounds glowSlider { 552, 176, 48, 256 };

    // Caption labels under the vertical sliders.
    inline const Bounds ratioCaption { 416, 408, 64, 24 };
    inline const Bounds thresholdCaption { 296, 402, 96, 32 };
    inline const Bounds pushCaption { 480, 408, 64, 24 };
    inline const Bounds glowCaption { 544, 408, 64, 24 };

    // LED meters.
    inline const Bounds gainReductionMeter { 648, 128, 48, 272 };
    inline const Bounds outputPeakMeter { 728, 128, 48, 272 };

    // Top-bar buttons, laid out from the right edge inwards.
    constexpr int topBarButtonY = 15;
    constexpr int topBarButtonHeight = 34;
    inline const Bounds bypassButton { width - 98, topBarButtonY, 50, topBarButtonHeight };
    inline const Bounds infoButton { bypassButton.getX() - 46, topBarButtonY, 34, topBarButtonHeight };
    inline const Bounds slotBButton { infoButton.getX() - 46, topBarButtonY, 34, topBarButtonHeight };
    inline const Bounds slotAButton { slotBButton.getX() - 34, topBarButtonY, 34, topBarButtonHeight };
    inline const Bounds nextPresetButton { slotAButton.getX() - 46, topBarButtonY, 34, topBarButtonHeight };
    inline const Bounds presetDisplay { 206, topBarButtonY, nextPresetButton.getX() - 206, topBarButtonHeight };
    inline const Bounds previousPresetButton { 172, topBarButtonY, 34, topBarButtonHeight };

    // The shade over everything below the header while the plug-in is bypassed.
    inline const Bounds bypassShade { 0, topBarHeight, width, height - topBarHeight };

    // Slide-in panels; the bounds of their children below are relative to the panel.
    inline const Bounds infoPanel { 392, 72, 432, 240 };
    inline const Bounds developerPanel { 240, 72, 576, 328 };
    inline const Bounds aboutPanel { 8, 72, 240, 288 };

    namespace Info
    {
        constexpr int switchWidth = 128;
        constexpr int switchHeight = 32;
        inline const Bounds vintageSwitch { 48, 24, switchWidth, switchHeight };
        inline const Bounds dualMonoSwitch { 48, 64, switchWidth, switchHeight };
        inline const Bounds limiterSwitch { 48, 104, switchWidth, switchHeight };
        inline const Bounds kneeSwitch { 48, 144, switchWidth, switchHeight };
        inline const Bounds sidechainHighPass { 48, 184, switchWidth, switchHeight };
        inline const Bounds inputTransformerSwitch { 256, 24, switchWidth, switchHeight };
        inline const Bounds outputTransformerSwitch { 256, 64, switchWidth, switchHeight };
        inline const Bounds shapeKnob { 240, 112, 64, 64 };
        inline const Bounds mixKnob { 336, 112, 64, 64 };
        inline const Bounds shapeCaption { 240, 184, 64, 16 };
        inline const Bounds mixCaption { 336, 184, 64, 16 };
        inline const Bounds versionLabel { 224, 200, 192, 32 };
    } // namespace Info

    namespace About
    {
        inline const Bounds sizeButton { 56, 112, 128, 32 };
        inline const Bounds manualButton { 56, 152, 128, 32 };
        inline const Bounds websiteButton { 56, 192, 128, 32 };
        inline const Bounds shortcutsButton { 56, 232, 128, 32 };
    } // namespace About

    namespace Developer
    {
        inline const Bounds pageTitle { 16, 8, 256, 16 };
        inline const Bounds previousPageButton { 488, 6, 32, 25 };
        inline const Bounds nextPageButton { 528, 6, 32, 25 };
        inline const Bounds v3Switch { 16, 229, 64, 25 };
        inline const Bounds shapeSwitch { 456, 229, 64, 25 };
    } // namespace Developer

    // A vertical slider's thumb travels inside its component with these margins: its centre
    // is at the top of the track for the maximum and at the bottom for the minimum.
    constexpr int sliderTrackTopMargin = 32;
    constexpr int sliderTrackBottomMargin = 48;

    inline juce::Rectangle<float> sliderTrack (const Bounds& slider) noexcept
    {
        const auto trackHeight = juce::jmax (slider.getHeight() - sliderTrackTopMargin - sliderTrackBottomMargin, 0);
        return slider.withTrimmedTop (sliderTrackTopMargin).withHeight (trackHeight).toFloat();
    }

    // Thumbs are drawn 35 pixels high, their width following the image's aspect ratio.
    constexpr float sliderThumbHeight = 35.0f;
} // namespace EditorLayout
