/*
 * Makes stored or requested editor sizes usable and keeps the chosen size as a property on the
 * editor, which any child finds by walking up through its parents.
 */
#include "EditorSizes.h"

#include <cmath>

namespace
{
    const juce::Identifier chosenSizeProperty { "chosenEditorSize" };
} // namespace

namespace EditorSizes
{
float sanitised (double size) noexcept
{
    // NaN, infinities, zero and negatives give 1; 3.0 clamps to 2.0 and 0.5 to 0.75.
    if (! std::isfinite (size) || size <= 0.0)
        return standard;
    return juce::jlimit (smallest, largest, (float) size);
}

int nearestChoice (float size) noexcept
{
    int nearest = 0;
    // Strict less-than keeps the earlier choice on a tie: 0.875 lies exactly between 0.75 and 1.0
    // and gives index 0.
    for (int i = 1; i < (int) choices.size(); ++i)
        if (std::abs (choices[(size_t) i] - size) < std::abs (choices[(size_t) nearest] - size))
            nearest = i;
    return nearest;
}

juce::String percentText (float size)
{
    return juce::String (juce::roundToInt (size * 100.0f)) + "%";
}

float chosenFor (const juce::Component& component)
{
    // The nearest marked ancestor wins, and its value is sanitised again.
    for (auto* c = &component; c != nullptr; c = c->getParentComponent())
        if (const auto* size = c->getProperties().getVarPointer (chosenSizeProperty))
            return sanitised ((double) *size);
    return standard;
}

void markChosen (juce::Component& editor, float size)
{
    editor.getProperties().set (chosenSizeProperty, sanitised (size));
}
} // namespace EditorSizes
