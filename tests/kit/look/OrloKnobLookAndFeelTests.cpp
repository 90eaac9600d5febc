/*
 * Tests OrloKnobLookAndFeel, which draws knobs and slider thumbs from images chosen by a slider's
 * "knob_type" property. It cross-fades to a vintage variant when the slider has a "vintage_asset"
 * property and the vintage amount moves. The fixture builds sliders styled as the editor styles
 * them and paints them into a RecordingRenderer. That renderer logs every drawn image with its
 * pixel data, area and opacity, and the look-and-feel is detached before the sliders go. The tests
 * cover the image set, sharing of decoded images, blend layers and opacities, rotation, the
 * vertical track layout, thumb placement and size, JUCE's fallback drawing and reference pictures.
 */
#include "kit/look/EditorLayout.h"
#include "kit/look/OrloKnobLookAndFeel.h"
#include "support/GoldenImages.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace
{
using testing_helpers::RecordingRenderer;

// The painted pixels, plus the log of images drawn, in drawing order with the bottom layer first.
struct Drawing
{
    juce::Image image;
    std::vector<RecordingRenderer::DrawnImage> drawnImages;
};

/** A slider dressed as the editor dresses its knobs and thumbs. */
struct SliderLook
{
    // Stored as the "knob_type" property. It names the base image key, such as "green"; a key with
    // no image for the slider's kind makes the control fall back to JUCE's own drawing.
    const char* knobType;
    const char* vintageAsset; // nullptr: no "vintage_asset"
};

class OrloKnobLookAndFeelTest : public ::testing::Test
{
protected:
    // Runs before any member is destroyed, so every slider drops its pointer to lookAndFeel while
    // both still exist.
    ~OrloKnobLookAndFeelTest() override
    {
        for (auto& slider : sliders)
            slider->setLookAndFeel (nullptr);
    }

    // The true argument makes the knob stop at its end angles instead of wrapping round. The
    // default 112 x 112 bounds are square.
    juce::Slider& makeKnob (SliderLook look, juce::Rectangle<int> bounds = { 0, 0, 112, 112 })
    {
        auto& knob = makeSlider (look, juce::Slider::RotaryVerticalDrag);
        knob.setRotaryParameters (EditorLayout::knobStartAngle, EditorLayout::knobEndAngle, true);
        knob.setBounds (bounds);
        return knob;
    }

    juce::Slider& makeVerticalSlider (SliderLook look, juce::Rectangle<int> bounds = { 0, 0, 48, 256 })
    {
        auto& slider = makeSlider (look, juce::Slider::LinearVertical);
        slider.setBounds (bounds);
        return slider;
    }

    // The Graphics lives in its own scope so it is finished before the image and log are returned.
    // The true argument to paintEntireComponent ignores the component's own alpha, so only the
    // look-and-feel sets the opacity.
    static Drawing draw (juce::Slider& slider)
    {
        juce::Image image (juce::Image::ARGB, slider.getWidth(), slider.getHeight(), true, juce::SoftwareImageType());
        RecordingRenderer renderer (image);
        {
            juce::Graphics g (renderer);
            slider.paintEntireComponent (g, true);
        }
        return { image, renderer.drawnImages };
    }

    // Gives the address of the pixel data behind a named image. Tests compare it with the logged
    // pixels to tell which image was drawn without comparing pixels.
    const juce::ImagePixelData* pixelsOf (const char* key) const
    {
        return &*lookAndFeel.getImage (key).getPixelData();
    }

    OrloKnobLookAndFeel lookAndFeel;

private:
    juce::Slider& makeSlider (SliderLook look, juce::Slider::SliderStyle style)
    {
        // Each Slider sits behind a unique_ptr, so references handed out by makeKnob stay valid
        // when the vector grows.
        auto& slider = *sliders.emplace_back (std::make_unique<juce::Slider> (style, juce::Slider::NoTextBox));
        slider.setLookAndFeel (&lookAndFeel);
        slider.setRange (0.0, 1.0);
        // The look-and-feel reads these properties by name when it draws, so they must be set
        // before painting.
        slider.getProperties().set ("knob_type", look.knobType);
        if (look.vintageAsset != nullptr)
            slider.getProperties().set ("vintage_asset", look.vintageAsset);
        return slider;
    }

    std::vector<std::unique_ptr<juce::Slider>> sliders;
};

// "slider" is only a vintage-asset value and has no image of its own. The thumb is 35 pixels high
// by default, and a tiny scale is held at 1: 0.001 x 35 = 0.035 comes back as 1.0.
TEST_F (OrloKnobLookAndFeelTest, HoldsTheSevenImagesAndTheThumbSize)
{
    for (const auto* key : { "green", "yellow", "black", "smallBlack", "sliderGreen", "sliderYellow", "sliderBlack" })
        EXPECT_TRUE (lookAndFeel.getImage (key).isValid()) << key;
    EXPECT_FALSE (lookAndFeel.getImage ("slider").isValid());

    EXPECT_FLOAT_EQ (lookAndFeel.getSliderThumbDrawHeight(), 35.0f);
    lookAndFeel.setSliderThumbScale (0.001f);
    EXPECT_FLOAT_EQ (lookAndFeel.getSliderThumbDrawHeight(), 1.0f);
}

TEST_F (OrloKnobLookAndFeelTest, EditorsShareTheDecodedImages)
{
    // getPixelData returns a shared pointer, so equal pointers mean both instances draw from one
    // decoded copy.
    const OrloKnobLookAndFeel another;
    EXPECT_EQ (another.getImage ("green").getPixelData(), lookAndFeel.getImage ("green").getPixelData());
    EXPECT_EQ (another.getImage ("sliderBlack").getPixelData(), lookAndFeel.getImage ("sliderBlack").getPixelData());
}

// Which images a control draws, bottom first, at which opacity, as the vintage amount moves.
struct BlendCase
{
    const char* description;
    SliderLook look;
    bool rotary;
    float vintageAmount;
    bool vintageUnder;
    // Pairs of image key and opacity, bottom layer first. vintageUnder decides whether the vintage
    // image is the opaque bottom layer or the translucent top one.
    std::vector<std::pair<const char*, float>> expected;
};

void PrintTo (const BlendCase& blendCase, std::ostream* out)
{
    *out << blendCase.description;
}

// With vintageUnder set, yellow is drawn opaque at the bottom and green above it at 1 minus the
// amount (0.5 gives 0.5, 0.998 gives 0.002). Without it, green is at the bottom and yellow above
// at the amount. Amounts very near either end (0.0009, 0.9995) draw one image, and amounts outside
// 0 to 1 act as the nearer end. Only a green base with a matching asset blends: "knob" for knobs
// and "slider" for thumbs (0.25 gives sliderGreen at 0.75). Every other pairing draws its base
// image alone.
const BlendCase blendCases[] {
    { "InputKnobModern", { "green", "knob" }, true, 0.0f, true, { { "green", 1.0f } } },
    { "InputKnobBarelyVintage", { "green", "knob" }, true, 0.0009f, true, { { "green", 1.0f } } },
    { "InputKnobHalfway", { "green", "knob" }, true, 0.5f, true, { { "yellow", 1.0f }, { "green", 0.5f } } },
    { "InputKnobHalfwayVintageOver", { "green", "knob" }, true, 0.5f, false, { { "green", 1.0f }, { "yellow", 0.5f } } },
    { "InputKnobNearlyVintage", { "green", "knob" }, true, 0.998f, true, { { "yellow", 1.0f }, { "green", 0.002f } } },
    { "InputKnobAlmostFullyVintage", { "green", "knob" }, true, 0.9995f, true, { { "yellow", 1.0f } } },
    { "InputKnobVintage", { "green", "knob" }, true, 1.0f, true, { { "yellow", 1.0f } } },
    { "AmountAboveOneIsVintage", { "green", "knob" }, true, 3.0f, false, { { "yellow", 1.0f } } },
    { "AmountBelowZeroIsModern", { "green", "knob" }, true, -1.0f, true, { { "green", 1.0f } } },
    { "AttackKnobHalfway", { "black", nullptr }, true, 0.5f, true, { { "black", 1.0f } } },
    { "AttackKnobVintage", { "black", nullptr }, true, 1.0f, true, { { "black", 1.0f } } },
    { "ShapeKnobVintage", { "smallBlack", nullptr }, true, 1.0f, true, { { "smallBlack", 1.0f } } },
    { "RatioThumbModern", { "sliderGreen", "slider" }, false, 0.0f, true, { { "sliderGreen", 1.0f } } },
    { "RatioThumbHalfway", { "sliderGreen", "slider" }, false, 0.25f, true, { { "sliderYellow", 1.0f }, { "sliderGreen", 0.75f } } },
    { "RatioThumbVintage", { "sliderGreen", "slider" }, false, 1.0f, true, { { "sliderYellow", 1.0f } } },
    { "GreenThumbWithoutVintageAsset", { "sliderGreen", nullptr }, false, 0.5f, true, { { "sliderGreen", 1.0f } } },
    { "GreenThumbAskingForAKnobBlend", { "sliderGreen", "knob" }, false, 0.5f, true, { { "sliderGreen", 1.0f } } },
    { "ThresholdThumbHalfway", { "sliderBlack", "slider" }, false, 0.5f, true, { { "sliderBlack", 1.0f } } },
};

class VintageBlend : public OrloKnobLookAndFeelTest,
                     public ::testing::WithParamInterface<BlendCase>
{
};

TEST_P (VintageBlend, DrawsTheExpectedImagesAtTheirOpacities)
{
    const auto& blend = GetParam();
    // The vintage amount and layering are set on the look-and-feel, not the slider, so they apply
    // to every slider that uses it.
    auto& slider = blend.rotary ? makeKnob (blend.look) : makeVerticalSlider (blend.look);
    slider.setValue (0.3);
    lookAndFeel.setVintageAmount (blend.vintageAmount);
    lookAndFeel.setVintageUnder (blend.vintageUnder);

    const auto drawn = draw (slider).drawnImages;
    // The size is asserted first so the loop's indexing of expected stays in range.
    ASSERT_EQ (drawn.size(), blend.expected.size());
    // The opacity tolerance is half a byte step, about 0.00196. For 0.002: 0.002 x 255 = 0.51
    // rounds to 1, read back as 0.00392, which is off by 0.00192 and still inside.
    for (size_t i = 0; i < drawn.size(); ++i)
    {
        EXPECT_EQ (drawn[i].pixels, pixelsOf (blend.expected[i].first)) << "layer " << i << " should be " << blend.expected[i].first;
        // The graphics context keeps opacity as a byte.
        EXPECT_NEAR (drawn[i].opacity, blend.expected[i].second, 0.5f / 255.0f + 1.0e-6f) << "layer " << i;
    }
}

INSTANTIATE_TEST_SUITE_P (OrloKnobLookAndFeel, VintageBlend, ::testing::ValuesIn (blendCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.description); });

