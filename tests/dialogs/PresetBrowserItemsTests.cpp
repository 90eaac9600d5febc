/*
 * Checks buildPresetBrowserItems, which turns a sorted list of preset keys and the current key
 * into the browser's rows, and checks isExpanded for sections. describe flattens the rows to one
 * string so each case can be compared in full. In it, headers are in brackets, a current preset is
 * marked *, a factory one (f), the separator is shown as --- and the two actions are in angle
 * brackets.
 */
#include "dialogs/PresetBrowserItems.h"

#include <gtest/gtest.h>

// The preset browser's rows, worked out from a sorted list of keys.
namespace
{
using OrloDialog::PresetBrowserItem;
using Kind = PresetBrowserItem::Kind;

juce::String describe (const juce::Array<PresetBrowserItem>& items)
{
    juce::StringArray rows;
    for (const auto& item : items)
    {
        switch (item.kind)
        {
            case Kind::sectionHeader: rows.add ("[" + item.text + "]"); break;
            case Kind::preset: rows.add (item.text + (item.current ? "*" : "") + (item.factory ? "(f)" : "")); break;
            case Kind::separator: rows.add ("---"); break;
            case Kind::savePreset:
            case Kind::deleteCurrentPreset: rows.add ("<" + item.text + ">"); break;
        }
    }
    return rows.joinIntoString (" | ");
}

TEST (PresetBrowserItems, GroupsByFolderWithFactoryFirstAndUserLast)
{
    struct Case { const char* name; juce::StringArray keys; juce::String current; juce::String rows; };
    // The Factory folder comes first, the other folders follow in natural order (Bank2 before
    // Bank10), and User comes last with its header even when empty. Presets outside the user group
    // are marked (f). The current key must match exactly, case included. An empty list gets no
    // factory header.
    const Case cases[] = {
        { "the factory folder first although another sorts before it",
          { "Alpha/One", "Factory/Default", "Factory/Kick", "User/Mine" }, "Factory/Kick",
          "[FACTORY] | Default(f) | Kick*(f) | [ALPHA] | One(f) | [USER] | Mine | --- | <Save Preset> | <Delete Current Preset>" },
        { "the user header also without user presets",
          { "Factory/Default" }, "Factory/Default",
          "[FACTORY] | Default*(f) | [USER] | --- | <Save Preset> | <Delete Current Preset>" },
        { "keys without a folder and any letter case of User go to the user group",
          { "Factory/Default", "Loose", "USER/Shouting", "user/quiet" }, "user/quiet",
          "[FACTORY] | Default(f) | [USER] | Loose | Shouting | quiet* | --- | <Save Preset> | <Delete Current Preset>" },
        { "a deeper key shows its last part; current is an exact match",
          { "Factory/Default", "User/Live/Drums/Snare" }, "factory/default",
          "[FACTORY] | Default(f) | [USER] | Snare | --- | <Save Preset> | <Delete Current Preset>" },
        { "an empty library still offers the actions",
          {}, "",
          "[USER] | --- | <Save Preset> | <Delete Current Preset>" },
        { "folders in natural order after the factory one",
          { "Bank10/A", "Bank2/B", "Factory/Default" }, "",
          "[FACTORY] | Default(f) | [BANK2] | B(f) | [BANK10] | A(f) | [USER] | --- | <Save Preset> | <Delete Current Preset>" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (describe (OrloDialog::buildPresetBrowserItems (c.keys, c.current)), c.rows);
    }
}

TEST (PresetBrowserItems, RowsKnowTheirSectionAndAnUnlistedSectionIsOpen)
{
    // Index 0 is the FACTORY header, so index 1 is Default, and index 3, after the USER header, is
    // Mine. The section keeps the folder's own case, while its header is upper-cased.
    const auto items = OrloDialog::buildPresetBrowserItems ({ "Factory/Default", "User/Mine" }, {});
    EXPECT_EQ (items[1].section, "Factory");
    EXPECT_EQ (items[1].key, "Factory/Default");
    EXPECT_EQ (items[3].section, "User");

    // A section with no entry counts as expanded; only an explicit false closes it.
    OrloDialog::SectionExpansion expansion { { "Factory", false } };
    EXPECT_FALSE (OrloDialog::isExpanded (expansion, "Factory"));
    EXPECT_TRUE (OrloDialog::isExpanded (expansion, "User"));
}
} // namespace
