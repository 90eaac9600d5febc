/*
 * Builds one row per editor size choice, lights the row whose size matches the current one, and
 * sizes the menu to hold every row at full height. A click reads the row's size, hands it to
 * onChoose, then calls onDismiss.
 */
#include "OrloSizeMenu.h"

#include "MenuRows.h"
#include "kit/look/EditorSizes.h"

namespace OrloDialog
{
namespace
{
// The constructor lists six rows by hand, so the size list must hold exactly as many entries.
static_assert (OrloSizeMenu::numRows == (int) EditorSizes::choices.size());

BarButton rowFor (int row)
{
    return BarButton (EditorSizes::percentText (EditorSizes::choices[(size_t) row]), MenuRows::font());
}
} // namespace

OrloSizeMenu::OrloSizeMenu (float currentSize)
    : rows { rowFor (0), rowFor (1), rowFor (2), rowFor (3), rowFor (4), rowFor (5) }
{
    for (int i = 0; i < numRows; ++i)
    {
        auto& row = rows[(size_t) i];
        // The size in use is lit as a switch is: green among dark rows.
        row.setBarStyle (true);
        // Sizes are floats, so they are compared approximately; a current size matching no choice
        // leaves every row unlit.
        row.setToggleState (juce::approximatelyEqual (getSizeOfRow (i), currentSize), juce::dontSendNotification);
        MenuRows::setUp (*this, row, i, numRows);
        row.onClick = [this, i]
        {
            const auto chosen = getSizeOfRow (i);
            if (onChoose != nullptr)
                onChoose (chosen);
            if (onDismiss != nullptr)
                onDismiss();
        };
    }

    setSize (menuWidth, numRows * MenuRows::rowHeight);
}

float OrloSizeMenu::getSizeOfRow (int row) const noexcept
{
    // Out-of-range rows are clamped: row -1 gives the first size and row 9 the last.
    return EditorSizes::choices[(size_t) juce::jlimit (0, numRows - 1, row)];
}

void OrloSizeMenu::resized()
{
    MenuRows::layOut (getLocalBounds(), rows);
}
} // namespace OrloDialog
