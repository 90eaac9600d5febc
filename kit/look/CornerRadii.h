#pragma once

#include <juce_graphics/juce_graphics.h>

// The four corner radii of a button or overlay. Shapes are drawn the cheapest way that is
// still exact: a plain rectangle when every corner is square, JUCE's rounded rectangle when
// all four match, and a path with one radius per corner otherwise.
struct CornerRadii
{
    float topLeft = 0.0f, topRight = 0.0f, bottomLeft = 0.0f, bottomRight = 0.0f;

    static CornerRadii all (float radius) noexcept { return { radius, radius, radius, radius }; }
    /** Rounded on the left side only, as the first of a row of joined buttons. */
    static CornerRadii leftSide (float radius) noexcept { return { radius, 0.0f, radius, 0.0f }; }
    /** Rounded on the right side only, as the last of a row of joined buttons. */
    static CornerRadii rightSide (float radius) noexcept { return { 0.0f, radius, 0.0f, radius }; }

    bool allSquare() const noexcept;
    bool allEqual() const noexcept;

    /** Every radius smaller by amount, never below 0: the radii of a shape inset by amount. */
    CornerRadii reducedBy (float amount) const noexcept;

    /** The outline of area with these corners, each radius limited to half the shorter side. */
    juce::Path outline (juce::Rectangle<float> area) const;

    void fill (juce::Graphics& g, juce::Rectangle<float> area) const;
    void stroke (juce::Graphics& g, juce::Rectangle<float> area, float thickness) const;

    bool operator== (const CornerRadii& other) const noexcept;
    bool operator!= (const CornerRadii& other) const noexcept { return ! (*this == other); }
};
