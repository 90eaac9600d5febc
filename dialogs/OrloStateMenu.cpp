/*
 * Builds the four rows of a slot's state menu, each wired through runAndDismiss to run its own
 * callback and then onDismiss. The slot only picks the first row's label, and the paste row is
 * enabled only when canPaste is true.
 */
#include "OrloStateMenu.h"

#include "MenuRows.h"

namespace OrloDialog
{
namespace
{
const juce::Identifier stateMenuButtonProperty { "orloStateMenuButton" };
} // namespace

OrloStateMenu::OrloStateMenu (int slot, bool canPaste)
    : rows { BarButton (slot == 0 ? "Copy A to B" : "Copy B to A", MenuRows::font()),
             BarButton ("Copy state", MenuRows::font()),
             BarButton ("Paste state", MenuRows::font()),
             BarButton ("Reset to default", MenuRows::font()) }
{
    for (int i = 0; i < numRows; ++i)
    {
        auto& row = rows[(size_t) i];
        // A disabled row keeps the menu's solid look instead of fading out.
        row.getProperties().set (stateMenuButtonProperty, true);
        MenuRows::setUp (*this, row, i, numRows);
    }

    rows[copyToOtherRow].onClick = [this] { runAndDismiss (onCopyToOther); };
    rows[copyStateRow].onClick = [this] { runAndDismiss (onCopyState); };
    rows[pasteStateRow].onClick = [this] { runAndDismiss (onPasteState); };
    rows[resetRow].onClick = [this] { runAndDismiss (onResetSlot); };
    // A disabled button takes no clicks, so the paste row's onClick cannot run while canPaste is
    // false.
    rows[pasteStateRow].setEnabled (canPaste);

    // 128 is four rows of 32, the MenuRows row height, so every row gets its full height.
    setSize (menuWidth, menuHeight);
}

void OrloStateMenu::resized()
{
    MenuRows::layOut (getLocalBounds(), rows);
}

// Either callback may be empty; a row with no action set still closes the menu.
void OrloStateMenu::runAndDismiss (const std::function<void()>& action)
{
    if (action != nullptr)
        action();
    if (onDismiss != nullptr)
        onDismiss();
}
} // namespace OrloDialog