TEST_F (OrloKnobLookAndFeelTest, HalfwayTheInputKnobIsHalfGreenOverFullYellow)
{
    auto& knob = makeKnob ({ "green", "knob" });
    knob.setValue (0.4);

    lookAndFeel.setVintageAmount (0.0f);
    const auto green = draw (knob).image;
    lookAndFeel.setVintageAmount (1.0f);
    const auto yellow = draw (knob).image;
    lookAndFeel.setVintageAmount (0.5f);
    const auto halfway = draw (knob).image;
    lookAndFeel.setVintageAmount (0.9995f);
    const auto nearlyVintage = draw (knob).image;

    // Inside the knob both images are opaque: the blend is the plain average of the two.
    int comparedPixels = 0;
    // Samples every third pixel from 20 to 89 on both axes, a 24 x 24 grid of 576 points in the
    // middle of the 112-pixel knob.
    for (int y = 20; y < 92; y += 3)
    {
        for (int x = 20; x < 92; x += 3)
        {
            const auto g = green.getPixelAt (x, y), v = yellow.getPixelAt (x, y), h = halfway.getPixelAt (x, y);
            // Pixels that are not opaque in both pictures, such as near the knob's round edge,
            // would not blend as a plain average, so they are skipped.
            if (g.getAlpha() < 255 || v.getAlpha() < 255)
                continue;
            ++comparedPixels;
            EXPECT_EQ (h.getAlpha(), 255);
            // A tolerance of 2 covers the half opacity being stored as a byte and the integer
            // division.
            EXPECT_NEAR (h.getRed(), (g.getRed() + v.getRed()) / 2, 2) << x << ", " << y;
            EXPECT_NEAR (h.getGreen(), (g.getGreen() + v.getGreen()) / 2, 2) << x << ", " << y;
            EXPECT_NEAR (h.getBlue(), (g.getBlue() + v.getBlue()) / 2, 2) << x << ", " << y;
        }
    }
    // More than 200 of the 576 points must have been compared, so the loop cannot pass by skipping
    // everything.
    EXPECT_GT (comparedPixels, 200);
    EXPECT_GT (testing_helpers::largestPixelDifference (green, yellow), 60) << "the two looks should differ clearly";
    // At 0.9995 only yellow is drawn, as in the blend table, so the pixels match exactly.
    EXPECT_EQ (testing_helpers::largestPixelDifference (nearlyVintage, yellow), 0);
}

