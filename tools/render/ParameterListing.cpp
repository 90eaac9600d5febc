/*
 * Builds a fixed-width text table with a header row and one row per ID in ParamIDs::hostOrder.
 * Each row shows the ID, the name, the range from rangeText, and the parameter's own texts for its
 * default and current values.
 */
#include "ParameterListing.h"

#include "parameters/ParameterIDs.h"

namespace
{
juce::String rangeText (juce::RangedAudioParameter& parameter)
{
    // Choices list their names, switches show off|on, and the sidechain high-pass shows off plus
    // its first step's text up to its end text. Every other parameter shows its raw range start
    // and end.
    if (auto* choice = dynamic_cast<juce::AudioParameterChoice*> (&parameter))
        return choice->choices.joinIntoString ("|");

    if (dynamic_cast<juce::AudioParameterBool*> (&parameter) != nullptr)
        return "off|on";

    const auto& range = parameter.getNormalisableRange();
    if (parameter.paramID == ParamIDs::hpfSidechain)
        return "off|" + parameter.getText (range.convertTo0to1 (range.start + range.interval), 0) + " to "
               + parameter.getText (1.0f, 0);

    return juce::String (range.start) + " to " + juce::String (range.end);
}

juce::String row (const juce::String& id, const juce::String& name, const juce::String& range,
                  const juce::String& defaultText, const juce::String& current)
{
    // Padding widths are 17, 20, 40 and 14 characters. Longer text is not cut, so it pushes later
    // columns to the right.
    return id.paddedRight (' ', 17) + name.paddedRight (' ', 20) + range.paddedRight (' ', 40)
         + defaultText.paddedRight (' ', 14) + current + "\n";
}
} // namespace

juce::String formatParameterList (juce::AudioProcessorValueTreeState& parameters)
{
    auto text = row ("ID", "name", "range", "default", "current");

    for (auto* id : ParamIDs::hostOrder)
    {
        auto& parameter = *parameters.getParameter (id);
        text += row (id, parameter.getName (64), rangeText (parameter),
                     parameter.getText (parameter.getDefaultValue(), 0), parameter.getCurrentValueAsText());
    }

    return text;
}
