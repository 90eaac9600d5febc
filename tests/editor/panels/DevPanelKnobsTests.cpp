/*
 * Checks the developer panel's knob table on its own. Every entry must name an existing tuning
 * value, no two entries may share a name or a grid spot, each knob and caption must fit the panel
 * area, and sample formats must produce the captions a developer expects.
 */
#include "editor/panels/DevPanelKnobs.h"
#include "plugin/DevTuningValues.h"

#include <gtest/gtest.h>

#include <set>
#include <tuple>

TEST (DevPanelKnobs, EveryKnobEditsADistinctTuningValueOnAFreeSpot)
{
    std::set<std::string> names;
    std::set<std::tuple<int, int, int>> spots;
    for (const auto& knob : DevPanelKnobs::all())
    {
        EXPECT_NE (DevTuningValues().find (knob.name), nullptr) << knob.name;
        EXPECT_TRUE (names.insert (knob.name).second) << knob.name;
        EXPECT_TRUE (spots.insert ({ knob.page, knob.row, knob.column }).second) << knob.name;

        const auto bounds = DevPanelKnobs::knobBounds (knob).getUnion (DevPanelKnobs::captionBounds (knob));
        EXPECT_TRUE (juce::Rectangle<int> (576, 328).contains (bounds)) << knob.name;
    }
}

TEST (DevPanelKnobs, ValueTextsMatchWhatTheDeveloperReads)
{
    const auto textOf = [] (const char* name, double value)
    {
        for (const auto& knob : DevPanelKnobs::all())
            if (juce::String (knob.name) == name)
                return knob.format.format (value);
        return juce::String ("missing");
    };
    EXPECT_EQ (textOf ("DevMassTauMs", 90.4), "90ms");
    EXPECT_EQ (textOf ("DevTailWeight", 1.2), "1.20x");
    EXPECT_EQ (textOf ("DevAttackBlend", 0.7), "70%");
    EXPECT_EQ (textOf ("DevThresholdSplit1", -18.0), "-18.0dB");
    // Index 5 gives the same title that the panel shows on its last page.
    EXPECT_EQ (juce::String (DevPanelKnobs::pageTitle (5)), "DEV III  TAIL / LATE RECOVERY");
}
