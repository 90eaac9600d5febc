#pragma once

#include <juce_core/juce_core.h>

#include <optional>

// How the editor's controls write a value as text and read back what a user typed.
namespace ValueText
{
/** The value with two decimals; a value that rounds to zero from below reads "0.00". */
juce::String twoDecimals (double value);

/** "-0.00" shown as "0.00": a tiny negative value should not look different from zero. */
juce::String withoutNegativeZero (const juce::String& text);

/** The number a typed text starts with (after spaces and an optional sign), cut towards zero
    after its second decimal, with anything after it (a unit) ignored. Empty when the text does
    not start with a number. Cutting the digits of the text itself keeps "0.29" at 0.29, where
    scaling the parsed double by 100 would truncate it to 0.28. */
std::optional<double> readTruncatedNumber (const juce::String& text);
} // namespace ValueText
