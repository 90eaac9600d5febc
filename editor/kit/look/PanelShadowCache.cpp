/*
 * Makes blurred rounded-rectangle shadow images and keeps them in a map keyed by size, corner
 * radius, blur and colour. A repeated request returns the stored image.
 */
#include "PanelShadowCache.h"

#include "StackBlur.h"

JUCE_IMPLEMENT_SINGLETON (PanelShadowCache)

namespace
{
    constexpr int minimumBlur = 2;
    constexpr int maximumBlur = 254;
} // namespace

PanelShadowCache::~PanelShadowCache()
{
    clearSingletonInstance();
}

int PanelShadowCache::marginFor (int blurRadius) noexcept
{
    // Twice the blur plus 6, with any blur below 2 counted as 2. So the margin is at least 10, and
    // blur 8 gives 22.
    return juce::jmax (2 * juce::jmax (blurRadius, minimumBlur) + 6, 6);
}

juce::Image PanelShadowCache::get (int width, int height, float cornerRadius, int blurRadius, juce::Colour colour)
{
    const auto blur = juce::jmax (blurRadius, minimumBlur);
    // The corner radius is keyed in hundredths, so 12.004 and 12.0 share one image, drawn with the
    // keyed radius.
    const Key key { width, height, juce::roundToInt (cornerRadius * 100.0f), blur, colour.getARGB() };

    if (const auto found = images.find (key); found != images.end())
        return found->second;

    const auto margin = marginFor (blur);
    juce::Image image (juce::Image::ARGB, width + 2 * margin, height + 2 * margin, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle (juce::Rectangle<int> (margin, margin, width, height).toFloat(),
                                static_cast<float> (std::get<2> (key)) / 100.0f);
    }
    // Only the blur given to StackBlur is capped at 254; the key and margin use the uncapped
    // value.
    StackBlur::apply (image, juce::jmin (blur, maximumBlur));

    images.emplace (key, image);
    return image;
}
