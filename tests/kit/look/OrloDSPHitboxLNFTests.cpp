/*
 * Checks the hitbox look-and-feel's button shade. For plain buttons the shade follows the
 * highlight and down flags; for buttons that report their own hover amount it follows that amount.
 * The tests also check that the shade has transparent corners and that a button at rest draws
 * nothing at all.
 */
#include "kit/controls/HoverAnimation.h"
#include "kit/look/OrloColours.h"
#include "kit/look/OrloDSPHitboxLNF.h"
#include "support/ComponentTesting.h"

#include <gtest/gtest.h>

namespace
{
/** A button with a hover glide of its own, as the editor's buttons have. */
struct GlidingButton : juce::TextButton, HoverAmountSource
{
    float getHoverAmount() const noexcept override { return amount; }
    float amount = 0.0f;
};

// One drawing case: whether the button glides, its hover amount, the flags passed to the drawer,
// and the alpha expected at the centre.
struct ShadeCase
{
    const char* description;
    bool glides;
    float hoverAmount;
    bool highlighted, down;
    int expectedAlpha;
};

// Lets googletest print a case by its description in failure messages.
void PrintTo (const ShadeCase& shadeCase, std::ostream* out)
{
    *out << shadeCase.description;
}

// A plain button gets the full 204 alpha when highlighted or pressed. A gliding button ignores
// both flags and scales 204 by its hover amount, so 0.25 gives 51 and 0.001 rounds to 0.
const ShadeCase shadeCases[] {
    { "PlainButtonAtRest", false, 0.0f, false, false, 0 },
    { "PlainButtonHovered", false, 0.0f, true, false, 204 },
    { "PlainButtonPressed", false, 0.0f, false, true, 204 },
    { "GlidingButtonAtRestThoughHighlighted", true, 0.0f, true, true, 0 },
    { "GlidingButtonBarelyStarted", true, 0.001f, true, false, 0 },
    { "GlidingButtonQuarterWay", true, 0.25f, false, false, 51 },
    { "GlidingButtonHalfWay", true, 0.5f, true, false, 102 },
    { "GlidingButtonFullyLit", true, 1.0f, true, false, 204 },
};

class HitboxShade : public ::testing::TestWithParam<ShadeCase>
{
protected:
    OrloDSPHitboxLNF lookAndFeel;
};

TEST_P (HitboxShade, FollowsTheHoverAmount)
{
    const auto& shade = GetParam();
    GlidingButton gliding;
    juce::TextButton plain;
    juce::Button& button = shade.glides ? static_cast<juce::Button&> (gliding) : plain;
    gliding.amount = shade.hoverAmount;
    button.setBounds (0, 0, 128, 64);

    juce::Image image (juce::Image::ARGB, 128, 64, true, juce::SoftwareImageType());
    {
        juce::Graphics g (image);
        // The red passed in does not appear. Wherever the shade shows, the centre must be near
        // black instead.
        lookAndFeel.drawButtonBackground (g, button, juce::Colours::red, shade.highlighted, shade.down);
    }

    const auto middle = image.getPixelAt (64, 32);
    EXPECT_NEAR (middle.getAlpha(), shade.expectedAlpha, 1);
    if (shade.expectedAlpha > 0)
    {
        // Near black, within what storing a translucent colour premultiplied loses.
        EXPECT_NEAR (middle.getRed(), OrloColours::nearBlack.getRed(), 3);
        EXPECT_NEAR (middle.getGreen(), OrloColours::nearBlack.getGreen(), 3);
        EXPECT_NEAR (middle.getBlue(), OrloColours::nearBlack.getBlue(), 3);
    }

    // The shade has rounded corners.
    EXPECT_EQ (image.getPixelAt (0, 0).getAlpha(), 0);
    EXPECT_EQ (image.getPixelAt (127, 63).getAlpha(), 0);
}

INSTANTIATE_TEST_SUITE_P (OrloDSPHitboxLNF, HitboxShade, ::testing::ValuesIn (shadeCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.description); });

TEST (OrloDSPHitboxLNF, AButtonAtRestShowsNothingNotEvenItsText)
{
    OrloDSPHitboxLNF lookAndFeel;
    juce::TextButton button ("LOGO");
    button.setLookAndFeel (&lookAndFeel);
    button.setBounds (0, 0, 128, 64);

    // The snapshot goes through the button's own paint, so its text would show if it were drawn.
    // No pixel may have any alpha.
    const auto snapshot = button.createComponentSnapshot (button.getLocalBounds());
    EXPECT_EQ (component_testing::countPixels (snapshot, snapshot.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; }), 0);

    // Detaches the local look-and-feel before it goes out of scope.
    button.setLookAndFeel (nullptr);
}
} // namespace
