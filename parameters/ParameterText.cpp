/*
 * Parses numbers typed as text and maps the sidechain high-pass value to and from its display
 * text. parseLenientNumber strips one unit suffix and accepts only plain decimals; anything else
 * becomes 0. The high-pass conversions build on it: value n means n + 9 Hz, and 0 means off.
 */
#include "parameters/ParameterText.h"

#include <cmath>

namespace
{
juce::String stripUnitSuffix (juce::String text)
{
    if (text.endsWithChar ('%'))
        return text.dropLastCharacters (1);

    // "ms" is tried before "s", so "20ms" loses both letters and does not become "20m", which
    // would be rejected.
    for (const char* suffix : { "db", "ms", "sec", "s", "x" })
        if (text.endsWithIgnoreCase (suffix))
            return text.dropLastCharacters ((int) std::strlen (suffix));

    return text;
}

bool isPlainDecimal (const juce::String& text)
{
    // A sign counts only at index 0. "-3.5" passes, while "3-5" and "1e3" fail.
    int digits = 0, points = 0, index = 0;

    for (auto c : text)
    {
        if (c >= '0' && c <= '9')
            ++digits;
        else if (c == '.')
            ++points;
        else if (! ((c == '+' || c == '-') && index == 0))
            return false;

        ++index;
    }

    return digits > 0 && points <= 1;
}

// Rounds to the nearest integer with ties to even, as the default floating-point mode does.
long roundHalfEven (double value)
{
    return (long) std::nearbyint (value);
}
} // namespace

float parseLenientNumber (const juce::String& text)
{
    const auto number = stripUnitSuffix (text.trim()).trim();

    if (! isPlainDecimal (number))
        return 0.0f;

    const auto value = number.getFloatValue();
    return std::isfinite (value) ? value : 0.0f;
}

juce::String hpfValueToText (float value, int /*maximumLength*/)
{
    if (std::isnan (value))
        return "Off";

    // Clamping first keeps the conversion to long in range. Ties round to even, so 40.5 becomes 40
    // and shows as "49 Hz".
    const auto n = roundHalfEven (juce::jlimit (-1.0f, 1000.0f, value));

    if (n <= 0)
        return "Off";

    return juce::String (juce::jmin (n, 241L) + 9) + " Hz";
}

float hpfTextToValue (const juce::String& text)
{
    const auto trimmed = text.trim();

    if (trimmed.equalsIgnoreCase ("off"))
        return 0.0f;

    // For "120", n = 120, which becomes value 111. For "5", n is below 10, so the filter turns
    // off.
    const auto n = std::lround (juce::jlimit (-1.0e6f, 1.0e6f, parseLenientNumber (trimmed)));

    if (n < 10)
        return 0.0f;

    // Values past the top are held there: 300 becomes 241, which is 250 Hz.
    return (float) juce::jlimit (1L, 241L, n - 9);
}
