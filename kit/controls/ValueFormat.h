#pragma once

#include <juce_core/juce_core.h>

#include <optional>

/** How a control shows its value: a number of decimals, an optional factor (percentages show
    a 0..1 value times 100) and a unit written straight after the number ("12.5ms", "70%"). */
struct ValueFormat
{
    int decimals = 2;
    double factor = 1.0;
    const char* suffix = "";

    static constexpr ValueFormat twoDecimals (const char* unit = "") { return { 2, 1.0, unit }; }
    static constexpr ValueFormat oneDecimal (const char* unit = "") { return { 1, 1.0, unit }; }
    static constexpr ValueFormat rounded (const char* unit = "") { return { 0, 1.0, unit }; }
    static constexpr ValueFormat percentOfOne() { return { 0, 100.0, "%" }; }

    juce::String format (double value) const;
};

/** The ratio choices by their names, indexed by the rounded choice (0..7). */
juce::String ratioName (double choice);

/** Reads a typed ratio: "SMASH" or "ALL" picks the last choice; otherwise the number before
    the first ':' picks the nearest ratio (the lower one on a tie). Empty when there is no number. */
std::optional<double> ratioChoiceFromText (const juce::String& text);

/** Reads a typed percentage, with or without its '%', clamped to 0..100 and divided by
    divisor (100 for controls whose value is a fraction). Empty when there is no number. */
std::optional<double> percentFromText (const juce::String& text, double divisor);

/** The number a text starts with, ignoring surrounding spaces; empty when there is none. */
std::optional<double> leadingNumber (const juce::String& text);
