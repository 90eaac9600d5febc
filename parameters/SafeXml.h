#pragma once

#include <juce_core/juce_core.h>

/** XML read from bytes that come from outside (host sessions, pasted or stored slot states,
    preset files). JUCE's parser can read past the end of a text that ends inside a multi-byte
    UTF-8 sequence, recurses once per nesting level and never returns from a processing
    instruction followed by text inside an element, so texts are checked before they are parsed. */
namespace SafeXml
{
/** True when the bytes, up to the first zero byte or the end, are complete UTF-8 sequences. */
bool isValidUtf8 (const void* data, size_t numBytes) noexcept;

/** True when the parser can be given the text: no processing instruction other than a leading
    XML declaration, no document type declaration (whose entities it expands without limit),
    and at most maxElementStarts element starts, which bounds the nesting without parsing. */
bool isSafeToParse (const juce::String& text, int maxElementStarts = 1024);

/** Reads JUCE's binary XML wrapper (as written by AudioProcessor::copyXmlToBinary); null for
    anything that is not one or holds invalid text. */
std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes);
std::unique_ptr<juce::XmlElement> fromBinary (const juce::MemoryBlock& block);

/** Parses an XML document held as raw bytes (a file's content); null for invalid text. */
std::unique_ptr<juce::XmlElement> fromText (const juce::MemoryBlock& bytes);
} // namespace SafeXml
