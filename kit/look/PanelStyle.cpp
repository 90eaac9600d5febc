/*
 * Builds panel styles and draws them. The two factories fill a PanelStyle with fixed shadows,
 * colours and a radius. drawPanel paints the style in layers: both shadows, then the gradient
 * fill, the top highlight, the bottom shade and the border, all clipped to the rounded shape. The
 * shadows come from PanelShadowCache, which works in device pixels. drawShadow maps the cached
 * image back into editor pixels and uses its alpha as a clip mask.
 */
#include "PanelStyle.h"

#include "PanelShadowCache.h"
#include "PixelScale.h"

namespace
{
    juce::uint8 towardsWhite (juce::uint8 component, double keep)
    {
        // keep scales the distance from white: with keep 0.8, a component of 100 becomes 255 - 155
        // × 0.8 = 131.
        return static_cast<juce::uint8> (255.0 - (255.0 - component) * keep);
    }

    juce::uint8 towardsBlack (juce::uint8 component, double keep)
    {
        // keep scales the component towards black, truncated: 100 at 0.8 becomes 80.
        return static_cast<juce::uint8> (component * keep);
    }

    juce::Colour lightened (juce::Colour c, double keep, juce::uint8 alpha)
    {
        return juce::Colour (towardsWhite (c.getRed(), keep), towardsWhite (c.getGreen(), keep), towardsWhite (c.getBlue(), keep), alpha);
    }

    juce::Colour darkened (juce::Colour c, double keep, juce::uint8 alpha)
    {
        return juce::Colour (towardsBlack (c.getRed(), keep), towardsBlack (c.getGreen(), keep), towardsBlack (c.getBlue(), keep), alpha);
    }

    void drawShadow (juce::Graphics& g, juce::Rectangle<float> bounds, float cornerRadius, const PanelShadow& shadow)
    {
        // A transparent shadow or an empty clip draws nothing, so no image is made or looked up
        // for it.
        if (shadow.colour.isTransparent() || g.isClipEmpty())
            return;

        // The spread widens the shadow on every side: a 200 × 100 panel with a spread of 8 asks
        // for a 216 × 116 shadow.
        const auto width = juce::jmax (1, juce::roundToInt (bounds.getWidth() + 2.0f * shadow.spread));
        const auto height = juce::jmax (1, juce::roundToInt (bounds.getHeight() + 2.0f * shadow.spread));

        // The shadow image is made in device pixels and shrunk back into editor pixels here.
        const auto scale = PanelShadowCache::quantised (PixelScale::of (g));
        auto& cache = *PanelShadowCache::getInstance();
        const auto image = cache.get (width, height, cornerRadius, shadow.blurRadius, shadow.colour, scale);
        const auto deviceMargin = PanelShadowCache::marginFor (PanelShadowCache::deviceBlurFor (shadow.blurRadius, scale));
        // Dividing the editor size by the image's size without its margins gives the shrink
        // factor: 216 wide at 200 % makes 432 device pixels, so scaleX is 0.5.
        const auto scaleX = (float) width / (float) (image.getWidth() - 2 * deviceMargin);
        const auto scaleY = (float) height / (float) (image.getHeight() - 2 * deviceMargin);

        const juce::Graphics::ScopedSaveState state (g);
        // Places the image's inner rectangle on the spread-out bounds, moved down by
        // verticalOffset, with the scaled margin lying outside them.
        g.reduceClipRegion (image, juce::AffineTransform::scale (scaleX, scaleY)
                                       .translated (bounds.getX() - shadow.spread - scaleX * (float) deviceMargin,
                                                    bounds.getY() - shadow.spread + shadow.verticalOffset - scaleY * (float) deviceMargin));
        g.fillAll();
    }
} // namespace

PanelStyle PanelStyle::makeDefault (float cornerRadius)
{
    PanelStyle style;
    // The values follow PanelShadow's field order: colour, blur radius, spread and vertical
    // offset.
    style.shadow1 = { juce::Colours::black.withAlpha (static_cast<juce::uint8> (122)), 52, 8.0f, 16.0f };
    style.shadow2 = { juce::Colours::black.withAlpha (static_cast<juce::uint8> (59)), 32, 4.0f, 5.0f };
    style.fillTop = juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f);
    style.fillBottom = juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f);
    style.border = juce::Colours::white.withAlpha (0.2f);
    style.topHighlight = juce::Colours::white.withAlpha (0.1f);
    style.bottomShade = juce::Colours::black.withAlpha (static_cast<juce::uint8> (61));
    style.cornerRadius = cornerRadius;
    style.borderThickness = 1.0f;
    return style;
}

