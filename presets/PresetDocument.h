#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// The ".orlo" document: the parameter tree as XML, one "PARAM" element (id, natural value) per
// parameter below a "PARAMETERS_V2" root.

/** The document of the current parameter values: one "PARAM" (id, value) per parameter; null
    when the tree cannot be converted. */
std::unique_ptr<juce::XmlElement> createPresetXml (juce::AudioProcessorValueTreeState& parameters);

/** The text form written to disk: default header, CR LF line ends, line wrap 60. */
juce::XmlElement::TextFormat presetTextFormat();

/** The document as the UTF-8 bytes of a preset file. */
juce::MemoryBlock presetFileBytes (const juce::XmlElement& document);

/** Parses a preset file. Files that no preset can be (over 1 MiB, more than 256 elements, a
    document type declaration, a processing instruction other than the XML declaration) and
    malformed XML (including an attribute given twice) give null; entities that name other
    files are never read. */
std::unique_ptr<juce::XmlElement> readPresetDocument (const juce::File& file);

/** Applies a preset file to the parameters, migrating legacy identifiers; a missing or
    unreadable file leaves them untouched. */
void loadPresetFile (juce::AudioProcessorValueTreeState& parameters, const juce::File& file);
