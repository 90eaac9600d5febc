#pragma once

#include <juce_core/juce_core.h>

#include <map>

namespace OrloDialog
{
/** One row of the preset browser. */
struct PresetBrowserItem
{
    enum class Kind
    {
        sectionHeader = 0,
        preset = 1,
        separator = 2,
        savePreset = 3,
        deleteCurrentPreset = 4
    };

    Kind kind = Kind::separator;
    juce::String section;   // the folder the row belongs to, as written in the keys
    juce::String key;       // presets only
    juce::String text;
    bool current = false;   // the active slot's preset
    bool factory = false;

    bool isAction() const noexcept { return kind == Kind::savePreset || kind == Kind::deleteCurrentPreset; }
};

/** Which browser sections are open, by folder name; the editor keeps it so a section stays
    as the user left it when the browser opens again. A section not listed is open. */
using SectionExpansion = std::map<juce::String, bool>;

inline bool isExpanded (const SectionExpansion& expansion, const juce::String& section)
{
    const auto found = expansion.find (section);
    return found == expansion.end() || found->second;
}

/** The browser's rows for a naturally sorted list of preset keys: a section per folder, the
    factory presets first and the user's presets last (their header always shown), then the
    save and delete rows. A preset is current when its key is exactly currentKey. */
juce::Array<PresetBrowserItem> buildPresetBrowserItems (const juce::StringArray& sortedKeys,
                                                       const juce::String& currentKey);
} // namespace OrloDialog