TEST_F (OrloKnobLookAndFeelTest, TheAttackKnobLooksTheSameAtEveryVintageAmount)
{
    // "black" has no vintage asset, so no amount changes what is drawn.
    auto& knob = makeKnob ({ "black", nullptr });
    knob.setValue (0.7);
    const auto modern = draw (knob).image;
    for (const auto amount : { 0.3f, 0.5f, 0.9995f, 1.0f })
    {
        lookAndFeel.setVintageAmount (amount);
        EXPECT_EQ (testing_helpers::largestPixelDifference (draw (knob).image, modern), 0) << amount;
    }
}

TEST_F (OrloKnobLookAndFeelTest, AKnobTurnsItsImageAboutTheCentreThrough270Degrees)
{
    // The control is 112 x 96, so the image is scaled to the shorter side. fit makes its width 96,
    // and it is centred across the 112 width.
    auto& knob = makeKnob ({ "green", nullptr }, { 0, 0, 112, 96 });
    const auto image = lookAndFeel.getImage ("green");
    const auto fit = 96.0f / static_cast<float> (image.getWidth());

    // The image as it should appear turned by angle about the middle of the 112 x 96 control.
    const auto expectedAt = [&] (float angle)
    {
        juce::Image expected (juce::Image::ARGB, 112, 96, true, juce::SoftwareImageType());
        juce::Graphics g (expected);
        g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
        // The steps run in order. Scale to 96 wide, shift right by (112 - 96) / 2 = 8 to centre,
        // then turn about the control's centre (56, 48).
        g.drawImageTransformed (image, juce::AffineTransform::scale (fit).translated (8.0f, 0.0f).rotated (angle, 56.0f, 48.0f));
        return expected;
    };

    // Half way the pointer is straight up, as drawn; the minimum is 135 degrees to the left of
    // that and the maximum 135 degrees to the right.
    for (const auto& [value, angle] : { std::pair { 0.5, 2.0f * juce::MathConstants<float>::pi },
                                        std::pair { 0.0, EditorLayout::knobStartAngle },
                                        std::pair { 1.0, EditorLayout::knobEndAngle } })
    {
        // 2π is a full turn, the same as the image drawn upright.
        knob.setValue (value);
        const auto drawing = draw (knob);
        ASSERT_EQ (drawing.drawnImages.size(), 1u);
        // Whatever the angle, the drawn area stays centred on the control.
        EXPECT_NEAR (drawing.drawnImages[0].area.getCentreX(), 56.0f, 0.01f);
        EXPECT_NEAR (drawing.drawnImages[0].area.getCentreY(), 48.0f, 0.01f);
        // A difference of up to 2 allows for resampling between JUCE's drawing and this reference.
        EXPECT_LE (testing_helpers::largestPixelDifference (drawing.image, expectedAt (angle)), 2) << value;
    }
    // This makes sure the ends truly differ, so the angle checks could not pass with an unturned
    // image.
    EXPECT_GT (testing_helpers::largestPixelDifference (expectedAt (EditorLayout::knobStartAngle), expectedAt (EditorLayout::knobEndAngle)), 60)
        << "the two ends should look different";
}

