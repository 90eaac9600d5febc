#pragma once

#include <juce_graphics/juce_graphics.h>

// One whole knob with its pointer straight up, transparent outside the knob. The editor shows
// a value by rotating the image, so every shade on it is centred (a lit edge would turn with
// the pointer); the direction of the light comes from the shadow in the background instead.
class KnobArt
{
public:
    struct Style
    {
        juce::Colour capCentre, capEdge, pointer;
    };

    static Style green();
    static Style yellow();
    static Style black();

    // Radius of the knob's body as a fraction of half the image's width.
    static constexpr float bodyRadius = 0.70f;

    static juce::Image render (int size, const Style& style);
};
