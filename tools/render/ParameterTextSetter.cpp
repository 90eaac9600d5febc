/*
 * Turns a command-line ID=VALUE into a ParameterAssignment: the parameter, a normalised value and
 * an optional warning. read finds the parameter and dispatches on its kind: sidechain high-pass,
 * choice, switch, or continuous number. Malformed input throws a ToolError through fail.
 * Out-of-range numbers are clamped with a warning. apply then sets the value inside a begin/end
 * change gesture.
 */
#include "ParameterTextSetter.h"

#include "ToolError.h"
#include "parameters/ParameterIDs.h"

#include <optional>

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}

juce::String quoted (const juce::String& text)
{
    return "\"" + text + "\"";
}

/** The plain decimal number of a typed text, without a trailing unit; none for anything else
    (the hosts' own field would read such text as 0, which on the command line hides a typo). */
std::optional<juce::String> plainNumberText (juce::String text)
{
    // At most one unit suffix is stripped, case-insensitively. Then an optional sign, digits and
    // at most one dot must remain, with at least one digit. For example, "-12.5 dB" yields
    // "-12.5", while "1e3", "." and "1.2.3" yield none. The returned text keeps its sign.
    text = text.trim();
    for (auto* unit : { "db", "ms", "hz", "%" })
    {
        if (text.endsWithIgnoreCase (unit))
        {
            text = text.dropLastCharacters ((int) std::strlen (unit)).trimEnd();
            break;
        }
    }

    const auto digits = text.startsWithChar ('-') || text.startsWithChar ('+') ? text.substring (1) : text;
    const bool wellFormed = digits.containsOnly ("0123456789.") && digits.containsAnyOf ("0123456789")
                            && digits.indexOfChar ('.') == digits.lastIndexOfChar ('.');
    if (! wellFormed)
        return std::nullopt;

    return text;
}

std::optional<int> wholeNumber (const juce::String& text)
{
    const auto number = plainNumberText (text);
    // More than 9 characters is rejected so getIntValue always fits in an int.
    if (! number.has_value() || number->containsChar ('.') || number->length() > 9)
        return std::nullopt;
    return number->getIntValue();
}

juce::String numberText (double value)
{
    // Six decimals with trailing zeros and dot removed: 2.5 becomes "2.5" and 20.0 becomes "20".
    return juce::String (value, 6).trimCharactersAtEnd ("0").trimCharactersAtEnd (".");
}

/** The number the parameter's text shows for a normalised value ("250 Hz" -> 250). */
double shownNumber (const juce::RangedAudioParameter& parameter, float normalisedValue)
{
    return parameter.getText (normalisedValue, 0).getDoubleValue();
}

ParameterAssignment readSwitch (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    // Words are matched case-insensitively, then mapped through the parameter's own "on" or "off"
    // text.
    const auto word = text.trim().toLowerCase();
    const juce::StringArray onWords { "on", "true", "yes", "1" };
    const juce::StringArray offWords { "off", "false", "no", "0" };

    if (! onWords.contains (word) && ! offWords.contains (word))
        fail (parameter.paramID + ": " + quoted (text) + " is not on or off");

    return { &parameter, parameter.getValueForText (onWords.contains (word) ? "on" : "off"), {} };
}

ParameterAssignment readChoice (juce::RangedAudioParameter& parameter, const juce::StringArray& choices, const juce::String& text)
{
    const int lastIndex = choices.size() - 1;

    // Names match ignoring case. Otherwise a whole-number index is accepted and clamped with a
    // warning: with five choices, "7" uses index 4.
    const int named = choices.indexOf (text.trim(), true);
    if (named >= 0)
        return { &parameter, parameter.getValueForText (choices[named]), {} };

    const auto index = wholeNumber (text);
    if (! index.has_value())
        fail (parameter.paramID + ": " + quoted (text) + " is not one of " + choices.joinIntoString (", ")
              + " (or an index 0 to " + juce::String (lastIndex) + ")");

    ParameterAssignment assignment { &parameter, 0.0f, {} };
    const int clamped = juce::jlimit (0, lastIndex, *index);
    if (clamped != *index)
        assignment.warning = parameter.paramID + ": index " + juce::String (*index) + " is outside 0 to "
                             + juce::String (lastIndex) + ", using " + juce::String (clamped) + " (" + choices[clamped] + ")";

    assignment.normalisedValue = parameter.getValueForText (choices[clamped]);
    return assignment;
}