// The layout a slider gets for its track: vertical styles keep 32 pixels above and 48 below.
struct LayoutCase
{
    juce::Slider::SliderStyle style;
    juce::Rectangle<int> bounds;
    // Relative to the slider's own origin, not its position in the parent.
    juce::Rectangle<int> expectedTrack;
};

class SliderLayout : public OrloKnobLookAndFeelTest,
                     public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P (SliderLayout, PlacesTheTrackInsideTheComponent)
{
    const auto& layoutCase = GetParam();
    auto& slider = makeVerticalSlider ({ "sliderGreen", nullptr });
    slider.setSliderStyle (layoutCase.style);
    slider.setBounds (layoutCase.bounds);

    // The layout is computed without painting anything.
    const auto layout = lookAndFeel.getSliderLayout (slider);
    EXPECT_EQ (layout.sliderBounds, layoutCase.expectedTrack);
    // Sliders are made with NoTextBox, so no area is set aside for text.
    EXPECT_TRUE (layout.textBoxBounds.isEmpty());
}

// Vertical styles get a track from y 32 with height equal to the height minus 80, never below 0.
// So 256 gives 176, 328 gives 248, 100 gives 20, 81 gives 1, and 60 or 20 give 0. The bounds'
// position (304, 104) does not move the track. Horizontal and rotary styles get their whole local
// bounds unchanged.
INSTANTIATE_TEST_SUITE_P (OrloKnobLookAndFeel, SliderLayout,
                          ::testing::Values (LayoutCase { juce::Slider::LinearVertical, { 0, 0, 48, 256 }, { 0, 32, 48, 176 } },
                                             LayoutCase { juce::Slider::LinearVertical, { 304, 104, 80, 328 }, { 0, 32, 80, 248 } },
                                             LayoutCase { juce::Slider::LinearBarVertical, { 0, 0, 48, 256 }, { 0, 32, 48, 176 } },
                                             LayoutCase { juce::Slider::TwoValueVertical, { 0, 0, 40, 100 }, { 0, 32, 40, 20 } },
                                             LayoutCase { juce::Slider::ThreeValueVertical, { 0, 0, 40, 81 }, { 0, 32, 40, 1 } },
                                             LayoutCase { juce::Slider::LinearVertical, { 0, 0, 48, 60 }, { 0, 32, 48, 0 } },
                                             LayoutCase { juce::Slider::LinearVertical, { 0, 0, 48, 20 }, { 0, 32, 48, 0 } },
                                             LayoutCase { juce::Slider::LinearHorizontal, { 0, 0, 200, 40 }, { 0, 0, 200, 40 } },
                                             LayoutCase { juce::Slider::RotaryVerticalDrag, { 10, 10, 64, 64 }, { 0, 0, 64, 64 } }));

