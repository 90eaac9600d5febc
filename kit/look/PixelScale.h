#pragma once

#include <juce_graphics/juce_graphics.h>

#include <cmath>

// How many device pixels one editor pixel covers where a Graphics context draws: the host's
// content scale, the desktop's and the size the user chose, all multiplied into the context's
// transform. Drawing that stays sharp at every size (blurred shadows made at the device's
// resolution, reduced artwork, LEDs on whole pixels) asks here instead of assuming 1.
namespace PixelScale
{
    inline float of (const juce::Graphics& g)
    {
        return juce::jmax (0.01f, g.getInternalContext().getPhysicalPixelScaleFactor());
    }

    /** Moves each edge of an area to the nearest device pixel boundary at the given scale, so a
        filled rectangle has no half-covered rows or columns. Assumes that the component draws
        with its origin on a device pixel, as every component of the editor's layout does at the
        sizes on offer. */
    inline juce::Rectangle<float> snapped (juce::Rectangle<float> area, float scale)
    {
        const auto snap = [scale] (float v) { return std::round (v * scale) / scale; };
        return juce::Rectangle<float>::leftTopRightBottom (snap (area.getX()), snap (area.getY()),
                                                           snap (area.getRight()), snap (area.getBottom()));
    }
} // namespace PixelScale