PanelStyle PanelStyle::makeAccent (juce::Colour accent)
{
    PanelStyle style;
    style.shadow1 = { juce::Colours::black.withAlpha (static_cast<juce::uint8> (76)), 36, 5.0f, 10.0f };
    // The second shadow is the accent lifted towards white, so this style's panel gets a coloured
    // shadow inside its edge.
    style.shadow2 = { lightened (accent, 0.8064516, 36), 24, 2.0f, 2.0f };
    style.fillTop = lightened (accent, 0.862069, 230);
    style.fillBottom = darkened (accent, 0.8064516, 214);
    style.border = juce::Colours::white.withAlpha (static_cast<juce::uint8> (46));
    style.topHighlight = juce::Colours::white.withAlpha (static_cast<juce::uint8> (8));
    style.bottomShade = juce::Colours::black.withAlpha (static_cast<juce::uint8> (46));
    style.cornerRadius = 18.0f;
    style.borderThickness = 1.0f;
    return style;
}

void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style)
{
    juce::Path shape;
    shape.addRoundedRectangle (bounds, style.cornerRadius);

    // The saved state gives the caller its clip back when drawPanel returns.
    const juce::Graphics::ScopedSaveState state (g);
    g.reduceClipRegion (shape);

    // shadow1 is drawn first and shadow2 over it.
    drawShadow (g, bounds, style.cornerRadius, style.shadow1);
    drawShadow (g, bounds, style.cornerRadius, style.shadow2);

    g.setGradientFill (juce::ColourGradient::vertical (style.fillTop, bounds.getY(), style.fillBottom, bounds.getBottom()));
    g.fillPath (shape);

    // Light catches the upper part of the glass and the lower part falls into shade.
    constexpr float inset = 1.5f;
    // Clamped at zero, so a panel narrower than 3 pixels gets an empty highlight and shade instead
    // of a negative width.
    const auto innerWidth = juce::jmax (0.0f, bounds.getWidth() - 2.0f * inset);
    const auto innerHeight = juce::jmax (0.0f, bounds.getHeight() - 2.0f * inset);

    // The highlight takes up to 46 % of the height and the shade up to 52 %, so they overlap
    // slightly: a 100-pixel panel gives 46 and 52 within an inner height of 97.
    const juce::Rectangle<float> highlight (bounds.getX() + inset, bounds.getY() + inset, innerWidth,
                                            juce::jmin (innerHeight, 0.46f * bounds.getHeight()));
    if (! highlight.isEmpty())
    {
        g.setGradientFill (juce::ColourGradient::vertical (style.topHighlight, highlight.getY(),
                                                           style.topHighlight.withAlpha (0.0f), highlight.getBottom()));
        g.fillRect (highlight);
    }

    const auto shadeHeight = juce::jmin (innerHeight, 0.52f * bounds.getHeight());
    const juce::Rectangle<float> shade (bounds.getX() + inset, bounds.getBottom() - inset - shadeHeight, innerWidth, shadeHeight);
    if (! shade.isEmpty())
    {
        g.setGradientFill (juce::ColourGradient::vertical (style.bottomShade.withAlpha (0.0f), shade.getY(),
                                                           style.bottomShade, shade.getBottom()));
        g.fillRect (shade);
    }

    // The half-pixel inset lets a 1-pixel stroke fill whole pixels on bounds with whole-number
    // edges, and keeps it inside the clip.
    const juce::Rectangle<float> borderArea (bounds.getX() + 0.5f, bounds.getY() + 0.5f, juce::jmax (0.0f, bounds.getWidth() - 1.0f),
                                             juce::jmax (0.0f, bounds.getHeight() - 1.0f));
    g.setColour (style.border);
    g.drawRoundedRectangle (borderArea, style.cornerRadius, style.borderThickness);
}
