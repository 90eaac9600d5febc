#pragma once

#include <juce_core/juce_core.h>

#include <array>
#include <atomic>

class BrisaAudioProcessor;

// The editor's side of choosing presets: its sorted list of the library's presets, the preset
// key it shows for each slot, stepping through the list with "<" and ">", and loading a preset
// into the active slot. Message thread only, except isListScanned().
class PresetSelection
{
public:
    struct Entry
    {
        juce::String key;
        bool factory = false;
    };

    enum class LoadResult
    {
        ignored,        // closing, no library, empty key, or a load already running
        loaded,         // the preset is live
        loadedDefault,  // the preset is missing: Factory/Default is live in its place
        nothingToLoad   // the preset is missing and so is Factory/Default: nothing changed
    };

    explicit PresetSelection (BrisaAudioProcessor& processor);

    /** Takes both slots' preset keys from the processor; an empty key reads "Factory/Default". */
    void readSlotKeys();

    /** Rebuilds the list from the library, sorted naturally, and repairs cached keys that name
        no listed preset. */
    void refreshPresetList();
    void refreshPresetListIfNotScanned();
    /** Replaces cached keys that are empty or name no listed preset by fallbackPresetKey(). */
    void repairCachedKeys();
    bool isListScanned() const noexcept { return listScanned.load(); }
    const juce::Array<Entry>& getList() const noexcept { return list; }
    juce::StringArray getListedKeys() const;

    /** True for a user preset that exists on disk: the only kind the browser may delete. */
    bool isDeletable (const juce::String& key) const;
    /** The file a key names when it exists, else the empty file. */
    juce::File existingFileFor (const juce::String& key) const;

    /** "Factory/Default" when listed and on disk, else the first listed preset on disk. */
    juce::String fallbackPresetKey() const;

    const juce::String& getCachedKey (int slot) const noexcept;
    void setCachedKey (int slot, const juce::String& key);

    /** The key "<" (step -1) or ">" (step +1) leads to from the active slot's preset; empty
        when the list is empty. */
    juce::String neighbourKey (int step);

    /** Loads a preset into the active slot, keeping Bypass as it is, and makes it the slot's
        clean preset. A missing preset falls back to Factory/Default. */
    LoadResult loadPresetByKey (const juce::String& key);

    /** " name " with " *" before the closing space when modified; " Default " without a list. */
    juce::String displayText (bool activeSlotModified);

    /** Stops every later load; set while the editor closes. */
    void close() noexcept { closing = true; }

private:
    int indexOf (const juce::String& key) const;

    BrisaAudioProcessor& processor;
    std::array<juce::String, 2> cachedKeys { "Default", "Default" };
    juce::Array<Entry> list;
    std::atomic<bool> listScanned { false };
    bool loading = false;
    bool closing = false;
};
