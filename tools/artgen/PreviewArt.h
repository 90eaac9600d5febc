#pragma once

#include "ArtFonts.h"

// A picture of the whole editor at its real size, made only from the artwork: the background,
// every knob and thumb at a sample value, the top bar, the captions and lit meters. It shows
// how the pieces fit before the editor itself draws them.
class PreviewArt
{
public:
    struct Images
    {
        juce::Image background, bigKnob, timeKnob, thumb, thresholdThumb;
    };

    PreviewArt (const Images& images, const ArtFonts& fonts, juce::Colour captionColour);

    juce::Image render() const;

private:
    void paintKnob (juce::Graphics&, const juce::Image&, juce::Rectangle<int> bounds, float proportion) const;
    void paintThumb (juce::Graphics&, const juce::Image&, juce::Rectangle<int> slider, float proportion) const;
    void paintTopBar (juce::Graphics&) const;
    void paintCaptions (juce::Graphics&) const;
    void paintMeter (juce::Graphics&, juce::Rectangle<int> meter, float leftLit, float rightLit,
                     bool growsUpwards, bool gainReduction) const;

    const Images& images;
    const ArtFonts& fonts;
    juce::Colour captionColour;
};
