/*
 * Reduces a tracked parameter's value to the precision its display uses, so SettingsSlots judges a
 * slot modified by what the user would see. compareSnap rounds the value in real units to a
 * per-parameter step and returns it normalised; compareText then renders a real value as short
 * fixed-buffer text by that parameter's text rule. Both look the id up in one rule table, and an
 * id absent from it is compared unsnapped as two-decimal text.
 */
#include "plugin/SlotComparison.h"

#include "parameters/ParameterIDs.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace
{
enum class TextRule { twoDecimals, oneDecimal, rounded, percent, ratioChoice, sidechainHpf };

struct ComparisonRule
{
    const char* id;
    float step; // 0: compared at full resolution
    TextRule text;
};

// Ids are matched exactly; each step is in the parameter's real units.
constexpr ComparisonRule rules[] = {
    { "inputGain",       0.0f,  TextRule::twoDecimals },
    { "outputGain",      0.0f,  TextRule::twoDecimals },
    { "threshold",       0.0f,  TextRule::twoDecimals },
    { "LPF_SC",          0.0f,  TextRule::twoDecimals },
    { "Attack",          0.1f,  TextRule::oneDecimal },
    { "Release",         1.0f,  TextRule::rounded },
    { "EvenSaturation",  1.0f,  TextRule::rounded },
    { "OddSaturation",   1.0f,  TextRule::rounded },
    { "ReleaseShape",    0.01f, TextRule::percent },
    { "Mix",             0.01f, TextRule::percent },
    { "ratio",           0.0f,  TextRule::ratioChoice },
    { "DualMono",        0.0f,  TextRule::rounded },
    { "MOD",             0.0f,  TextRule::rounded },
    { "SafeLimiterMode", 0.0f,  TextRule::rounded },
    { "TRAFO1",          0.0f,  TextRule::rounded },
    { "TRAFO2",          0.0f,  TextRule::rounded },
    { "HPF_SC",          1.0f,  TextRule::sidechainHpf },
};

const ComparisonRule* findRule (const juce::String& id) noexcept
{
    for (const auto& rule : rules)
        if (id == rule.id)
            return &rule;

    return nullptr;
}

// Nearest integer, ties to even; saturates instead of overflowing on absurd values.
long roundHalfEven (double v) noexcept
{
    // NaN gives 0 and the clamp keeps the cast within long; nearbyint follows the current rounding
    // mode, so under the default 2.5 gives 2 and 3.5 gives 4.
    if (std::isnan (v))
        return 0;
    return (long) std::nearbyint (juce::jlimit (-1.0e9, 1.0e9, v));
}

long roundHalfAwayFromZero (double v) noexcept
{
    if (std::isnan (v))
        return 0;
    // std::round sends halves away from zero: 2.5 gives 3 and −2.5 gives −3.
    return (long) std::round (juce::jlimit (-1.0e9, 1.0e9, v));
}
} // namespace

bool CompareText::operator== (const CompareText& other) const noexcept
{
    return length == other.length && std::memcmp (text.data(), other.text.data(), (size_t) length) == 0;
}

CompareText CompareText::fixed (double value, int decimals) noexcept
{
    CompareText t;
    // One byte is kept for the terminator; a value that does not fit gives empty text.
    const auto result = std::to_chars (t.text.data(), t.text.data() + t.text.size() - 1, value,
                                       std::chars_format::fixed, decimals);
    t.length = result.ec == std::errc() ? (int) (result.ptr - t.text.data()) : 0;
    t.text[(size_t) t.length] = 0;

    // A negative value that rounds to zero reads as zero.
    if (std::strspn (t.text.data(), "-0.") == (size_t) t.length && t.text[0] == '-')
    {
        // Example: −0.004 at two decimals prints "-0.00", which becomes "0.00" and so equals zero.
        std::memmove (t.text.data(), t.text.data() + 1, (size_t) t.length);
        --t.length;
    }
    return t;
}

CompareText CompareText::integer (long value) noexcept
{
    CompareText t;
    const auto result = std::to_chars (t.text.data(), t.text.data() + t.text.size() - 1, value);
    t.length = (int) (result.ptr - t.text.data());
    t.text[(size_t) t.length] = 0;
    return t;
}

CompareText CompareText::literal (const char* source) noexcept
{
    CompareText t;
    // Longer strings are cut to the buffer size minus one.
    t.length = (int) juce::jmin (std::strlen (source), t.text.size() - 1);
    std::memcpy (t.text.data(), source, (size_t) t.length);
    t.text[(size_t) t.length] = 0;
    return t;
}

float compareSnap (const juce::String& id, const juce::RangedAudioParameter& parameter, float x) noexcept
{
    x = juce::jlimit (0.0f, 1.0f, x);
    const auto* rule = findRule (id);

    // Without a step the value is only clamped into 0..1.
    if (rule == nullptr || rule->step <= 0.0f)
        return x;

    const auto& range = parameter.getNormalisableRange();
    auto v = range.convertFrom0to1 (x);

    // Non-finite values skip rounding; the result is then clamped to the range, since rounding can
    // step past an end. With Release's step of 1, 12.4 becomes 12.
    if (std::isfinite (v))
        v = std::round (v / rule->step) * rule->step;

    v = juce::jlimit (range.start, range.end, v);
    return juce::jlimit (0.0f, 1.0f, range.convertTo0to1 (v));
}

CompareText compareText (const juce::String& id, float v) noexcept
{
    const auto* rule = findRule (id);
    const auto value = (double) v;

    switch (rule != nullptr ? rule->text : TextRule::twoDecimals)
    {
        case TextRule::twoDecimals:  return CompareText::fixed (value, 2);
        case TextRule::oneDecimal:   return CompareText::fixed (value, 1);
        case TextRule::rounded:      return CompareText::integer (roundHalfEven (value));
        // Example: 0.125 gives 12.5, which rounds to 12.
        case TextRule::percent:      return CompareText::integer (roundHalfEven (100.0 * value));

        case TextRule::ratioChoice:
            // The choice index is rounded half away from zero and clamped to 0..7 before indexing
            // ratios; 2.5 picks entry 3.
            return CompareText::literal (ParamChoices::ratios[juce::jlimit (0L, 7L, roundHalfAwayFromZero (value))]);

        case TextRule::sidechainHpf:
        {
            const auto n = roundHalfEven (value);
            if (n <= 0)
                return CompareText::literal ("Off");
            // Example: 0 or below gives "Off", 1 gives "10", 241 gives "250", and 300 is also
            // "250".
            return CompareText::integer (n < 242 ? n + 9 : 250);
        }
    }

    // Reached only when the switch matches no case; returns empty text.
    return {};
}
