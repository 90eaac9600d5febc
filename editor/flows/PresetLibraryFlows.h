#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class BrisaAudioProcessor;
class PresetSelection;

// Saving the current settings as a user preset and deleting the current user preset, with the
// questions and messages the user meets on the way, all drawn inside the editor. Each flow
// goes on from posted messages and dialog answers on the message thread; nothing more happens
// once the editor is gone (its dialogs go with it, unanswered).
class PresetLibraryFlows
{
public:
    using LoadPreset = std::function<void (const juce::String& key)>;

    PresetLibraryFlows (juce::Component& editor, BrisaAudioProcessor& processor, PresetSelection& presets,
                        LoadPreset loadPreset);

    /** Asks for a name, checks it, asks before overwriting, saves into the user folder and makes
        the saved preset the active slot's clean preset. */
    void startSave();

    /** Explains why the current preset cannot be deleted, or asks and deletes it and loads the
        default preset. */
    void startDelete();

    /** The name the save question offers: the current preset's, or "My Preset". */
    juce::String defaultSaveName() const;

private:
    juce::String activeKey() const;
    void saveTyped (const juce::String& typedName);
    void save (const juce::String& key);
    void deleteAfterAsking (const juce::String& key);
    void tell (const juce::String& title, const juce::String& message);
    void post (std::function<void()> step);

    juce::Component& editor;
    BrisaAudioProcessor& processor;
    PresetSelection& presets;
    LoadPreset loadPreset;
};
