/*
 * Paints one square knob image, built up from the outside in: contact shadow, ribbed dark skirt,
 * machined collar, coloured cap with rings and sheen, and a pointer at angle 0.
 * getPointOnCircumference measures angles clockwise from twelve o'clock, so angle 0 points
 * straight up. Every length is multiplied by unit, which is size divided by 224. render(224)
 * therefore draws at design size, and render(128) draws the same knob scaled down. Each Style
 * factory sets only the cap's centre and edge colours and the pointer colour; every other shade is
 * fixed.
 */
#include "KnobArt.h"

namespace
{
    // Parses AARRGGBB hex text into a colour.
    juce::Colour argb (const char* text) { return juce::Colour::fromString (text); }

    juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
    {
        return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
    }

    // Radial gradient from inner at the centre to outer at radius, with the fill clipped to that
    // same disc.
    void fillCentredDisc (juce::Graphics& g, juce::Point<float> centre, float radius,
                          juce::Colour inner, juce::Colour outer)
    {
        g.setGradientFill (juce::ColourGradient (inner, centre, outer, centre.translated (radius, 0.0f), true));
        g.fillEllipse (circle (centre, radius));
    }

    juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
    {
        return centre.getPointOnCircumference (radius, angle);
    }
} // namespace

KnobArt::Style KnobArt::green() { return { argb ("FF34A557"), argb ("FF17632C"), argb ("FFF2F0E9") }; }
KnobArt::Style KnobArt::yellow() { return { argb ("FFF6CB62"), argb ("FFC58A22"), argb ("FF1C1C1C") }; }
KnobArt::Style KnobArt::black() { return { argb ("FF3C3D40"), argb ("FF17181A"), argb ("FFF2F0E9") }; }

juce::Image KnobArt::render (int size, const Style& style)
{
    juce::Image image (juce::Image::ARGB, size, size, true, juce::SoftwareImageType());
    juce::Graphics g (image);

    // Worked sizes: 224 gives half 112, unit 1, skirt 78.4 and cap about 61.15; 128 gives half 64,
    // unit about 0.571, skirt 44.8 and cap about 34.94.
    const auto half = static_cast<float> (size) * 0.5f;
    const auto unit = static_cast<float> (size) / 224.0f;
    const juce::Point<float> centre (half, half);
    const auto skirt = half * bodyRadius;
    const auto cap = skirt * 0.78f;

    // A soft, centred contact shadow that lifts the knob off any panel.
    {
        // The shadow reaches 0.94 of half, leaving a transparent margin inside the image so the
        // blur is not cut off at its edges.
        juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.55f), centre,
                                     juce::Colours::transparentBlack, centre.translated (half * 0.94f, 0.0f), true);
        // The stop sits at the skirt's edge, 78.4 / 105.28 ≈ 0.745 at any size. The shadow stays
        // near half opacity under the body and fades out only beyond it.
        shadow.addColour (skirt / (half * 0.94f), juce::Colours::black.withAlpha (0.5f));
        g.setGradientFill (shadow);
        g.fillEllipse (circle (centre, half * 0.94f));
    }

    // Skirt: a dark ribbed ring around the cap.
    fillCentredDisc (g, centre, skirt, juce::Colour (0xff303134), juce::Colour (0xff111214));
    // The half-step offset puts the 48 ribs at 3.75°, 11.25° and so on, so none lies at angle 0
    // where the pointer is drawn.
    constexpr int ribs = 48;
    for (int i = 0; i < ribs; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * (static_cast<float> (i) + 0.5f) / static_cast<float> (ribs);
        // Each rib spans the visible skirt, from 5 units outside the cap to 2 units inside the
        // skirt's edge. A wide dark line is drawn first, then a faint thin highlight over it.
        const auto from = polar (centre, cap + 5.0f * unit, angle);
        const auto to = polar (centre, skirt - 2.0f * unit, angle);
        g.setColour (juce::Colours::black.withAlpha (0.55f));
        g.drawLine ({ from, to }, 2.4f * unit);
        g.setColour (juce::Colours::white.withAlpha (0.09f));
        g.drawLine ({ from.translated (0.0f, 0.0f), to }, 0.8f * unit);
    }
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawEllipse (circle (centre, skirt - 1.6f * unit), 1.0f * unit);
    g.setColour (juce::Colours::black.withAlpha (0.85f));
    g.drawEllipse (circle (centre, skirt - 0.5f * unit), 1.0f * unit);

    // A thin machined collar between skirt and cap.
    g.setColour (juce::Colours::black.withAlpha (0.7f));
    // This dark disc is filled before the cap, so once the cap covers it only the ring from cap to
    // cap + 4 units remains visible as the collar.
    g.fillEllipse (circle (centre, cap + 4.0f * unit));
    g.setColour (juce::Colour (0xff8c9096).withAlpha (0.55f));
    g.drawEllipse (circle (centre, cap + 2.2f * unit), 1.6f * unit);

    // Cap: a coloured dome, brighter in the middle, with fine machining rings and a soft sheen.
    {
        juce::ColourGradient dome (style.capCentre, centre, style.capEdge, centre.translated (cap, 0.0f), true);
        // An extra stop at 60% of the radius keeps the middle of the cap closer to capCentre
        // before it darkens toward capEdge.
        dome.addColour (0.6, style.capCentre.interpolatedWith (style.capEdge, 0.35f));
        g.setGradientFill (dome);
        g.fillEllipse (circle (centre, cap));
    }
    // Rings every 2.6 units, from 4 units out to 3 units inside the cap's edge. At size 224 the
    // radii are 4, 6.6, 9.2 and so on, all below 58.15.
    for (auto radius = 4.0f * unit; radius < cap - 3.0f * unit; radius += 2.6f * unit)
    {
        g.setColour (juce::Colours::white.withAlpha (0.03f));
        g.drawEllipse (circle (centre, radius), 0.7f * unit);
    }
    g.setColour (juce::Colours::white.withAlpha (0.04f));
    // A single 10-unit band at 60% of the cap's radius, barely visible, gives the sheen; it is
    // centred, so it looks the same at any rotation.
    g.drawEllipse (circle (centre, cap * 0.6f), 10.0f * unit);
    g.setColour (juce::Colours::white.withAlpha (0.30f));
    g.drawEllipse (circle (centre, cap - 1.0f * unit), 1.2f * unit);
    g.setColour (juce::Colours::black.withAlpha (0.35f));
    g.drawEllipse (circle (centre, cap - 2.6f * unit), 1.2f * unit);

    // Pointer: from near the centre out across the rim, outlined so it reads on any cap.
    const juce::Line<float> pointer (polar (centre, cap * 0.30f, 0.0f), polar (centre, skirt - 3.0f * unit, 0.0f));
    juce::Path stroke;
    // The thickness given here only builds the path; the visible widths come from the two
    // strokePath calls below. The 9-unit dark stroke goes under the 5.5-unit coloured one, leaving
    // an outline about 1.75 units wide on each side.
    stroke.addLineSegment (pointer, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (stroke, juce::PathStrokeType (9.0f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (style.pointer);
    g.strokePath (stroke, juce::PathStrokeType (5.5f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    return image;
}
