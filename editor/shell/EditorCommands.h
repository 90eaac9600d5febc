#pragma once

// The editor's commands, sent to its handleCommandMessage by the keyboard shortcuts and by the
// controls that do the same thing. A private block of consecutive IDs, far from JUCE's own.
enum EditorCommand
{
    ToggleInfoPanel = 0x42520100,
    ToggleActiveSlot,
    ToggleBypass,
    CopyActiveSlot,
    ToggleVintage,
    ToggleDeveloperPanel,
    OpenPresetBrowser,
    NextPreset,
    PreviousPreset
};

constexpr bool isEditorCommand (int id) noexcept
{
    return id >= ToggleInfoPanel && id <= PreviousPreset;
}
