#pragma once

#include <juce_graphics/juce_graphics.h>

// One fader cap, lit from above, with its value line exactly across the image's middle (the
// editor centres the thumb on the slider's position).
class ThumbArt
{
public:
    struct Style
    {
        juce::Colour top, bottom, line;
    };

    static Style green();
    static Style yellow();
    static Style black();

    static juce::Image render (int width, int height, const Style& style);
};
