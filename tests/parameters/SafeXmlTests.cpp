/*
 * Tests for SafeXml, which guards the reading of saved XML: a UTF-8 check, the JUCE binary XML
 * wrapper and plain text documents. The local wrap helper builds the wrapper by hand, so tests can
 * feed text that JUCE's own writer would never produce. Every rejection shows up as a null result,
 * and the binary and text readers must give the same verdict on the same text.
 */
#include <gtest/gtest.h>

#include "parameters/SafeXml.h"

#include <juce_audio_processors/juce_audio_processors.h>

namespace
{
juce::MemoryBlock wrap (const std::string& text)
{
    // JUCE's binary XML wrapper: magic number, text length, the text and a zero byte.
    juce::MemoryOutputStream out;
    out.writeInt (0x21324356);
    // The length field counts the trailing zero byte too, so "<a/>" is written with length 5.
    out.writeInt ((int) text.size() + 1);
    out.write (text.data(), text.size());
    out.writeByte (0);
    return out.getMemoryBlock();
}
} // namespace

TEST (SafeXml, Utf8ValidationTable)
{
    struct Case { const char* name; std::string bytes; bool valid; };
    const Case cases[] = {
        { "ascii", "<a/>", true },
        { "two-byte", "<a v=\"\xc3\xa9\"/>", true },
        { "four-byte", "<a v=\"\xf0\x9f\x8e\xb5\"/>", true },
        { "empty", "", true },
        { "stops at a zero byte", std::string ("ok\0\xff", 4), true },
        { "lead byte at the end", "<a/>\xc3", false },
        { "three-byte cut short", "<a/>\xe2\x82", false },
        { "stray continuation", "<a/>\x80", false },
        { "bad continuation", "<a v=\"\xc3\x41\"/>", false },
        { "five-byte lead", "<a/>\xf8\x88\x80\x80\x80", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (SafeXml::isValidUtf8 (c.bytes.data(), c.bytes.size()), c.valid) << c.name;
}

TEST (SafeXml, BinaryWrapperRoundTripAndRejections)
{
    juce::MemoryBlock written;
    // The round trip starts from JUCE's own writer, so the reader must accept exactly what a saved
    // processor state holds.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("ROOT"), written);
    auto xml = SafeXml::fromBinary (written);
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "ROOT");

    EXPECT_NE (SafeXml::fromBinary (wrap ("<A x=\"\xc3\xa9\"/>")), nullptr);
    EXPECT_EQ (SafeXml::fromBinary (wrap ("<A><B>\xe2\x82")), nullptr) << "text ending inside a character";
    EXPECT_EQ (SafeXml::fromBinary (nullptr, 100), nullptr);
    // Eight bytes hold only the two four-byte header fields (magic and length) and no text.
    EXPECT_EQ (SafeXml::fromBinary (written.getData(), 8), nullptr);

    auto wrongMagic = written;
    wrongMagic[0] = 0;
    EXPECT_EQ (SafeXml::fromBinary (wrongMagic), nullptr);

    auto negativeLength = written;
    // JUCE writes the int little-endian, so byte 7 is the top byte of the length field; setting it
    // to 0xff makes the length negative.
    negativeLength[7] = (char) 0xff;
    EXPECT_EQ (SafeXml::fromBinary (negativeLength), nullptr);
}

TEST (SafeXml, TextDocuments)
{
    const std::string good = "<?xml version=\"1.0\"?>\r\n<PARAMETERS_V2/>";
    EXPECT_NE (SafeXml::fromText (juce::MemoryBlock (good.data(), good.size())), nullptr);

    const std::string cut = "<PARAMETERS_V2 name=\"\xe2\x82";
    EXPECT_EQ (SafeXml::fromText (juce::MemoryBlock (cut.data(), cut.size())), nullptr);
    EXPECT_EQ (SafeXml::fromText ({}), nullptr);
}

// Texts the parser would hang on or overflow the stack with; the session restore must refuse
// them instead of freezing or crashing the host.
TEST (SafeXml, RefusesTextsTheParserCannotSurvive)
{
    // The element limit sits between the two counting cases: the root plus 1023 children (1024
    // elements) passes, and the root plus 1024 children does not.
    struct Case { const char* name; std::string text; bool parsed; };
    const Case cases[] = {
        { "declaration, then a document", "<?xml version=\"1.0\"?>\r\n<BrisaState><A/></BrisaState>", true },
        { "1024 elements", "<R>" + juce::String::repeatedString ("<A/>", 1023).toStdString() + "</R>", true },
        { "processing instruction followed by text", "<BrisaState><?x ?>text</BrisaState>", false },
        { "processing instruction before the root", "<?x ?><BrisaState/>", false },
        { "document type with a recursive entity", "<!DOCTYPE r [<!ENTITY e \"&e;\">]><r>&e;</r>", false },
        { "deep nesting", "<R>" + juce::String::repeatedString ("<A>", 200000).toStdString(), false },
        { "1025 elements", "<R>" + juce::String::repeatedString ("<A/>", 1024).toStdString() + "</R>", false },
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ (SafeXml::fromBinary (wrap (c.text)) != nullptr, c.parsed) << c.name;
        EXPECT_EQ (SafeXml::fromText (juce::MemoryBlock (c.text.data(), c.text.size())) != nullptr, c.parsed) << c.name;
    }
}
