#include "kit/look/ArtworkDrawing.h"
#include "kit/look/EditorSizes.h"
#include "kit/look/PanelShadowCache.h"
#include "kit/look/PanelStyle.h"
#include "kit/look/PixelScale.h"
#include "support/GoldenImages.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

// Drawing at the pixel density the editor is shown at: the artwork drawn from halved copies
// below 100 %, the panels' shadows blurred in device pixels, and the sizes the editor offers.
namespace
{
using testing_helpers::RecordingRenderer;

/** One-pixel black and white stripes: the finest detail an image can hold. */
juce::Image stripes (int width, int height)
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixelAt (x, y, (x % 2 == 0) ? juce::Colours::white : juce::Colours::black);
    return image;
}

struct Drawn
{
    juce::Image image;
    std::vector<RecordingRenderer::DrawnImage> images;
};

/** source drawn at half scale (as the 2x artwork is) in a context scaled by deviceScale. */
Drawn drawArtwork (const juce::Image& source, float deviceScale)
{
    const auto size = (source.getBounds().toFloat() * 0.5f * deviceScale).getSmallestIntegerContainer();
    juce::Image target (juce::Image::ARGB, size.getWidth(), size.getHeight(), true, juce::SoftwareImageType());
    RecordingRenderer renderer (target);
    {
        juce::Graphics g (renderer);
        g.addTransform (juce::AffineTransform::scale (deviceScale));
        ArtworkDrawing::draw (g, source, juce::AffineTransform::scale (0.5f));
    }
    return { target, renderer.drawnImages };
}

double brightnessSpread (const juce::Image& image)
{
    double lowest = 1.0, highest = 0.0;
    for (int y = 1; y < image.getHeight() - 1; ++y)
        for (int x = 1; x < image.getWidth() - 1; ++x)
        {
            const auto b = (double) image.getPixelAt (x, y).getBrightness();
            lowest = juce::jmin (lowest, b);
            highest = juce::jmax (highest, b);
        }
    return highest - lowest;
}
} // namespace

TEST (ArtworkDrawing, HalvingAveragesEachTwoByTwoBlock)
{
    juce::Image image (juce::Image::ARGB, 3, 3, true, juce::SoftwareImageType());
    image.setPixelAt (0, 0, juce::Colour (200, 0, 0));
    image.setPixelAt (1, 0, juce::Colour (0, 100, 0));
    image.setPixelAt (0, 1, juce::Colour (0, 0, 40));
    image.setPixelAt (2, 2, juce::Colours::white);

    const auto half = ArtworkDrawing::halved (image);
    ASSERT_EQ (half.getWidth(), 2);
    ASSERT_EQ (half.getHeight(), 2);
    // Premultiplied, as drawn (read back through a Colour, so within a step of rounding).
    const auto average = half.getPixelAt (0, 0).getPixelARGB();
    EXPECT_NEAR (average.getRed(), 50, 1);
    EXPECT_NEAR (average.getGreen(), 25, 1);
    EXPECT_NEAR (average.getBlue(), 10, 1);
    EXPECT_EQ (average.getAlpha(), 191) << "three opaque pixels of four";
    EXPECT_EQ (half.getPixelAt (1, 1), juce::Colours::white) << "an odd corner stands alone";
    EXPECT_EQ (half.getPixelAt (1, 0).getAlpha(), 0);
}

TEST (ArtworkDrawing, TheArtworkIsDrawnItselfFrom100PercentUpAndFromAHalvedCopyBelow)
{
    const auto source = stripes (64, 32);
    const auto* sourcePixels = &*source.getPixelData();

    for (const auto scale : { 1.0f, 1.5f, 2.0f })
    {
        const auto drawn = drawArtwork (source, scale);
        ASSERT_EQ (drawn.images.size(), 1u);
        EXPECT_EQ (drawn.images[0].pixels, sourcePixels) << scale;
    }

    const auto small = drawArtwork (source, 0.75f);
    ASSERT_EQ (small.images.size(), 1u);
    EXPECT_NE (small.images[0].pixels, sourcePixels);
    EXPECT_EQ (small.images[0].area, juce::Rectangle<float> (0.0f, 0.0f, 32.0f, 16.0f)) << "drawn where the artwork goes";

    // The finest stripes below half their resolution: their grey average, not a beat pattern
    // of dark and light columns, which sampling between neighbours makes of them.
    EXPECT_LT (brightnessSpread (small.image), 0.1);
    juce::Image sampled (juce::Image::ARGB, small.image.getWidth(), small.image.getHeight(), true, juce::SoftwareImageType());
    {
        juce::Graphics g (sampled);
        g.addTransform (juce::AffineTransform::scale (0.75f));
        g.drawImageTransformed (source, juce::AffineTransform::scale (0.5f));
    }
    EXPECT_GT (brightnessSpread (sampled), 0.3) << "what plain sampling would have shown";

    // The copy is made once.
    const auto cached = ReducedArtworkCache::getInstance()->getNumImages();
    drawArtwork (source, 0.75f);
    EXPECT_EQ (ReducedArtworkCache::getInstance()->getNumImages(), cached);
}

