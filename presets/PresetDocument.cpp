#include "presets/PresetDocument.h"

#include "parameters/ParameterLayout.h"
#include "parameters/SafeXml.h"
#include "presets/LegacyPresetMigration.h"

#include <cmath>

namespace
{
constexpr juce::int64 maxPresetFileBytes = 1 << 20;
constexpr int maxElementStarts = 256; // a preset has about twenty
const juce::Identifier slotFlagProperty ("isStateA");
const juce::Identifier valueProperty ("value");
const juce::Identifier idProperty ("id");
const juce::Identifier paramType ("PARAM");

/** XML forbids an attribute twice on one element; the framework's parser accepts it, and its
    value tree would then keep both values and use one while saving the other. */
bool hasRepeatedAttribute (const juce::XmlElement& element)
{
    juce::StringArray names;
    for (int i = 0; i < element.getNumAttributes(); ++i)
    {
        if (names.contains (element.getAttributeName (i)))
            return true;
        names.add (element.getAttributeName (i));
    }

    for (auto* child : element.getChildIterator())
        if (hasRepeatedAttribute (*child))
            return true;

    return false;
}

/** The framework reads "nan", "inf" and "1e999" as non-finite numbers, which the parameters would
    take unclamped. Without a value a parameter returns to its default instead. */
void dropNonFiniteValues (juce::ValueTree& state)
{
    for (auto child : state)
        if (child.hasProperty (valueProperty) && ! std::isfinite ((double) child[valueProperty]))
            child.removeProperty (valueProperty, nullptr);
}
} // namespace

std::unique_ptr<juce::XmlElement> createPresetXml (juce::AudioProcessorValueTreeState& parameters)
{
    const auto state = parameters.copyState();
    if (! state.isValid())
        return {};

    // One "PARAM" per parameter, in the tree's order, valued from the parameter itself. The live
    // tree can hold an element without a value, a value the parameter has since rounded, or the
    // elements of a legacy file, which would otherwise migrate again over the user's settings
    // each time the saved preset is loaded.
    juce::ValueTree document (state.getType());
    juce::StringArray written;

    for (const auto& child : state)
    {
        const auto id = child[idProperty].toString();
        const auto* value = parameters.getRawParameterValue (id);

        if (value == nullptr || written.contains (id))
            continue;

        written.add (id);
        juce::ValueTree param (paramType);
        param.setProperty (idProperty, id, nullptr);
        param.setProperty (valueProperty, (double) value->load(), nullptr);
        document.appendChild (param, nullptr);
    }

    return document.createXml();
}

juce::XmlElement::TextFormat presetTextFormat()
{
    return {};
}

juce::MemoryBlock presetFileBytes (const juce::XmlElement& document)
{
    const auto text = document.toString (presetTextFormat());
    return { text.toRawUTF8(), text.getNumBytesAsUTF8() };
}

std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file)
{
    if (file == juce::File() || ! file.existsAsFile() || file.getSize() > maxPresetFileBytes)
        return {};

    const auto text = file.loadFileAsString();

    if (! SafeXml::isSafeToParse (text, maxElementStarts))
        return {};

    auto document = juce::parseXML (text);
    if (document == nullptr || hasRepeatedAttribute (*document))
        return {};

    return document;
}

void loadPresetFile (juce::AudioProcessorValueTreeState& parameters, const juce::File& file)
{
    const auto document = readPresetDocument (file);
    if (document == nullptr)
        return;

    const auto legacy = scanLegacyFields (*document);

    auto loaded = juce::ValueTree::fromXml (*document);
    if (! loaded.isValid())
        return;

    loaded.removeProperty (slotFlagProperty, nullptr);

    // Any root tag is accepted, but the live tree keeps its own type: sessions and slot copies
    // recognise the parameter state by it.
    juce::ValueTree state (parameterTreeType());
    state.copyPropertiesAndChildrenFrom (loaded, nullptr);
    dropNonFiniteValues (state);

    parameters.replaceState (state);
    applyLegacyMigrations (parameters, legacy);
}
