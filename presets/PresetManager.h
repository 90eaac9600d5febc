#pragma once

#include "presets/FactoryPresetInstaller.h"
#include "presets/PresetSaveResult.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** The preset library of one plug-in instance: the presets folder below the user's
    application-data folder ("orloDSP" / product / "Presets", with "Factory" and "User"), the
    factory set shipped into it, and loading, listing, saving and deleting presets by key
    ("Factory/Default", "User/My Preset"). Message thread only. */
class PresetManager
{
public:
    /** Builds the folders below the application-data folder (the user's by default; tests and
        tools pass their own), ships the factory set and makes sure a Default exists. */
    PresetManager (juce::AudioProcessorValueTreeState& parameterTree, const juce::String& productName,
                   const juce::File& applicationDataFolder = getUserApplicationDataFolder());

    static juce::File getUserApplicationDataFolder();

    const juce::String& getProductName() const noexcept { return productName; }
    const juce::File& getPresetsRoot() const noexcept { return presetsRoot; }
    const juce::File& getFactoryFolder() const noexcept { return factoryFolder; }
    const juce::File& getUserFolder() const noexcept { return userFolder; }

    //==============================================================================
    /** The document of the current parameter state, or null. */
    std::unique_ptr<juce::XmlElement> createPresetXml() const;

    /** Applies a preset file to the parameters; silent on every failure. */
    void loadPresetFile (const juce::File& file);

    //==============================================================================
    /** The file a key names, or the empty file when the key cannot be used. A bare name means an
        existing user preset only. */
    juce::File resolvePresetFile (const juce::String& key) const;

    /** Keys of all preset files below the root (not those lying directly in it), sorted. */
    juce::StringArray listPresetKeys() const;

    /** Makes sure the target's folder exists and the target can be written (codes 0, 2, 3). */
    PresetSaveResult checkPresetTarget (const juce::File& file) const;

    /** Saves the current state to the file through a temporary file (codes 0, 2 to 7); a failed
        save leaves an existing file as it was. */
    PresetSaveResult savePresetFile (const juce::File& file) const;

    /** Saves the current state under a "User/" key (codes 0 to 7). */
    PresetSaveResult saveUserPreset (const juce::String& key) const;

    /** Deletes the user preset a key names; other keys are ignored. */
    void deleteUserPreset (const juce::String& key) const;

    //==============================================================================
    /** The once-per-process factory install; true when "Factory/Default" exists afterwards. */
    bool installFactoryPresets() const;

    /** Brings the factory files in line with the given list (the shipped one by default). */
    void syncShippedPresets (const FactoryPresetList& list = getFactoryPresetList()) const;

private:
    juce::AudioProcessorValueTreeState& parameterTree;
    const juce::String productName;
    const juce::File presetsRoot;
    const juce::File factoryFolder;
    const juce::File userFolder;
    const FactoryPresetInstaller installer;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetManager)
};
