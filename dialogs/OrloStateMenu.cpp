#include "OrloStateMenu.h"

#include "editor/kit/look/OrloFonts.h"

namespace OrloDialog
{
namespace
{
const juce::Identifier stateMenuButtonProperty { "orloStateMenuButton" };

CornerRadii rowCorners (int row)
{
    constexpr auto r = OrloStateMenu::outerCornerRadius;
    if (row == 0)
        return { r, r, 0.0f, 0.0f };
    if (row == OrloStateMenu::numRows - 1)
        return { 0.0f, 0.0f, r, r };
    return CornerRadii::all (0.0f);
}
} // namespace

OrloStateMenu::OrloStateMenu (int slot, bool canPaste)
    : rows { BarButton (slot == 0 ? "Copy A to B" : "Copy B to A", OrloFonts::montserratMedium (fontSize)),
             BarButton ("Copy state", OrloFonts::montserratMedium (fontSize)),
             BarButton ("Paste state", OrloFonts::montserratMedium (fontSize)),
             BarButton ("Reset to default", OrloFonts::montserratMedium (fontSize)) }
{
    for (int i = 0; i < numRows; ++i)
    {
        auto& row = rows[(size_t) i];
        row.setForcedLightText (true);
        row.setJustification (juce::Justification::centredLeft);
        row.setTextInset (textInset);
        row.setCornerRadii (rowCorners (i));
        // A disabled row keeps the menu's solid look instead of fading out.
        row.getProperties().set (stateMenuButtonProperty, true);
        // The editor keeps the keyboard (its shortcuts) while the menu is used.
        row.setWantsKeyboardFocus (false);
        row.setMouseClickGrabsKeyboardFocus (false);
        addAndMakeVisible (row);
    }

    rows[copyToOtherRow].onClick = [this] { runAndDismiss (onCopyToOther); };
    rows[copyStateRow].onClick = [this] { runAndDismiss (onCopyState); };
    rows[pasteStateRow].onClick = [this] { runAndDismiss (onPasteState); };
    rows[resetRow].onClick = [this] { runAndDismiss (onResetSlot); };
    rows[pasteStateRow].setEnabled (canPaste);

    setSize (menuWidth, menuHeight);
}

void OrloStateMenu::resized()
{
    auto remaining = getLocalBounds();
    for (auto& row : rows)
        row.setBounds (remaining.removeFromTop (juce::jmin (remaining.getHeight(), rowHeight)));
}

void OrloStateMenu::runAndDismiss (const std::function<void()>& action)
{
    if (action != nullptr)
        action();
    if (onDismiss != nullptr)
        onDismiss();
}
} // namespace OrloDialog
