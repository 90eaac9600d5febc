/*
 * format scales a value by a factor, writes it to a set number of decimals, drops a minus sign in
 * front of zero and appends a suffix. The free functions read typed text: the leading number, the
 * nearest ratio choice or SMASH, and a percentage clamped to 0..100.
 */
#include "ValueFormat.h"

#include <array>
#include <cmath>

juce::String ValueFormat::format (double value) const
{
    const auto scaled = value * factor;
    auto text = decimals == 0 ? juce::String (juce::roundToInt (scaled)) : juce::String (scaled, decimals);

    // Rounding a small negative value must not show a minus sign in front of zero.
    if (text.startsWithChar ('-') && text.containsOnly ("-0."))
        text = text.substring (1);

    return text + suffix;
}

namespace
{
constexpr std::array<double, 7> ratios { 1.5, 2.0, 4.0, 6.0, 8.0, 12.0, 20.0 };
const char* const ratioNames[] { "1.5:1", "2:1", "4:1", "6:1", "8:1", "12:1", "20:1", "SMASH" };
constexpr int smashChoice = 7;
} // namespace

juce::String ratioName (double choice)
{
    // The choice is rounded and limited to 0..7, where 7 is SMASH.
    return ratioNames[juce::jlimit (0, smashChoice, juce::roundToInt (choice))];
}

std::optional<double> leadingNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    const auto numeric = trimmed.initialSectionContainingOnly ("+-0123456789.eE");
    // Example: "12.5abc" keeps "12.5". A lone "-" or "." has no digit and returns nothing, and an
    // overflow such as "1e999" is not finite and returns nothing.
    if (numeric.isEmpty() || ! numeric.containsAnyOf ("0123456789"))
        return std::nullopt;

    const auto value = numeric.getDoubleValue();
    return std::isfinite (value) ? std::optional<double> (value) : std::nullopt;
}

std::optional<double> ratioChoiceFromText (const juce::String& text)
{
    const auto trimmed = text.trim();
    if (trimmed.equalsIgnoreCase ("SMASH") || trimmed.equalsIgnoreCase ("ALL"))
        return (double) smashChoice;

    // Only the part before any ":" counts, so "4:1" reads as 4, which is choice 2. A tie such as 5
    // keeps the earlier ratio (4:1), and numbers never reach SMASH: 100 gives 20:1.
    const auto number = leadingNumber (trimmed.upToFirstOccurrenceOf (":", false, false));
    if (! number)
        return std::nullopt;

    size_t nearest = 0;
    for (size_t i = 1; i < ratios.size(); ++i)
        if (std::abs (ratios[i] - *number) < std::abs (ratios[nearest] - *number))
            nearest = i;

    return (double) nearest;
}

std::optional<double> percentFromText (const juce::String& text, double divisor)
{
    const auto number = leadingNumber (text.trim().trimCharactersAtEnd ("%"));
    if (! number)
        return std::nullopt;
    // Example: "150%" is limited to 100 and then divided by divisor.
    return juce::jlimit (0.0, 100.0, *number) / divisor;
}
