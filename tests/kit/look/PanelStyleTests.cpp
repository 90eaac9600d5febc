/*
 * Tests drawPanel with PanelStyle, the PanelShadowCache its shadows come from, and StackBlur.
 * Panels are painted into a RecordingRenderer, and the tests treat the number of image-alpha clips
 * it records as the number of shadows drawn. The process-wide cache's image count shows when a
 * shadow was blurred anew. The cache outlives each test, so a test that counts images draws a
 * panel size no other test uses. Further tests pin the default and accent style values, the blur's
 * weights, edge and ramp behaviour, and a reference picture of the accent panel.
 */
#include "kit/look/PanelShadowCache.h"
#include "kit/look/PanelStyle.h"
#include "kit/look/StackBlur.h"
#include "support/GoldenImages.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace
{
using testing_helpers::RecordingRenderer;

struct PanelDrawing
{
    juce::Image image;
    // How many image-alpha clips the renderer recorded while the panel was drawn.
    int shadowsDrawn;
};

PanelDrawing drawPanelImage (juce::Rectangle<int> bounds, const PanelStyle& style)
{
    // The image reaches the bounds' right and bottom edges, so a panel offset from the origin
    // still fits with its offset.
    juce::Image image (juce::Image::ARGB, bounds.getRight(), bounds.getBottom(), true, juce::SoftwareImageType());
    RecordingRenderer renderer (image);
    {
        juce::Graphics g (renderer);
        drawPanel (g, bounds.toFloat(), style);
    }
    return { image, renderer.imageAlphaClips };
}

// A default style with corner radius 12; only the two shadow colours are replaced, so sizes and
// blur radii stay the default's.
PanelStyle withShadowColours (juce::Colour first, juce::Colour second)
{
    auto style = PanelStyle::makeDefault (12.0f);
    style.shadow1.colour = first;
    style.shadow2.colour = second;
    return style;
}

TEST (PanelStyle, ATransparentShadowIsNotDrawnAtAll)
{
    const auto transparent = juce::Colours::transparentBlack;
    // White with zero alpha is fully transparent without being transparentBlack, so this checks
    // that transparency is judged by alpha alone.
    const auto white = juce::Colours::white.withAlpha (0.0f);
    const auto shadow = juce::Colours::black.withAlpha (0.4f);
    auto& cache = *PanelShadowCache::getInstance();

    struct Case
    {
        juce::Colour first, second;
        int expectedShadows;
    };
    // Both transparent gives no shadow, and either one visible gives exactly one.
    for (const auto& shadowCase : { Case { transparent, white, 0 }, Case { shadow, transparent, 1 }, Case { transparent, shadow, 1 } })
    {
        // A size no other test draws, so the cache shows what this panel made.
        const auto imagesBefore = cache.getNumImages();
        const auto drawing = drawPanelImage ({ 0, 0, 171, 93 }, withShadowColours (shadowCase.first, shadowCase.second));
        EXPECT_EQ (drawing.shadowsDrawn, shadowCase.expectedShadows);
        // This bounds from above only: no more images may appear than shadows drawn, so a skipped
        // shadow is never blurred either.
        EXPECT_LE (cache.getNumImages() - imagesBefore, static_cast<size_t> (shadowCase.expectedShadows));
    }
}

TEST (PanelStyle, EachShadowIsBlurredOnceAndThenOnlyDrawn)
{
    auto& cache = *PanelShadowCache::getInstance();
    const auto style = PanelStyle::makeDefault (12.0f);

    const auto imagesBefore = cache.getNumImages();
    const auto first = drawPanelImage ({ 0, 0, 233, 117 }, style);
    // A new panel size adds two images, one per shadow.
    EXPECT_EQ (cache.getNumImages(), imagesBefore + 2);

    const auto again = drawPanelImage ({ 0, 0, 233, 117 }, style);
    EXPECT_EQ (cache.getNumImages(), imagesBefore + 2);
    EXPECT_EQ (again.shadowsDrawn, 2);
    // The cached shadows give exactly the pixels of the freshly blurred ones.
    EXPECT_EQ (testing_helpers::largestPixelDifference (first.image, again.image), 0);

    // Elsewhere in the editor the same panel needs no new shadows either.
    drawPanelImage ({ 40, 25, 233, 117 }, style);
    // The cache is found by size, not position, so the panel moved to (40, 25) reuses both
    // shadows.
    EXPECT_EQ (cache.getNumImages(), imagesBefore + 2);

    drawPanelImage ({ 0, 0, 233, 118 }, style);
    // One pixel taller, 118, is a new size and so adds two more images.
    EXPECT_EQ (cache.getNumImages(), imagesBefore + 4);
}

TEST (PanelStyle, ShadowsDarkenTheInsideAndNothingIsDrawnOutsideTheShape)
{
    const juce::Rectangle<int> bounds { 20, 20, 240, 160 };
    // The panel spans x 20 to 260 and y 20 to 180.
    const auto shadowed = drawPanelImage (bounds, PanelStyle::makeDefault (12.0f)).image;
    const auto plain = drawPanelImage (bounds, withShadowColours (juce::Colours::transparentBlack, juce::Colours::transparentBlack)).image;

    // Below the top edge the shadows show through the translucent fill...
    const auto shadedMiddle = shadowed.getPixelAt (140, 120), plainMiddle = plain.getPixelAt (140, 120);
    // The shadows lie under a translucent fill, so the middle gains alpha compared with the
    // unshadowed panel.
    EXPECT_GT (shadedMiddle.getAlpha(), plainMiddle.getAlpha());

    // ...and nothing lies outside the rounded panel: not around it, not in its corners.
    for (const auto& outside : { juce::Point<int> (10, 100), { 140, 10 }, { 140, 190 }, { 270, 100 }, { 21, 21 }, { 258, 178 } })
    {
        // The points lie left, above, below and right of the panel. (21, 21) and (258, 178) fall
        // inside the bounds but in corners cut away by the 12-pixel radius.
        EXPECT_EQ (shadowed.getPixelAt (outside.x, outside.y).getAlpha(), 0) << outside.toString();
        EXPECT_EQ (plain.getPixelAt (outside.x, outside.y).getAlpha(), 0) << outside.toString();
    }

    // The border is light and the fill dark.
    EXPECT_GT (shadowed.getPixelAt (140, 20).getBrightness(), shadowed.getPixelAt (140, 100).getBrightness());
}

TEST (PanelStyle, TheDefaultAndAccentStylesHoldTheirColours)
{
    // Without an argument the corner radius is 18; with 12 it is 12.
    const auto neutral = PanelStyle::makeDefault();
    EXPECT_EQ (neutral.shadow1.colour, juce::Colour (0x7A000000));
    EXPECT_EQ (neutral.shadow1.blurRadius, 52);
    EXPECT_FLOAT_EQ (neutral.shadow1.spread, 8.0f);
    EXPECT_FLOAT_EQ (neutral.shadow1.verticalOffset, 16.0f);
    EXPECT_EQ (neutral.shadow2.colour, juce::Colour (0x3B000000));
    EXPECT_EQ (neutral.shadow2.blurRadius, 32);
    EXPECT_EQ (neutral.fillTop, juce::Colour::fromFloatRGBA (0.06f, 0.06f, 0.07f, 0.87f));
    EXPECT_EQ (neutral.fillBottom, juce::Colour::fromFloatRGBA (0.01f, 0.01f, 0.02f, 0.82f));
    EXPECT_EQ (neutral.bottomShade.getAlpha(), 61);
    EXPECT_FLOAT_EQ (neutral.cornerRadius, 18.0f);
    EXPECT_FLOAT_EQ (PanelStyle::makeDefault (12.0f).cornerRadius, 12.0f);

    // The accent (33, 131, 60) tints the second shadow and the fill; components are truncated:
    // second shadow (75, 155, 97), fill top (63, 148, 86), fill bottom (26, 105, 48).
    const auto accent = PanelStyle::makeAccent (juce::Colour (0xFF21833C));
    EXPECT_EQ (accent.shadow1.colour, juce::Colour (0x4C000000));
    EXPECT_EQ (accent.shadow1.blurRadius, 36);
    EXPECT_EQ (accent.shadow2.colour, juce::Colour (0x244B9B61));
    EXPECT_EQ (accent.shadow2.blurRadius, 24);
    EXPECT_FLOAT_EQ (accent.shadow2.verticalOffset, 2.0f);
    EXPECT_EQ (accent.fillTop, juce::Colour (0xE63F9456));
    EXPECT_EQ (accent.fillBottom, juce::Colour (0xD61A6930));
    EXPECT_EQ (accent.border, juce::Colour (0x2EFFFFFF));
    EXPECT_EQ (accent.topHighlight.getAlpha(), 8);
    EXPECT_EQ (accent.bottomShade, juce::Colour (0x2E000000));
}

TEST (StackBlur, SpreadsAPointIntoATentOfTheRadius)
{
    juce::Image image (juce::Image::ARGB, 21, 21, true, juce::SoftwareImageType());
    image.setPixelAt (10, 10, juce::Colours::white);
    // With radius 3 the weights run 1 to 4 and back, summing to 16 per axis and 256 over both. The
    // white centre becomes 255 x 4 x 4 / 256 ≈ 63.75 alpha, and anything beyond 3 pixels stays 0.
    StackBlur::apply (image, 3);

    // Weights 1 2 3 4 3 2 1 along each axis, out of 16 per axis.
    const int weights[] { 1, 2, 3, 4, 3, 2, 1 };
    for (int dy = -4; dy <= 4; ++dy)
    {
        for (int dx = -4; dx <= 4; ++dx)
        {
            const auto inside = std::abs (dx) <= 3 && std::abs (dy) <= 3;
            const auto expected = inside ? 255.0 * weights[dx + 3] * weights[dy + 3] / 256.0 : 0.0;
            EXPECT_NEAR (image.getPixelAt (10 + dx, 10 + dy).getPixelARGB().getAlpha(), expected, 1.0) << dx << ", " << dy;
        }
    }
}

TEST (StackBlur, LeavesAnEvenColourAsItIsUpToTheEdges)
{
    // false leaves the image uncleared, but it is filled at once with one colour.
    juce::Image image (juce::Image::ARGB, 30, 12, false, juce::SoftwareImageType());
    image.clear (image.getBounds(), juce::Colour (200, 40, 90));
    // Border pixels keep the colour too, so the blur brings in nothing transparent from past the
    // image's edges.
    StackBlur::apply (image, 8);
    for (const auto& point : { juce::Point<int> (0, 0), { 29, 11 }, { 15, 6 } })
        EXPECT_EQ (image.getPixelAt (point.x, point.y), juce::Colour (200, 40, 90)) << point.toString();
}

TEST (StackBlur, ASharpEdgeBecomesARampAsWideAsTheBlur)
{
    // A 40 x 1 row, transparent up to x 20 and black from there.
    juce::Image image (juce::Image::ARGB, 40, 1, true, juce::SoftwareImageType());
    image.clear ({ 20, 0, 20, 1 }, juce::Colours::black);
    // With radius 5, a pixel sees 5 neighbours each way. x 14 reaches only to 19 and stays clear,
    // x 25 reaches back only to 20 and stays black, and alpha rises at every step in between.
    StackBlur::apply (image, 5);

    EXPECT_EQ (image.getPixelAt (14, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (25, 0).getAlpha(), 255);
    for (int x = 15; x < 25; ++x)
        EXPECT_LT (image.getPixelAt (x, 0).getAlpha(), image.getPixelAt (x + 1, 0).getAlpha()) << x;
}

TEST (PanelStyle, TheAccentPanelMatchesItsReferencePicture)
{
    // A 300 x 200 accent panel at the origin, compared with its stored reference picture.
    const auto accent = drawPanelImage ({ 0, 0, 300, 200 }, PanelStyle::makeAccent (juce::Colour (0xFF21833C))).image;
    EXPECT_TRUE (testing_helpers::matchesGolden (accent, "panel-accent"));
}
} // namespace
