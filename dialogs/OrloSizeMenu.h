#pragma once

#include "kit/controls/BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>

namespace OrloDialog
{
/** The sizes the editor is offered at, one full-width row each ("75%" to "200%"), the size
    in use lit in the accent green. The rows form one rounded panel like the state menu's. A
    row hands its size to onChoose and then asks for the menu to close (onDismiss). */
class OrloSizeMenu : public juce::Component
{
public:
    static constexpr int menuWidth = 112;
    static constexpr int numRows = 6;

    explicit OrloSizeMenu (float currentSize);

    BarButton& getRow (int row) noexcept { return rows[(size_t) row]; }
    float getSizeOfRow (int row) const noexcept;

    void resized() override;

    std::function<void (float size)> onChoose;
    std::function<void()> onDismiss;

private:
    std::array<BarButton, numRows> rows;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrloSizeMenu)
};
} // namespace OrloDialog
