/*
 * Checks how values become caption text, and how typed text is read back into a ratio choice or a
 * percentage, including rounding, clamping and unreadable input.
 */
#include "kit/controls/ValueFormat.h"

#include <gtest/gtest.h>


TEST (ValueFormat, ShowsEachControlsValueAsItsCaptionReadsIt)
{
    struct Case { ValueFormat format; double value; const char* text; };
    // Tiny negatives such as -0.001 and -0.04 must print without a minus sign. percentOfOne scales
    // by 100, so 0.7 shows as 70%.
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
    // The argument is a choice index that is rounded and clamped: 2.4 names the 4:1 choice,
    // anything from 7 up names SMASH, and negatives name the first choice.
    EXPECT_EQ (ratioName (0.0), "1.5:1");
    EXPECT_EQ (ratioName (2.4), "4:1");
    EXPECT_EQ (ratioName (7.0), "SMASH");
    EXPECT_EQ (ratioName (42.0), "SMASH");
    EXPECT_EQ (ratioName (-3.0), "1.5:1");
}

TEST (ValueFormat, TypedRatiosPickTheNearestChoice)
{
    struct Case { const char* text; std::optional<double> choice; };
    // Matching ignores case and surrounding spaces. A number picks the nearest ratio, so 5 picks
    // 4:1 rather than 7:1. Even 100 stops at choice 6, leaving choice 7 to the words. Text with no
    // digits gives no choice.
    const Case cases[] {
        { "smash", 7.0 }, { " All ", 7.0 }, { "4:1", 2.0 }, { "5", 2.0 }, { "7:1", 3.0 },
        { "3", 1.0 }, { "1", 0.0 }, { "100", 6.0 }, { "abc", std::nullopt }, { "", std::nullopt }, { ":1", std::nullopt },
    };
    for (const auto& c : cases)
        EXPECT_EQ (ratioChoiceFromText (c.text), c.choice) << c.text;
}

TEST (ValueFormat, TypedPercentagesDropTheSignAndClamp)
{
    // The percent is clamped to 0 to 100 and then divided by the second argument. So 150 with 1
    // gives 100, 70 with 100 gives 0.7, and unreadable text gives nothing.
    EXPECT_EQ (percentFromText ("45%", 1.0), 45.0);
    EXPECT_EQ (percentFromText ("150", 1.0), 100.0);
    EXPECT_EQ (percentFromText ("-3 %", 100.0), 0.0);
    EXPECT_EQ (percentFromText ("70%", 100.0), 0.7);
    EXPECT_EQ (percentFromText ("lots", 100.0), std::nullopt);
}
