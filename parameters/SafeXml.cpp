/*
 * Screens bytes from outside before JUCE's XML parser sees them. fromBinary checks JUCE's binary
 * wrapper header and clamps the declared length; fromText takes raw file bytes. Both require
 * complete UTF-8 sequences, decode the text, and parse it only when isSafeToParse accepts it. Any
 * failure returns null.
 */
#include "parameters/SafeXml.h"

namespace SafeXml
{
bool isValidUtf8 (const void* data, size_t numBytes) noexcept
{
    const auto* bytes = static_cast<const juce::uint8*> (data);
    size_t i = 0;

    // Scanning stops at the first zero byte, so bytes after a terminator are not checked.
    while (i < numBytes && bytes[i] != 0)
    {
        const auto lead = bytes[i];
        // The lead byte gives the sequence length: 0xxxxxxx has 0 extra bytes, 110xxxxx has 1,
        // 1110xxxx has 2 and 11110xxx has 3. A stray continuation byte or a byte of 0xf8 or above
        // gives -1. For example, 0xC3 expects 1 extra byte.
        const int extra = lead < 0x80 ? 0 : (lead & 0xe0) == 0xc0 ? 1 : (lead & 0xf0) == 0xe0 ? 2 : (lead & 0xf8) == 0xf0 ? 3 : -1;

        // The whole sequence must fit in the range. With numBytes 2 and a two-byte lead at index
        // 1, 1 + 1 >= 2 fails.
        if (extra < 0 || i + (size_t) extra >= numBytes)
            return false;

        for (int k = 1; k <= extra; ++k)
            if ((bytes[i + (size_t) k] & 0xc0) != 0x80)
                return false;

        i += (size_t) extra + 1;
    }

    return true;
}

bool isSafeToParse (const juce::String& text, int maxElementStarts)
{
    auto body = text.trimStart();
    // The leading XML declaration is skipped so that its "<?" is not rejected by the next check.
    if (body.startsWith ("<?xml"))
        body = body.fromFirstOccurrenceOf ("?>", false, false);

    if (body.contains ("<?") || body.containsIgnoreCase ("<!DOCTYPE"))
        return false;

    int elementStarts = 0;
    // Every '<' not followed by '/' counts, including comment and CDATA openers. "<a><b/></a>"
    // counts 2.
    for (auto p = body.getCharPointer(); ! p.isEmpty(); ++p)
        if (*p == '<' && p[1] != '/' && ++elementStarts > maxElementStarts)
            return false;

    return true;
}

namespace
{
std::unique_ptr<juce::XmlElement> parseCheckedUtf8 (const void* data, size_t numBytes)
{
    const auto text = juce::String::fromUTF8 (static_cast<const char*> (data), (int) numBytes);
    return isSafeToParse (text) ? juce::parseXML (text) : nullptr;
}
} // namespace

std::unique_ptr<juce::XmlElement> fromBinary (const void* data, int sizeInBytes)
{
    constexpr juce::uint32 magicXmlNumber = 0x21324356;

    // The first four bytes must be the magic number, read little-endian. Bytes 4 to 7 hold the
    // declared text length, and the text starts at byte 8.
    if (data == nullptr || sizeInBytes <= 8 || juce::ByteOrder::littleEndianInt (data) != magicXmlNumber)
        return {};

    const auto declaredLength = (int) juce::ByteOrder::littleEndianInt (juce::addBytesToPointer (data, 4));
    if (declaredLength <= 0)
        return {};

    // The declared length is clamped to the bytes actually present after the header.
    const auto textLength = (size_t) juce::jmin (sizeInBytes - 8, declaredLength);
    if (! isValidUtf8 (juce::addBytesToPointer (data, 8), textLength))
        return {};

    return parseCheckedUtf8 (juce::addBytesToPointer (data, 8), textLength);
}

std::unique_ptr<juce::XmlElement> fromBinary (const juce::MemoryBlock& block)
{
    return fromBinary (block.getData(), (int) block.getSize());
}

std::unique_ptr<juce::XmlElement> fromText (const juce::MemoryBlock& bytes)
{
    if (bytes.isEmpty() || ! isValidUtf8 (bytes.getData(), bytes.getSize()))
        return {};

    return parseCheckedUtf8 (bytes.getData(), bytes.getSize());
}
} // namespace SafeXml
