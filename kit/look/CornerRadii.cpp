/*
 * Draws a rectangle whose four corners may each have their own radius, choosing the cheapest exact
 * way. fill and stroke test for all-square first, then all-equal by exact comparison, and build
 * the cubic path from outline only for mixed corners. reducedBy gives the radii of an inset shape,
 * and outline clamps each radius to half the shorter side of the area.
 */
#include "CornerRadii.h"

#include <functional>

bool CornerRadii::allSquare() const noexcept
{
    return *this == all (0.0f);
}

bool CornerRadii::allEqual() const noexcept
{
    // Compares against four copies of topLeft, so all-square radii also count as equal; fill and
    // stroke rule out the all-square case first.
    return *this == all (topLeft);
}

CornerRadii CornerRadii::reducedBy (float amount) const noexcept
{
    // Clamped at zero: a radius of 3 reduced by 5 gives 0, not -2.
    const auto reduce = [amount] (float radius) { return juce::jmax (0.0f, radius - amount); };
    return { reduce (topLeft), reduce (topRight), reduce (bottomLeft), reduce (bottomRight) };
}

juce::Path CornerRadii::outline (juce::Rectangle<float> area) const
{
    // Cubic corners with the same control points as JUCE's rounded rectangle, so a shape with
    // mixed corners matches its neighbours drawn with equal ones.
    constexpr float handle = 0.45f;
    // Example: a 40 x 20 area gives a limit of 10, so a radius of 14 becomes 10 and two corners on
    // the 20-pixel side meet without overlapping.
    const auto limit = juce::jmin (area.getWidth(), area.getHeight()) * 0.5f;
    const auto tl = juce::jlimit (0.0f, limit, topLeft);
    const auto tr = juce::jlimit (0.0f, limit, topRight);
    const auto bl = juce::jlimit (0.0f, limit, bottomLeft);
    const auto br = juce::jlimit (0.0f, limit, bottomRight);
    const auto x1 = area.getX(), y1 = area.getY(), x2 = area.getRight(), y2 = area.getBottom();

    juce::Path path;
    // The path runs clockwise from the lower end of the top-left corner, and each curve ends where
    // the next straight edge starts; a zero radius shrinks its curve to a single point.
    path.startNewSubPath (x1, y1 + tl);
    path.cubicTo (x1, y1 + tl * handle, x1 + tl * handle, y1, x1 + tl, y1);
    path.lineTo (x2 - tr, y1);
    path.cubicTo (x2 - tr * handle, y1, x2, y1 + tr * handle, x2, y1 + tr);
    path.lineTo (x2, y2 - br);
    path.cubicTo (x2, y2 - br * handle, x2 - br * handle, y2, x2 - br, y2);
    path.lineTo (x1 + bl, y2);
    path.cubicTo (x1 + bl * handle, y2, x1, y2 - bl * handle, x1, y2 - bl);
    path.closeSubPath();
    return path;
}

void CornerRadii::fill (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // With four zero radii, allSquare wins and a plain rectangle is drawn rather than a rounded
    // one of radius 0.
    if (allSquare())
        g.fillRect (area);
    else if (allEqual())
        g.fillRoundedRectangle (area, topLeft);
    else
        g.fillPath (outline (area));
}

void CornerRadii::stroke (juce::Graphics& g, juce::Rectangle<float> area, float thickness) const
{
    // Takes the same three branches as fill, passing thickness to each.
    if (allSquare())
        g.drawRect (area, thickness);
    else if (allEqual())
        g.drawRoundedRectangle (area, topLeft, thickness);
    else
        g.strokePath (outline (area), juce::PathStrokeType (thickness));
}

bool CornerRadii::operator== (const CornerRadii& other) const noexcept
{
    // Radii are set, not computed, so exact comparison is what is meant (std::equal_to keeps
    // float-equality warnings quiet without changing the test).
    const std::equal_to<float> same;
    return same (topLeft, other.topLeft) && same (topRight, other.topRight)
           && same (bottomLeft, other.bottomLeft) && same (bottomRight, other.bottomRight);
}
