#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>

// The sizes the editor is offered at, as multiples of its 832 x 480 layout, and how the parts
// inside it learn the size chosen. The layout never changes: the whole editor is scaled, and
// the artwork (drawn at twice the layout's size) keeps it sharp up to 200 %.
namespace EditorSizes
{
    constexpr std::array<float, 6> choices { 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f };
    constexpr float smallest = 0.75f;
    constexpr float largest = 2.0f;
    constexpr float standard = 1.0f;

    /** A stored or requested size made usable: anything that is not a positive number gives
        the standard size, and a number outside the range the nearest end of it. */
    float sanitised (double size) noexcept;

    /** The index in choices of the size nearest to size. */
    int nearestChoice (float size) noexcept;

    /** "75%", "100%", "125%" ... */
    juce::String percentText (float size);

    /** The size chosen for the editor that holds component (1 when none says): the editor
        marks itself, and a control asks on its way to keeping its feel, so that a drag over
        the same distance on the screen moves a value as far at 200 % as at 100 %. */
    float chosenFor (const juce::Component& component);
    void markChosen (juce::Component& editor, float size);
} // namespace EditorSizes
