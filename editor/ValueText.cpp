/*
 * Formats values with two decimals and parses typed text character by character, so truncation
 * happens on the text rather than on a parsed double.
 */
#include "ValueText.h"

namespace ValueText
{
juce::String twoDecimals (double value)
{
    return withoutNegativeZero (juce::String (value, 2));
}

juce::String withoutNegativeZero (const juce::String& text)
{
    return text == "-0.00" ? juce::String ("0.00") : text;
}

std::optional<double> readTruncatedNumber (const juce::String& text)
{
    constexpr int keptDecimals = 2;
    auto rest = text.trimStart();
    juce::String number;

    if (rest.startsWithChar ('-') || rest.startsWithChar ('+'))
    {
        number << rest[0];
        rest = rest.substring (1);
    }

    int digits = 0, decimals = -1;

    // Trace "-1.239kHz": the sign is kept and "1", ".", "2" and "3" are appended. "9" is skipped
    // by continue, and 'k' stops the loop, giving -1.23. A second '.' is not a digit, so it stops
    // the loop too.
    for (auto c : rest)
    {
        if (c == '.' && decimals < 0)
            decimals = 0;
        else if (! juce::CharacterFunctions::isDigit (c))
            break;
        else if (decimals < 0 || decimals++ < keptDecimals)
            ++digits;
        else
            continue;

        number << juce::String::charToString (c);
    }

    if (digits == 0)
        return std::nullopt;

    // Adding 0.0 turns a truncated "-0.00" into plain zero.
    return number.getDoubleValue() + 0.0;
}
} // namespace ValueText
