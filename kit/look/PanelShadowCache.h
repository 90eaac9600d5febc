#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <tuple>

// Blurred shadow images for the panels, made once per size, corner radius, blur, colour and
// device scale and kept for the life of the process: blurring is the costly part of a panel,
// so every editor after the first only draws what was made before. A shadow is made at the
// resolution it is shown at (twice the pixels, blurred twice as far, at 200 %), so it is as
// soft as designed and no softer at every size. Message thread only.
class PanelShadowCache : private juce::DeletedAtShutdown
{
public:
    PanelShadowCache() = default;
    ~PanelShadowCache() override;

    /** A rounded rectangle of width x height editor pixels in colour, blurred by blurRadius
        (at least 2), inside a transparent margin of marginFor (blurRadius) pixels on every
        side, all measured in device pixels at deviceScale device pixels per editor pixel. */
    juce::Image get (int width, int height, float cornerRadius, int blurRadius, juce::Colour colour,
                     float deviceScale = 1.0f);

    /** The margin around the rectangle, wide enough for the blur to fade out inside it. */
    static int marginFor (int blurRadius) noexcept;

    /** The device scale the images are made at: kept to hundredths, so that a host's odd scale
        does not make a new image for every rounding difference. */
    static float quantised (float deviceScale) noexcept;

    /** The blur radius in device pixels for one in editor pixels (kept within the blur's range). */
    static int deviceBlurFor (int blurRadius, float deviceScale) noexcept;

    size_t getNumImages() const noexcept { return images.size(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (PanelShadowCache)

private:
    // width, height, corner radius in hundredths of a pixel, blur radius, ARGB colour, device
    // scale in hundredths.
    using Key = std::tuple<int, int, int, int, juce::uint32, int>;

    std::map<Key, juce::Image> images;

    JUCE_DECLARE_NON_COPYABLE (PanelShadowCache)
};
