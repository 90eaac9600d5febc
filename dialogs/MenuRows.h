#pragma once

#include "kit/controls/BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// The rows of the editor's small menus (the slot state menu, the size menu): full-width
// buttons stacked into one panel, rounded only at its outer corners, with light text on the
// left. A row never takes the keyboard, so the editor's shortcuts keep working while a menu is
// up.
namespace OrloDialog::MenuRows
{
inline constexpr int rowHeight = 32;
inline constexpr int textInset = 16;
inline constexpr float fontSize = 18.0f;
inline constexpr float outerCornerRadius = 12.0f;

juce::Font font();

/** Dresses row index of numRows and adds it to the menu. */
void setUp (juce::Component& menu, BarButton& row, int index, int numRows);

/** Stacks the rows from the top, each rowHeight high or what is left. */
template <typename Rows>
void layOut (juce::Rectangle<int> area, Rows& rows)
{
    for (auto& row : rows)
        row.setBounds (area.removeFromTop (juce::jmin (area.getHeight(), rowHeight)));
}
} // namespace OrloDialog::MenuRows
