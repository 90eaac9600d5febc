/*
 * Makes and keeps the blurred panel shadows. get builds a key from the request and returns the
 * stored image on a hit. Otherwise it fills a rounded rectangle in device pixels inside a margin,
 * blurs it and stores it. marginFor, quantised and deviceBlurFor are public so that drawing code
 * can compute the same margin and scale and map the image back.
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
    // Clears the singleton pointer so that a later getInstance builds a new cache instead of
    // returning the deleted one.
    clearSingletonInstance();
}

int PanelShadowCache::marginFor (int blurRadius) noexcept
{
    // Twice the radius plus six leaves room for the blur to fade out: a blur of 10 gives a margin
    // of 26.
    return juce::jmax (2 * juce::jmax (blurRadius, minimumBlur) + 6, 6);
}

float PanelShadowCache::quantised (float deviceScale) noexcept
{
    return (float) juce::roundToInt (juce::jmax (deviceScale, 0.01f) * 100.0f) / 100.0f;
}

int PanelShadowCache::deviceBlurFor (int blurRadius, float deviceScale) noexcept
{
    return juce::jlimit (minimumBlur, maximumBlur, juce::roundToInt ((float) juce::jmax (blurRadius, minimumBlur) * deviceScale));
}

juce::Image PanelShadowCache::get (int width, int height, float cornerRadius, int blurRadius, juce::Colour colour,
                                   float deviceScale)
{
    const auto scale = quantised (deviceScale);
    // Corner radius and scale are stored in hundredths, so floats that differ by less share one
    // key and one image.
    const Key key { width, height, juce::roundToInt (cornerRadius * 100.0f), juce::jmax (blurRadius, minimumBlur),
                    colour.getARGB(), juce::roundToInt (scale * 100.0f) };

    if (const auto found = images.find (key); found != images.end())
        return found->second;

    // Everything below is in device pixels.
    const auto blur = deviceBlurFor (blurRadius, scale);
    const auto margin = marginFor (blur);
    const auto deviceWidth = juce::jmax (1, juce::roundToInt ((float) width * scale));
    const auto deviceHeight = juce::jmax (1, juce::roundToInt ((float) height * scale));

    juce::Image image (juce::Image::ARGB, deviceWidth + 2 * margin, deviceHeight + 2 * margin, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        g.setColour (colour);
        g.fillRoundedRectangle (juce::Rectangle<int> (margin, margin, deviceWidth, deviceHeight).toFloat(),
                                static_cast<float> (std::get<2> (key)) / 100.0f * scale);
    }
    StackBlur::apply (image, blur);

    images.emplace (key, image);
    return image;
}