TEST_F (OrloKnobLookAndFeelTest, A256PixelSliderRunsFromY208UpToY32AndTheThumbFollows)
{
    auto& slider = makeVerticalSlider ({ "sliderGreen", "slider" });
    slider.setRange (-30.0, 30.0);

    // In a 48 x 256 slider the track runs from y 208 at the minimum to y 32 at the maximum. 0 sits
    // at the midpoint, 120, and -12.5 at 208 - 17.5 / 60 x 176 ≈ 156.67.
    EXPECT_FLOAT_EQ (slider.getPositionOfValue (-30.0), 208.0f);
    EXPECT_FLOAT_EQ (slider.getPositionOfValue (0.0), 120.0f);
    EXPECT_FLOAT_EQ (slider.getPositionOfValue (30.0), 32.0f);

    for (const auto value : { -30.0, -12.5, 0.0, 21.0, 30.0 })
    {
        slider.setValue (value);
        const auto drawing = draw (slider);
        ASSERT_EQ (drawing.drawnImages.size(), 1u);
        const auto thumb = drawing.drawnImages[0].area;
        EXPECT_NEAR (thumb.getCentreY(), slider.getPositionOfValue (value), 0.01f) << value;
        // The thumb is centred across the 48-pixel width.
        EXPECT_NEAR (thumb.getCentreX(), 24.0f, 0.01f);
        EXPECT_NEAR (thumb.getHeight(), 35.0f, 0.01f);
        // The width keeps the 84 : 82 proportions, 35 / 82 x 84 ≈ 35.85.
        EXPECT_NEAR (thumb.getWidth(), 35.0f / 82.0f * 84.0f, 0.01f);

        // The pixels agree: the thumb's opaque middle row is where the value is.
        const auto centreY = juce::roundToInt (slider.getPositionOfValue (value));
        EXPECT_EQ (drawing.image.getPixelAt (24, centreY).getAlpha(), 255) << value;
        // The thumb is 35 pixels high, so 20 pixels from its centre lies outside it, above or
        // below, and must be transparent.
        EXPECT_EQ (drawing.image.getPixelAt (24, centreY - 20).getAlpha(), 0) << value;
        EXPECT_EQ (drawing.image.getPixelAt (24, centreY + 20).getAlpha(), 0) << value;
    }
}

