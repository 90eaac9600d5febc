/*
 * Draws one fader cap into a transparent image of the requested size, with every dimension
 * measured in units of height/82. The layers go from the bottom up: a soft drop shadow, a vertical
 * face gradient that changes sharply around the middle, darkened left and right edges, grip
 * ridges, the value line, and lastly a top highlight and an outline. The three named styles supply
 * only the two face colours and the value line colour, so every other part of the drawing is the
 * same for all of them.
 */
#include "ThumbArt.h"

namespace
{
    // Parses an ARGB hex string with juce::Colour::fromString, which keeps the style definitions
    // to one line each.
    juce::Colour argb (const char* text) { return juce::Colour::fromString (text); }
}

// Each style is aggregate-initialised in the member order top, bottom, line.
ThumbArt::Style ThumbArt::green() { return { argb ("FF35A658"), argb ("FF155E2A"), argb ("FFF2F0E9") }; }
ThumbArt::Style ThumbArt::yellow() { return { argb ("FFF6CD66"), argb ("FFBC8420"), argb ("FF1C1C1C") }; }
ThumbArt::Style ThumbArt::black() { return { argb ("FF414246"), argb ("FF121315"), argb ("FFF2F0E9") }; }

juce::Image ThumbArt::render (int width, int height, const Style& style)
{
    // The image starts cleared (the true argument), so the shadow and the rounded corners blend
    // over whatever is drawn behind the thumb.
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    // All sizes are given for a nominal 82-pixel cap: a 41-pixel image gives a unit of 0.5, so the
    // 6-unit vertical inset of the body becomes 3 pixels.
    const auto unit = static_cast<float> (height) / 82.0f;
    const auto body = image.getBounds().toFloat().reduced (4.0f * unit, 6.0f * unit);
    const auto corner = 7.0f * unit;
    // This is the centre of the image rather than of the body, but the body is inset
    // symmetrically, so the two coincide.
    const auto middle = static_cast<float> (height) * 0.5f;

    // Shadow cast downwards onto the panel, built from a few widening soft layers.
    for (int layer = 3; layer >= 1; --layer)
    {
        // The layers run from widest (3.9 units) to narrowest (1.3), each at alpha 0.16. Their
        // overlap builds up density towards the cap, which gives the shadow a soft edge. Each
        // layer is shifted 3 units down.
        const auto spread = static_cast<float> (layer) * 1.3f * unit;
        g.setColour (juce::Colours::black.withAlpha (0.16f));
        g.fillRoundedRectangle (body.translated (0.0f, 3.0f * unit).expanded (spread), corner + spread);
    }

    // The face slopes towards the value line from both sides: light above, shaded below.
    {
        // Both x coordinates are 0, so the colour depends only on y.
        juce::ColourGradient face (style.top, 0.0f, body.getY(), style.bottom, 0.0f, body.getBottom(), false);
        // The stops at 0.47 and 0.53 make a step across the middle: just above it the face is 55%
        // of the way to the bottom colour, just below it only 25%.
        face.addColour (0.47, style.top.interpolatedWith (style.bottom, 0.55f));
        face.addColour (0.53, style.top.interpolatedWith (style.bottom, 0.25f));
        g.setGradientFill (face);
        g.fillRoundedRectangle (body, corner);
    }
    {
        // Darkens only the outer 18% of each side; the middle 64% stays transparent.
        juce::ColourGradient sides (juce::Colours::black.withAlpha (0.3f), body.getX(), 0.0f,
                                    juce::Colours::black.withAlpha (0.3f), body.getRight(), 0.0f, false);
        sides.addColour (0.18, juce::Colours::transparentBlack);
        sides.addColour (0.82, juce::Colours::transparentBlack);
        g.setGradientFill (sides);
        g.fillRoundedRectangle (body, corner);
    }

    // Grip ridges above and below the value line.
    const auto ridgeLeft = body.getX() + 6.0f * unit;
    const auto ridgeRight = body.getRight() - 6.0f * unit;
    // There are three ridges on each side of the middle, at 11, 18 and 25 units. Each is a dark
    // 1.6-unit groove with a fainter 1-unit highlight just beneath it.
    for (auto offset : { 11.0f, 18.0f, 25.0f })
    {
        for (auto direction : { -1.0f, 1.0f })
        {
            const auto y = middle + direction * offset * unit;
            g.setColour (juce::Colours::black.withAlpha (0.32f));
            g.fillRect (juce::Rectangle<float> (ridgeLeft, y - 1.0f * unit, ridgeRight - ridgeLeft, 1.6f * unit));
            g.setColour (juce::Colours::white.withAlpha (0.14f));
            g.fillRect (juce::Rectangle<float> (ridgeLeft, y + 0.6f * unit, ridgeRight - ridgeLeft, 1.0f * unit));
        }
    }

    // Value line.
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    // The wider dark band shows 1.3 units above and below the coloured line drawn over it, giving
    // the line a shadow.
    g.fillRect (juce::Rectangle<float> (body.getX(), middle - 3.5f * unit, body.getWidth(), 7.0f * unit));
    g.setColour (style.line);
    g.fillRect (juce::Rectangle<float> (body.getX(), middle - 2.2f * unit, body.getWidth(), 4.4f * unit));

    // Edges: a light rim on top, a dark outline all round.
    g.setColour (juce::Colours::white.withAlpha (0.28f));
    // A thin strip 1 unit below the top edge, narrowed by 60% of the corner radius on each side so
    // it stays inside the rounded corners.
    g.fillRoundedRectangle (body.withHeight (1.6f * unit).reduced (corner * 0.6f, 0.0f).translated (0.0f, 1.0f * unit), 0.8f * unit);
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    // The outline is drawn last so it lies over every other layer.
    g.drawRoundedRectangle (body, corner, 1.4f * unit);

    return image;
}
