/*
 * Carries out a slot's state menu. open builds the menu, points its callbacks at the methods here,
 * and the shared callouts show it. Copying to the other slot, pasting and resetting change the
 * processor's slots inside a scoped SlotOperation. afterChange then gives the changed slot a
 * baseline, redraws the slots and flashes that slot. copyState only fills the clipboard record and
 * flashes the slot.
 */
#include "editor/flows/SlotStateMenu.h"

#include "dialogs/OrloStateMenu.h"
#include "editor/flows/SlotOperation.h"
#include "parameters/ParameterLayout.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetPaths.h"

SlotStateMenu::SlotStateMenu (BrisaAudioProcessor& processor, MenuCallouts& m, std::atomic<int>& slotOperationDepth,
                              const std::atomic<bool>& editorClosing, EditorHooks hooks, StateClipboard& c)
    : slots (processor.getSlots()), menus (m), operationDepth (slotOperationDepth), closing (editorClosing), editor (std::move (hooks)),
      clipboard (c)
{
}

void SlotStateMenu::open (int slot, juce::Rectangle<int> slotButtonBounds)
{
    if (closing.load())
        return;

    // The index is taken once, before the callbacks capture it, so each action runs on the slot
    // the menu was opened for.
    slot = SettingsSlots::index (slot);
    // Whether paste is offered depends on what the clipboard holds at the moment the menu opens.
    auto menu = std::make_unique<OrloDialog::OrloStateMenu> (slot, clipboard.canPaste (parameterTreeType()));
    menu->onCopyToOther = [this, slot] { copyToOtherSlot (slot); };
    menu->onCopyState = [this, slot] { copyState (slot); };
    menu->onPasteState = [this, slot] { pasteState (slot); };
    menu->onResetSlot = [this, slot] { resetSlot (slot); };
    menu->onDismiss = [this] { menus.closeAll(); };

    // The area is lifted by liftAboveButton, which is 12 pixels: a button at y 200 places the menu
    // beside an area at y 188.
    menus.show (MenuCallouts::Menu::stateMenu, std::move (menu), slotButtonBounds.translated (0, -liftAboveButton),
                MenuCallouts::Placement::besideArea);
}

bool SlotStateMenu::copyToOtherSlot (int slot)
{
    slot = SettingsSlots::index (slot);
    // Slot 0 copies to 1, and slot 1 copies to 0.
    const auto target = 1 - slot;

    bool copied = false;
    {
        // The operation lives only for the copy inside this block, so afterChange runs after it
        // has gone out of scope.
        const SlotOperation operation (operationDepth);
        copied = slots.copySlot (slot, target);
    }
    if (! copied)
        return false;

    afterChange (target);
    return true;
}

bool SlotStateMenu::copyState (int slot)
{
    StateClipboard::Record record;
    // Here the slot number is used as given, not passed through SettingsSlots::index. A failed
    // read leaves the clipboard as it was.
    if (! slots.getSlotState (slot, record.state))
        return false;

    const auto key = slots.getPresetKey (slot).trim();
    // A blank or all-space key is stored as PresetPaths::defaultPresetKey instead.
    record.presetKey = key.isNotEmpty() ? key : juce::String (PresetPaths::defaultPresetKey);
    record.modified = slots.isModified (slot);
    record.hasBaseline = slots.hasBaseline (slot);
    record.baseline = slots.getSlotBaseline (slot);
    clipboard.store (record);

    editor.flashSlot (SettingsSlots::index (slot));
    return true;
}

bool SlotStateMenu::pasteState (int slot)
{
    slot = SettingsSlots::index (slot);
    const auto record = clipboard.read();
    // The clipboard is checked again because it is process-wide and may have changed since the
    // menu opened. A record of another tree type pastes nothing.
    if (! StateClipboard::holdsTreeOfType (record.state, parameterTreeType()))
        return false;

    bool stored = false;
    {
        const SlotOperation operation (operationDepth);
        stored = slots.storeSlotState (slot, record.state);
    }
    if (! stored)
        return false;

    // The slot takes the copied slot's preset, flag and baseline along with its settings, so
    // a pasted change still shows as a change against the preset it came from.
    slots.setSlotInfo (slot, record.presetKey, record.modified, record.hasBaseline,
                       juce::Array<float> (record.baseline.data(), (int) record.baseline.size()));
    afterChange (slot);
    return true;
}

bool SlotStateMenu::resetSlot (int slot)
{
    slot = SettingsSlots::index (slot);

    bool reset = false;
    {
        const SlotOperation operation (operationDepth);
        reset = slots.resetSlotToDefault (slot);
    }
    if (! reset)
        return false;

    afterChange (slot);
    return true;
}

void SlotStateMenu::afterChange (int changedSlot)
{
    // A slot copied from one that had no baseline (an inactive slot just reset) gets one now,
    // as switching to it would take it; otherwise an active slot could never show a change.
    slots.ensureBaseline (changedSlot);
    editor.showSlots();
    editor.flashSlot (changedSlot);
}
