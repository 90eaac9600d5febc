/*
 * Gives the editor's menu rows their shared font and their dress: rounded top corners on the first
 * row and rounded bottom corners on the last, light left-aligned text and no keyboard focus, then
 * adds each row to its menu.
 */
#include "MenuRows.h"

#include "kit/look/OrloFonts.h"

namespace OrloDialog::MenuRows
{
juce::Font font()
{
    return OrloFonts::montserratMedium (fontSize);
}

void setUp (juce::Component& menu, BarButton& row, int index, int numRows)
{
    constexpr auto r = outerCornerRadius;
    // A menu with one row has index 0 as both first and last, so that row rounds all four corners.
    const auto top = index == 0 ? r : 0.0f;
    const auto bottom = index == numRows - 1 ? r : 0.0f;

    row.setForcedLightText (true);
    row.setJustification (juce::Justification::centredLeft);
    row.setTextInset (textInset);
    row.setCornerRadii ({ top, top, bottom, bottom });
    row.setWantsKeyboardFocus (false);
    row.setMouseClickGrabsKeyboardFocus (false);
    menu.addAndMakeVisible (row);
}
} // namespace OrloDialog::MenuRows
