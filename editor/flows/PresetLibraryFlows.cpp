/*
 * Drives the save and delete conversations for user presets against the processor's preset manager
 * and the editor's PresetSelection. Each start method first makes sure the preset list has been
 * scanned. It then opens its first dialog from a later message through post(). Answers arrive in
 * dialog callbacks that lead to the next step. A completed save or delete rescans the list and
 * hands a key to the loadPreset callback: the saved key, or the default key after a delete.
 */
#include "PresetLibraryFlows.h"

#include "dialogs/EmbeddedDialogs.h"
#include "editor/flows/PresetSelection.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetPaths.h"

namespace
{
constexpr const char* saveTitle = "Save Preset";
constexpr const char* deleteTitle = "Delete Preset";

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}
} // namespace

PresetLibraryFlows::PresetLibraryFlows (juce::Component& e, BrisaAudioProcessor& p, PresetSelection& s, LoadPreset load)
    : editor (e), processor (p), presets (s), loadPreset (std::move (load))
{
}

void PresetLibraryFlows::post (std::function<void()> step)
{
    // The editor may close before the message arrives; then the step is dropped.
    juce::MessageManager::callAsync ([safeEditor = juce::Component::SafePointer<juce::Component> (&editor), step]
                                     {
                                         if (safeEditor != nullptr)
                                             step();
                                     });
}

void PresetLibraryFlows::tell (const juce::String& title, const juce::String& message)
{
    OrloDialog::showMessageBox (&editor, title, message, "OK", {}, nullptr);
}

// The key cached for the processor's active slot, trimmed. It is empty when that slot caches an
// empty key.
juce::String PresetLibraryFlows::activeKey() const
{
    return presets.getCachedKey (processor.getSlots().getActiveSlot()).trim();
}

//==============================================================================
juce::String PresetLibraryFlows::defaultSaveName() const
{
    const auto key = activeKey();
    // Only a non-default key for which presetFolderOf returns text offers its own name. An empty
    // key or the default key offers "My Preset".
    if (key.isNotEmpty() && ! key.equalsIgnoreCase (PresetPaths::defaultPresetKey)
        && PresetPaths::presetFolderOf (key).isNotEmpty())
        return PresetPaths::presetNameOf (key);
    return "My Preset";
}

void PresetLibraryFlows::startSave()
{
    // Scanning first runs repairCachedKeys, so the offered name comes from a key that names a
    // listed preset.
    presets.refreshPresetListIfNotScanned();
    post ([this]
          {
              OrloDialog::showTextEntry (&editor, saveTitle, "Enter a name for the new preset", defaultSaveName(),
                                         [this] (int result, const juce::String& typed)
                                         {
                                             // Result 1 is the confirm button; any other answer
                                             // only repaints, and nothing is saved.
                                             if (result == 1)
                                                 saveTyped (typed);
                                             else
                                                 editor.repaint();
                                         });
          });
}

void PresetLibraryFlows::saveTyped (const juce::String& typedName)
{
    const auto name = PresetPaths::sanitisePresetName (typedName);
    // An empty sanitised name ends the flow with a message; nothing is saved.
    if (name.isEmpty())
    {
        tell ("Invalid Name",
              "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.");
        return;
    }

    // The key is the user prefix followed by the sanitised name. The empty file from
    // existingFileFor means no such preset exists, so it is saved without asking.
    const auto key = PresetPaths::userKeyPrefix + name;
    if (presets.existingFileFor (key) == juce::File())
    {
        save (key);
        return;
    }

    OrloDialog::showMessageBox (&editor, "Overwrite Preset", quoted (name) + " already exists. Overwrite it?",
                                "OVERWRITE", "CANCEL",
                                [this, key] (int result)
                                {
                                    // Any other answer drops the save. The key is captured by
                                    // value, so it outlives saveTyped.
                                    if (result == 1)
                                        save (key);
                                });
}

void PresetLibraryFlows::save (const juce::String& key)
{
    auto* manager = processor.getPresetManager();
    // Without a preset manager the save is dropped without a message.
    if (manager == nullptr)
        return;

    const auto result = manager->saveUserPreset (key);
    if (! result.wasSaved())
    {
        // The failure title and text come from the save result and are shown as given.
        tell (result.getUserTitle(), result.getUserMessage());
        return;
    }

    // Rescanning before loading puts the new key in the list that repairs and stepping read.
    presets.refreshPresetList();
    loadPreset (key);
}

//==============================================================================
void PresetLibraryFlows::startDelete()
{
    presets.refreshPresetListIfNotScanned();
    const auto key = activeKey();

    // Empty and factory keys get an explanation instead of the question. Like the question, each
    // message opens from a later message.
    if (key.isEmpty())
        post ([this] { tell (deleteTitle, "No preset selected. Select a preset to delete."); });
    else if (PresetPaths::isFactoryKey (key))
        post ([this] { tell (deleteTitle, "Factory presets cannot be deleted."); });
    else
        post ([this, key]
              {
                  OrloDialog::showMessageBox (&editor, deleteTitle,
                                              "Are you sure you want to permanently delete\n" + quoted (PresetPaths::presetNameOf (key)) + "?",
                                              "Delete", "Cancel",
                                              [this, key] (int result)
                                              {
                                                  if (result == 1)
                                                      deleteAfterAsking (key);
                                                  // Repaints after either answer.
                                                  editor.repaint();
                                              });
              });
}

void PresetLibraryFlows::deleteAfterAsking (const juce::String& key)
{
    // After a confirmed delete, the list is rescanned and the default preset is loaded in place of
    // the deleted one, even when no manager exists.
    if (auto* manager = processor.getPresetManager())
        manager->deleteUserPreset (key);

    presets.refreshPresetList();
    loadPreset (PresetPaths::defaultPresetKey);
}