ParameterAssignment readSidechainHighPass (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    // "off" is matched before number parsing because it is not a number.
    if (text.trim().equalsIgnoreCase ("off"))
        return { &parameter, parameter.getValueForText ("off"), {} };

    const auto number = plainNumberText (text);
    if (! number.has_value())
        fail (parameter.paramID + ": " + quoted (text) + " is not a frequency in Hz or off");

    // The lowest and highest frequencies come from the parameter's own texts (its first step and its end).
    const auto& range = parameter.getNormalisableRange();
    const double lowestHz = shownNumber (parameter, range.convertTo0to1 (range.start + range.interval));
    const double highestHz = shownNumber (parameter, 1.0f);
    const double hz = number->getDoubleValue();

    ParameterAssignment assignment { &parameter, 0.0f, {} };
    auto typed = *number;
    // Anything above the top is replaced by the top frequency's text. A nonzero value below the
    // first step is kept, and the warning says the high-pass is off. Zero passes with no warning.
    if (hz > highestHz)
    {
        typed = numberText (highestHz);
        assignment.warning = parameter.paramID + ": " + numberText (hz) + " Hz is above " + numberText (highestHz)
                             + " Hz, using " + numberText (highestHz) + " Hz";
    }
    else if (hz != 0.0 && hz < lowestHz)
    {
        assignment.warning = parameter.paramID + ": " + numberText (hz) + " Hz is below " + numberText (lowestHz)
                             + " Hz, so the sidechain high-pass is off";
    }

    assignment.normalisedValue = parameter.getValueForText (typed);
    return assignment;
}

ParameterAssignment readContinuous (juce::RangedAudioParameter& parameter, const juce::String& text)
{
    const auto number = plainNumberText (text);
    if (! number.has_value())
        fail (parameter.paramID + ": " + quoted (text) + " is not a number");

    const auto& range = parameter.getNormalisableRange();
    const double value = number->getDoubleValue();
    // Clamped to the raw range ends. The typed text is replaced by the clamped number so
    // getValueForText sees an in-range value. For example, 150 on a 0 to 100 range becomes "100"
    // with a warning.
    const double clamped = juce::jlimit ((double) range.start, (double) range.end, value);

    ParameterAssignment assignment { &parameter, 0.0f, {} };
    auto typed = *number;
    if (clamped != value)
    {
        typed = numberText (clamped);
        assignment.warning = parameter.paramID + ": " + numberText (value) + " is outside " + numberText (range.start)
                             + " to " + numberText (range.end) + ", using " + typed;
    }

    assignment.normalisedValue = parameter.getValueForText (typed);
    return assignment;
}
} // namespace

ParameterTextSetter::ParameterTextSetter (juce::AudioProcessorValueTreeState& tree)
    : parameters (tree)
{
}

ParameterAssignment ParameterTextSetter::read (const juce::String& assignment) const
{
    const int equals = assignment.indexOfChar ('=');
    // Rejects both a missing '=' (-1) and an empty ID (0).
    if (equals <= 0)
        fail ("--set needs ID=VALUE, not " + quoted (assignment));

    auto& parameter = findParameter (assignment.substring (0, equals).trim());
    const auto value = assignment.substring (equals + 1).trim();

    if (value.isEmpty())
        fail (parameter.paramID + ": no value given");

    // Checked before the choice and switch casts because this parameter has its own off handling.
    if (parameter.paramID == ParamIDs::hpfSidechain)
        return readSidechainHighPass (parameter, value);

    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return readChoice (parameter, choice->choices, value);

    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return readSwitch (parameter, value);

    return readContinuous (parameter, value);
}

void ParameterTextSetter::apply (const ParameterAssignment& assignment)
{
    auto& parameter = *assignment.parameter;
    // Wrapped in a gesture so listeners see a complete host-style change.
    parameter.beginChangeGesture();
    parameter.setValueNotifyingHost (assignment.normalisedValue);
    parameter.endChangeGesture();
}

juce::RangedAudioParameter& ParameterTextSetter::findParameter (const juce::String& id) const
{
    if (auto* parameter = parameters.getParameter (id))
        return *parameter;

    // IDs are case-sensitive; a near miss in letter case gets named, the rest points to the list.
    for (auto* knownId : ParamIDs::hostOrder)
        if (id.equalsIgnoreCase (knownId))
            fail ("unknown parameter ID " + quoted (id) + " (IDs are case-sensitive: did you mean " + quoted (knownId) + "?)");

    // fail never returns, so no reference is returned on this path.
    fail ("unknown parameter ID " + quoted (id) + " (see --list-parameters)");
}