TEST_F (OrloKnobLookAndFeelTest, TheThresholdThumbKeepsItsWiderProportions)
{
    // The editor's threshold slider bounds, moved to the origin. The formula below shows the width
    // is 80.
    auto& slider = makeVerticalSlider ({ "sliderBlack", nullptr }, EditorLayout::thresholdSlider.withZeroOrigin());
    // 1.0 is the maximum, so the thumb centre sits at the top of the track, y 32.
    slider.setValue (1.0);
    const auto drawn = draw (slider).drawnImages;
    ASSERT_EQ (drawn.size(), 1u);
    EXPECT_NEAR (drawn[0].area.getWidth(), 63.17f, 0.01f);
    // Centred across 80: (80 - 63.17) / 2 ≈ 8.42.
    EXPECT_NEAR (drawn[0].area.getX(), (80.0f - 63.17f) / 2.0f, 0.01f);
    EXPECT_NEAR (drawn[0].area.getCentreY(), 32.0f, 0.01f);
}

TEST_F (OrloKnobLookAndFeelTest, ASliderWithoutAnImageOfItsOwnIsDrawnTheJuceWay)
{
    // "purple" names no image, and "green" is a knob image on a linear slider. Both fall back to
    // JUCE's default drawing, which draws no images but still paints more than 100 visible pixels.
    for (auto* slider : { &makeKnob ({ "purple", nullptr }), &makeVerticalSlider ({ "green", nullptr }) })
    {
        slider->setValue (0.6);
        const auto drawing = draw (*slider);
        EXPECT_TRUE (drawing.drawnImages.empty());
        EXPECT_GT (component_testing::countPixels (drawing.image, drawing.image.getBounds(),
                                                   [] (juce::Colour c) { return c.getAlpha() > 0; }), 100);
    }
}

// Reference pictures of the knobs and thumbs at both ends and the middle of their range, in
// both looks and half way between them for those that blend.
TEST_F (OrloKnobLookAndFeelTest, KnobsAndThumbsMatchTheirReferencePictures)
{
    struct Picture
    {
        const char* name;
        SliderLook look;
        bool rotary;
        juce::Rectangle<int> bounds;
    };
    // The editor's own control sizes, drawn at the origin. The shape knob uses a plain 64 x 64.
    const Picture pictures[] {
        { "knob-input", { "green", "knob" }, true, EditorLayout::inputKnob },
        { "knob-attack", { "black", nullptr }, true, EditorLayout::attackKnob },
        { "knob-shape", { "smallBlack", nullptr }, true, { 0, 0, 64, 64 } },
        { "slider-ratio", { "sliderGreen", "slider" }, false, EditorLayout::ratioSlider },
        { "slider-threshold", { "sliderBlack", nullptr }, false, EditorLayout::thresholdSlider },
    };
    const std::pair<const char*, float> looks[] { { "modern", 0.0f }, { "halfway", 0.5f }, { "vintage", 1.0f } };
    const std::pair<const char*, double> values[] { { "min", 0.0 }, { "mid", 0.5 }, { "max", 1.0 } };

    for (const auto& picture : pictures)
    {
        auto& slider = picture.rotary ? makeKnob (picture.look, picture.bounds.withZeroOrigin())
                                      : makeVerticalSlider (picture.look, picture.bounds.withZeroOrigin());
        for (const auto& [lookName, amount] : looks)
        {
            // A control without a vintage variant looks the same in every look.
            if (picture.look.vintageAsset == nullptr && amount > 0.0f)
                continue;

            lookAndFeel.setVintageAmount (amount);
            for (const auto& [valueName, value] : values)
            {
                slider.setValue (value);
                // Names come out like "knob-input-modern-min". Starting from juce::String makes
                // each + join text rather than add char pointers.
                const auto name = juce::String ("") + picture.name + "-" + lookName + "-" + valueName;
                // The snapshot is compared with the stored reference picture of that name.
                EXPECT_TRUE (testing_helpers::matchesGolden (slider.createComponentSnapshot (slider.getLocalBounds()), name));
            }
        }
    }
}
} // namespace
