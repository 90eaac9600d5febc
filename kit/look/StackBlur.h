#pragma once

#include <juce_graphics/juce_graphics.h>

// A stack blur, used to soften the panels' shadows. Each channel of each pixel becomes a
// tent-weighted average of its neighbours within the radius (weights 1, 2, ... radius + 1 ...
// 2, 1), first along the rows and then down the columns; pixels beyond the edges repeat the
// edge. It is the classic stack blur's result, computed exactly with running sums rather than
// the original's precomputed multiply-and-shift tables, so it costs the same at any radius.
// JUCE offers only convolution kernels, whose cost grows with the radius.
namespace StackBlur
{
    /** Blurs every channel of image in place; a radius below 1 leaves it unchanged. */
    void apply (juce::Image& image, int radius);
} // namespace StackBlur