TEST (PanelShadows, AreBlurredInDevicePixelsSoTheyLookTheSameAtEverySize)
{
    // A size no other test draws, so the cache shows what this panel made.
    const juce::Rectangle<int> bounds { 20, 20, 237, 157 };
    const auto style = PanelStyle::makeDefault (12.0f);
    const auto panelAt = [&] (float scale)
    {
        juce::Image image (juce::Image::ARGB, juce::roundToInt (280.0f * scale), juce::roundToInt (200.0f * scale), true,
                           juce::SoftwareImageType());
        juce::Graphics g (image);
        g.addTransform (juce::AffineTransform::scale (scale));
        drawPanel (g, bounds.toFloat(), style);
        return image;
    };

    auto& cache = *PanelShadowCache::getInstance();
    const auto before = cache.getNumImages();
    const auto at100 = panelAt (1.0f);
    const auto at200 = panelAt (2.0f);
    EXPECT_EQ (cache.getNumImages(), before + 4) << "each size has shadows of its own";

    // The first shadow made for 200 %: twice the pixels, blurred twice as far.
    const auto big = cache.get (237 + 16, 157 + 16, 12.0f, 52, style.shadow1.colour, 2.0f);
    EXPECT_EQ (cache.getNumImages(), before + 4) << "the same image as the panel drew";
    EXPECT_EQ (PanelShadowCache::deviceBlurFor (52, 2.0f), 104);
    EXPECT_EQ (big.getWidth(), 2 * (237 + 16) + 2 * PanelShadowCache::marginFor (104));

    // Down the middle of the panel, where the shadows darken it, the 200 % panel averaged back
    // to 100 % matches the 100 % one: the blur reaches as far across the panel at both sizes.
    for (int y = 24; y < 176; y += 8)
    {
        const auto small = at100.getPixelAt (140, y);
        int alpha = 0;
        for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
            alpha += at200.getPixelAt (280 + dx, 2 * y + dy).getAlpha();
        EXPECT_NEAR (alpha / 4, small.getAlpha(), 3) << "y " << y;
    }

    // Host scales with odd fractions share a shadow when they round alike.
    EXPECT_FLOAT_EQ (PanelShadowCache::quantised (1.2549f), 1.25f);
}

TEST (EditorSizes, OffersSixSizesAndMakesAnyRequestUsable)
{
    EXPECT_EQ (EditorSizes::choices.size(), 6u);
    EXPECT_FLOAT_EQ (EditorSizes::choices.front(), 0.75f);
    EXPECT_FLOAT_EQ (EditorSizes::choices.back(), 2.0f);

    const std::pair<double, float> requests[] { { 1.25, 1.25f }, { 0.2, 0.75f }, { 9.0, 2.0f }, { 0.0, 1.0f }, { -3.0, 1.0f },
                                                { std::numeric_limits<double>::quiet_NaN(), 1.0f },
                                                { std::numeric_limits<double>::infinity(), 1.0f } };
    for (const auto& [request, expected] : requests)
        EXPECT_FLOAT_EQ (EditorSizes::sanitised (request), expected) << request;

    EXPECT_EQ (EditorSizes::percentText (0.75f), "75%");
    EXPECT_EQ (EditorSizes::percentText (1.75f), "175%");
    EXPECT_EQ (EditorSizes::nearestChoice (1.3f), 2);
    EXPECT_EQ (EditorSizes::nearestChoice (5.0f), 5);

    // A control finds the size its editor is shown at; outside an editor it is 100 %.
    juce::Component editor, panel, control;
    editor.addChildComponent (panel);
    panel.addChildComponent (control);
    EXPECT_FLOAT_EQ (EditorSizes::chosenFor (control), 1.0f);
    EditorSizes::markChosen (editor, 1.5f);
    EXPECT_FLOAT_EQ (EditorSizes::chosenFor (control), 1.5f);
}

TEST (PixelScale, IsTheContextsDevicePixelsPerEditorPixel)
{
    juce::Image image (juce::Image::ARGB, 10, 10, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    EXPECT_FLOAT_EQ (PixelScale::of (g), 1.0f);
    g.addTransform (juce::AffineTransform::scale (1.5f).translated (3.0f, 1.0f));
    EXPECT_FLOAT_EQ (PixelScale::of (g), 1.5f);
    EXPECT_EQ (PixelScale::snapped ({ 6.33f, 7.33f, 16.84f, 16.84f }, 2.0f), juce::Rectangle<float> (6.5f, 7.5f, 16.5f, 16.5f));
}
