/*
 * Turns a sorted list of preset keys into browser rows. Keys are grouped by folder into sections
 * in first-seen order, while keys with no folder or in the user folder are held apart. The
 * sections are then sorted naturally with the factory folder first, each emitted as a header plus
 * its presets, followed by the user section and the three closing rows.
 */
#include "PresetBrowserItems.h"

#include "presets/PresetPaths.h"

#include <algorithm>
#include <vector>

namespace OrloDialog
{
namespace
{
struct Section
{
    juce::String folder;
    juce::StringArray keys;
};

// Matches folder names exactly, so folders differing only in case become separate sections. The
// returned reference is only good until the next push_back.
Section& sectionFor (std::vector<Section>& sections, const juce::String& folder)
{
    for (auto& section : sections)
        if (section.folder == folder)
            return section;

    sections.push_back ({ folder, {} });
    return sections.back();
}

/** Natural order of the folder names, with the factory folder moved to the front. */
void orderSections (std::vector<Section>& sections)
{
    // Stable, so folders comparing equal keep their first-seen order; natural order puts "Pads 2"
    // before "Pads 10".
    std::stable_sort (sections.begin(), sections.end(),
                      [] (const Section& a, const Section& b) { return a.folder.compareNatural (b.folder) < 0; });

    const auto factory = std::find_if (sections.begin(), sections.end(), [] (const Section& s)
                                       { return s.folder.equalsIgnoreCase (PresetPaths::factoryFolderName); });
    if (factory != sections.end())
        std::rotate (sections.begin(), factory, factory + 1);
}

void addSection (juce::Array<PresetBrowserItem>& items, const juce::String& folder, const juce::StringArray& keys,
                 const juce::String& currentKey)
{
    // The header carries the folder as written, which expansion lookups use, and shows it
    // upper-cased.
    items.add ({ PresetBrowserItem::Kind::sectionHeader, folder, {}, folder.toUpperCase(), false, false });

    for (const auto& key : keys)
        items.add ({ PresetBrowserItem::Kind::preset, folder, key, PresetPaths::presetNameOf (key),
                     key == currentKey, PresetPaths::isFactoryKey (key) });
}
} // namespace

juce::Array<PresetBrowserItem> buildPresetBrowserItems (const juce::StringArray& sortedKeys, const juce::String& currentKey)
{
    std::vector<Section> folders;
    juce::StringArray userKeys;

    for (const auto& key : sortedKeys)
    {
        const auto folder = PresetPaths::presetFolderOf (key);
        // The user folder is matched ignoring case, so all its keys land in one section under
        // userFolderName's spelling.
        if (folder.isEmpty() || folder.equalsIgnoreCase (PresetPaths::userFolderName))
            userKeys.add (key);
        else
            sectionFor (folders, folder).keys.add (key);
    }

    orderSections (folders);

    juce::Array<PresetBrowserItem> items;
    for (const auto& section : folders)
        addSection (items, section.folder, section.keys, currentKey);
    // Added even when userKeys is empty, so the user header always shows.
    addSection (items, PresetPaths::userFolderName, userKeys, currentKey);

    items.add ({ PresetBrowserItem::Kind::separator, {}, {}, {}, false, false });
    items.add ({ PresetBrowserItem::Kind::savePreset, {}, {}, "Save Preset", false, false });
    items.add ({ PresetBrowserItem::Kind::deleteCurrentPreset, {}, {}, "Delete Current Preset", false, false });
    return items;
}
} // namespace OrloDialog
