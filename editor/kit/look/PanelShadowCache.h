#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <tuple>

// Blurred shadow images for the panels, made once per size, corner radius, blur and colour
// and kept for the life of the process: blurring is the costly part of a panel, so every
// editor after the first only draws what was made before. Message thread only.
class PanelShadowCache : private juce::DeletedAtShutdown
{
public:
    PanelShadowCache() = default;
    ~PanelShadowCache() override;

    /** A rounded rectangle of width x height in colour, blurred by blurRadius (at least 2),
        inside a transparent margin of marginFor (blurRadius) pixels on every side. */
    juce::Image get (int width, int height, float cornerRadius, int blurRadius, juce::Colour colour);

    /** The margin around the rectangle, wide enough for the blur to fade out inside it. */
    static int marginFor (int blurRadius) noexcept;

    size_t getNumImages() const noexcept { return images.size(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PanelShadowCache)

private:
    // width, height, corner radius in hundredths of a pixel, blur radius, ARGB colour.
    using Key = std::tuple<int, int, int, int, juce::uint32>;

    std::map<Key, juce::Image> images;

    JUCE_DECLARE_NON_COPYABLE (PanelShadowCache)
};
