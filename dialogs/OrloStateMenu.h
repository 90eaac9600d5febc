#pragma once

#include "kit/controls/BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace OrloDialog
{
/** The menu a slot button's right-click opens: four full-width rows that copy the slot into the
    other one, copy its state to the clipboard, paste the clipboard into it and reset it. The
    rows form one rounded panel: only the outer corners are rounded. A row runs its callback and
    then asks for the menu to close (onDismiss); the paste row is disabled when the clipboard
    holds nothing to paste, and then does nothing. */
class OrloStateMenu : public juce::Component
{
public:
    static constexpr int menuWidth = 160;
    static constexpr int menuHeight = 128;

    enum Row
    {
        copyToOtherRow,
        copyStateRow,
        pasteStateRow,
        resetRow,
        numRows
    };

    /** slot: 0 for A, 1 for B (it names the first row). */
    OrloStateMenu (int slot, bool canPaste);

    BarButton& getRow (Row row) noexcept { return rows[(size_t) row]; }

    void resized() override;

    std::function<void()> onCopyToOther, onCopyState, onPasteState, onResetSlot, onDismiss;

private:
    void runAndDismiss (const std::function<void()>& action);

    std::array<BarButton, numRows> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrloStateMenu)
};
} // namespace OrloDialog
