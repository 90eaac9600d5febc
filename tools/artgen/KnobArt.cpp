#include "KnobArt.h"

namespace
{
    juce::Colour argb (const char* text) { return juce::Colour::fromString (text); }

    juce::Rectangle<float> circle (juce::Point<float> centre, float radius)
    {
        return { centre.x - radius, centre.y - radius, radius * 2.0f, radius * 2.0f };
    }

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

    const auto half = static_cast<float> (size) * 0.5f;
    const auto unit = static_cast<float> (size) / 224.0f;
    const juce::Point<float> centre (half, half);
    const auto skirt = half * bodyRadius;
    const auto cap = skirt * 0.78f;

    // A soft, centred contact shadow that lifts the knob off any panel.
    {
        juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.55f), centre,
                                     juce::Colours::transparentBlack, centre.translated (half * 0.94f, 0.0f), true);
        shadow.addColour (skirt / (half * 0.94f), juce::Colours::black.withAlpha (0.5f));
        g.setGradientFill (shadow);
        g.fillEllipse (circle (centre, half * 0.94f));
    }

    // Skirt: a dark ribbed ring around the cap.
    fillCentredDisc (g, centre, skirt, juce::Colour (0xff2c2d30), juce::Colour (0xff101113));
    constexpr int ribs = 60;
    for (int i = 0; i < ribs; ++i)
    {
        const auto angle = juce::MathConstants<float>::twoPi * static_cast<float> (i) / static_cast<float> (ribs);
        const auto from = polar (centre, cap + 4.0f * unit, angle);
        const auto to = polar (centre, skirt - 1.5f * unit, angle);
        g.setColour (i % 2 == 0 ? juce::Colours::white.withAlpha (0.07f) : juce::Colours::black.withAlpha (0.35f));
        g.drawLine ({ from, to }, 1.6f * unit);
    }
    g.setColour (juce::Colours::white.withAlpha (0.10f));
    g.drawEllipse (circle (centre, skirt - 1.8f * unit), 1.2f * unit);
    g.setColour (juce::Colours::black.withAlpha (0.8f));
    g.drawEllipse (circle (centre, skirt - 0.6f * unit), 1.2f * unit);

    // Cap: coloured dome with fine machining rings and a bevelled rim.
    g.setColour (juce::Colours::black.withAlpha (0.55f));
    g.fillEllipse (circle (centre, cap + 2.5f * unit));
    fillCentredDisc (g, centre, cap, style.capCentre, style.capEdge);
    for (auto radius = 5.0f * unit; radius < cap - 3.0f * unit; radius += 3.0f * unit)
    {
        g.setColour (juce::Colours::white.withAlpha (0.025f));
        g.drawEllipse (circle (centre, radius), 0.8f * unit);
    }
    g.setColour (juce::Colours::white.withAlpha (0.22f));
    g.drawEllipse (circle (centre, cap - 1.4f * unit), 1.4f * unit);
    g.setColour (juce::Colours::black.withAlpha (0.18f));
    g.drawEllipse (circle (centre, cap * 0.16f), 1.0f * unit);

    // Pointer: from near the centre out across the rim, outlined so it reads on any cap.
    const juce::Line<float> pointer (polar (centre, cap * 0.30f, 0.0f), polar (centre, skirt - 3.0f * unit, 0.0f));
    juce::Path stroke;
    stroke.addLineSegment (pointer, 1.0f);
    g.setColour (juce::Colours::black.withAlpha (0.45f));
    g.strokePath (stroke, juce::PathStrokeType (9.0f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    g.setColour (style.pointer);
    g.strokePath (stroke, juce::PathStrokeType (5.5f * unit, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));

    return image;
}
