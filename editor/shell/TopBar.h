#pragma once

#include "kit/controls/BarButton.h"

#include <array>

// The row of buttons in the header: preset stepping and display, the A/B slots, the info
// panel toggle and bypass. The editor adds them as its own children and handles their clicks.
class TopBar
{
public:
    TopBar();

    void addTo (juce::Component& editor);
    void layOut();

    /** Lights the active slot's button and unlights the other. */
    void showActiveSlot (int slot);
    /** "<", the preset display and ">" stay highlighted while the preset browser is open. */
    void showPresetBrowserOpen (bool open);
    /** "-" while a panel it closes is shown, "+" otherwise. */
    void showPanelOpen (bool open);

    /** Back to front, as the z-order refresh brings them forward. */
    std::array<BarButton*, 7> inZOrder() noexcept;

    BarButton previousPreset, presetDisplay, nextPreset, slotA, slotB, info, bypass;
};
