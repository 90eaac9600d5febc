/*
 * Checks that the shared transparent call-out look draws a call-out box as its content alone, with
 * no border, background, shadow or arrow, judging by the rendered pixels.
 */
#include "dialogs/TransparentCalloutLaf.h"
#include "support/ComponentTesting.h"

#include <gtest/gtest.h>

using OrloDialog::TransparentCalloutLaf;

TEST (TransparentCalloutLaf, ACalloutShowsOnlyItsContent)
{
    struct RedPanel : juce::Component
    {
        void paint (juce::Graphics& g) override { g.fillAll (juce::Colours::red); }
    };

    juce::Component parent;
    parent.setSize (400, 300);
    RedPanel content;
    content.setSize (100, 50);

    juce::CallOutBox box (content, { 150, 40, 100, 20 }, &parent);
    box.setLookAndFeel (&TransparentCalloutLaf::getShared());
    // With no arrow and a zero border, updatePosition leaves the box exactly the size of its
    // content.
    box.setArrowSize (0.0f);
    box.updatePosition ({ 150, 40, 100, 20 }, parent.getLocalBounds());

    EXPECT_EQ (TransparentCalloutLaf::getShared().getCallOutBoxBorderSize (box), 0);
    EXPECT_EQ (box.getLocalBounds(), content.getBounds()) << "no border around the content";

    const auto image = component_testing::render (parent, juce::Colours::transparentBlack);
    const auto red = component_testing::countPixelsNear (image, juce::Colours::red);
    // A pixel counts as drawn when its alpha is above zero, so even a faint shadow or fill would
    // make this count larger than the red count.
    const auto drawn = component_testing::countPixels (image, image.getBounds(), [] (juce::Colour c) { return c.getAlpha() > 0; });
    EXPECT_EQ (red, 100 * 50);
    EXPECT_EQ (drawn, red) << "no background, shadow or arrow";

    // The shared look-and-feel is detached before the box goes out of scope.
    box.setLookAndFeel (nullptr);
}
