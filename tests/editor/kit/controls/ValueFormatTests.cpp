/*
 * Checks the helpers that turn control values into caption text and typed text back into values,
 * and the developer panel's knob table that uses those formats. Each test feeds fixed inputs and
 * compares against the exact string or number, so any change to rounding, units or clamping shows
 * up as a failure.
 */
#include "editor/kit/controls/ValueFormat.h"
#include "editor/panels/DevPanelKnobs.h"
#include "plugin/DevTuningValues.h"

#include <gtest/gtest.h>

#include <set>

TEST (ValueFormat, ShowsEachControlsValueAsItsCaptionReadsIt)
{
    struct Case { ValueFormat format; double value; const char* text; };
    // Rounding cases: -0.001 and -0.04 dB round to zero and print without a minus sign, 0.26 with
    // one decimal gives 0.3, and percentOfOne scales 0.7 to 70%.
    const Case cases[] {
        { ValueFormat::twoDecimals(), -0.001, "0.00" },
        { ValueFormat::twoDecimals(), -12.5, "-12.50" },
        { ValueFormat::oneDecimal ("ms"), 0.26, "0.3ms" },
        { ValueFormat::rounded ("ms"), 90.4, "90ms" },
        { ValueFormat::rounded ("%"), 49.6, "50%" },
        { ValueFormat::twoDecimals ("x"), 1.2, "1.20x" },
        { ValueFormat::percentOfOne(), 0.7, "70%" },
        { ValueFormat::oneDecimal ("dB"), -18.0, "-18.0dB" },
        { ValueFormat::oneDecimal ("dB"), -0.04, "0.0dB" },
    };
    for (const auto& c : cases)
        EXPECT_EQ (c.format.format (c.value), juce::String (c.text)) << c.value;
}

TEST (ValueFormat, RatioNamesCoverEveryChoiceAndClampOutside)
{
    // A choice index rounds to the nearest name, so 2.4 reads as choice 2, "4:1"; values past 7 or
    // below 0 clamp to the end names.
    EXPECT_EQ (ratioName (0.0), "1.5:1");
    EXPECT_EQ (ratioName (2.4), "4:1");
    EXPECT_EQ (ratioName (7.0), "SMASH");
    EXPECT_EQ (ratioName (42.0), "SMASH");
    EXPECT_EQ (ratioName (-3.0), "1.5:1");
}

TEST (ValueFormat, TypedRatiosPickTheNearestChoice)
{
    struct Case { const char* text; std::optional<double> choice; };
    // Text is matched regardless of case and surrounding spaces. A plain number or "n:1" picks the
    // closest ratio choice, so "5" lands on 4:1 (2) and "100" on the largest numeric choice (6).
    // Text without a number gives nullopt.
    const Case cases[] {
        { "smash", 7.0 }, { " All ", 7.0 }, { "4:1", 2.0 }, { "5", 2.0 }, { "7:1", 3.0 },
        { "3", 1.0 }, { "1", 0.0 }, { "100", 6.0 }, { "abc", std::nullopt }, { "", std::nullopt }, { ":1", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ratioChoiceFromText (c.text), c.choice) << c.text;
}

TEST (ValueFormat, TypedPercentagesDropTheSignAndClamp)
{
    // The percentage is clamped to 0..100 and then divided by the second argument: "70%" over 100
    // gives 0.7, "45%" over 1.0 stays 45, and "-3 %" clamps to 0.
    EXPECT_EQ (percentFromText ("45%", 1.0), 45.0);
    EXPECT_EQ (percentFromText ("150", 1.0), 100.0);
    EXPECT_EQ (percentFromText ("-3 %", 100.0), 0.0);
    EXPECT_EQ (percentFromText ("70%", 100.0), 0.7);
    EXPECT_EQ (percentFromText ("lots", 100.0), std::nullopt);
}

TEST (DevPanelKnobs, EveryKnobEditsADistinctTuningValueOnAFreeSpot)
{
    std::set<std::string> names;
    std::set<std::tuple<int, int, int>> spots;
    for (const auto& knob : DevPanelKnobs::all())
    {
        // Each knob must name an existing tuning value, and both its name and its (page, row,
        // column) spot must be unique; the set inserts report duplicates.
        EXPECT_NE (DevTuningValues().find (knob.name), nullptr) << knob.name;
        EXPECT_TRUE (names.insert (knob.name).second) << knob.name;
        EXPECT_TRUE (spots.insert ({ knob.page, knob.row, knob.column }).second) << knob.name;

        // The knob and its caption together must fit inside the 576 by 328 panel area.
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
    // Page index 5 returns the title that the panel shows on its third and last page.
    EXPECT_EQ (juce::String (DevPanelKnobs::pageTitle (5)), "DEV III  TAIL / LATE RECOVERY");
}
