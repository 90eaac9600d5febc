#pragma once

#include "editor/flows/MenuCallouts.h"
#include "plugin/SettingsSlots.h"
#include "plugin/StateClipboard.h"

#include <atomic>
#include <functional>

class BrisaAudioProcessor;

/** The editor's side of a slot's state menu: opens the menu beside the slot button and carries
    out its four actions on the processor's slots and the process-wide state clipboard. After a
    successful action the editor is told to show the slots anew and to flash the slot that
    changed (or was copied). Message thread only. */
class SlotStateMenu
{
public:
    /** What the editor does for the menu. */
    struct EditorHooks
    {
        std::function<void (int slot)> flashSlot;
        /** Show the slots' preset keys and modified flags as they now are. */
        std::function<void()> showSlots;
    };

    /** The menu is shown this far above the slot button's own bounds. */
    static constexpr int liftAboveButton = 12;

    SlotStateMenu (BrisaAudioProcessor& processor, MenuCallouts& menus, std::atomic<int>& slotOperationDepth,
                   const std::atomic<bool>& editorClosing, EditorHooks hooks,
                   StateClipboard& clipboard = StateClipboard::getShared());

    /** Closes any open menu and opens slot's state menu beside the button's bounds (in the
        editor); does nothing while the editor closes. */
    void open (int slot, juce::Rectangle<int> slotButtonBounds);

    // The menu's actions; each returns whether it changed or copied anything.
    bool copyToOtherSlot (int slot);
    bool copyState (int slot);
    bool pasteState (int slot);
    bool resetSlot (int slot);

private:
    /** Shows the changed slot and confirms with a flash of the given slot's button. */
    void afterChange (int changedSlot);

    SettingsSlots& slots;
    MenuCallouts& menus;
    std::atomic<int>& operationDepth;
    const std::atomic<bool>& closing;
    EditorHooks editor;
    StateClipboard& clipboard;

    JUCE_DECLARE_NON_COPYABLE (SlotStateMenu)
};
