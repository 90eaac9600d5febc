/*
 * Checks the table of compiled factory preset texts and the texts themselves. The list and the
 * resource table must agree entry by entry in natural sort order, and lookups find a text by file
 * name or by resource name. Each text is checked for line ends, element shape and order, and the
 * values shared across the set. Finally, every preset is loaded into a processor and saved again
 * to prove that its values survive.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "presets/PresetDocument.h"

namespace
{
juce::String textOf (const CompiledResource& resource)
{
    return juce::String::fromUTF8 (resource.data, resource.size);
}

juce::String resourceNameFor (const juce::String& fileName)
{
    juce::String name;
    // Every character that is not an ASCII letter or digit becomes '_', so "Bass Classic
    // Compression.orlo" gives "Bass_Classic_Compression_orlo".
    for (auto c : fileName)
        name << (juce::CharacterFunctions::isLetterOrDigit (c) && c < 128 ? c : juce::juce_wchar ('_'));
    return name;
}

std::unique_ptr<juce::XmlElement> parse (const CompiledResource& resource)
{
    return juce::parseXML (textOf (resource));
}
} // namespace

TEST (FactoryPresetTable, ListsTheNineteenPresetsInShippingOrder)
{
    const auto& list = getFactoryPresetList();
    const auto table = getCompiledResourceTable();

    // The resource table must have one entry per list entry, in the same order.
    ASSERT_EQ (list.size(), 19u);
    ASSERT_EQ (table.size(), list.size());
    EXPECT_EQ (list.front().fileName, "Bass Classic Compression.orlo");
    EXPECT_EQ (list.back().fileName, "Vox Rock Drive.orlo");

    for (size_t i = 0; i < list.size(); ++i)
    {
        SCOPED_TRACE (list[i].fileName);
        EXPECT_EQ (list[i].relativePath, "Factory/" + list[i].fileName);
        EXPECT_EQ (juce::String (table[i].sourceFileName), list[i].fileName);
        EXPECT_EQ (juce::String (table[i].resourceName), resourceNameFor (list[i].fileName));

        if (i > 0)
        {
            // Natural comparison orders embedded numbers by value, and each pair must be strictly
            // ascending, so a duplicate name fails.
            EXPECT_LT (list[i - 1].fileName.compareNatural (list[i].fileName), 0);
        }
    }
}

TEST (FactoryPresetTable, FindsTextsByResourceNameOrFileName)
{
    const auto byResourceName = findCompiledResource ("Bass_Classic_Compression_orlo");
    ASSERT_FALSE (byResourceName.isMissing());

    struct Case { const char* query; bool found; };
    // A file name matches in any letter case, and a resource name matches exactly; a missing
    // extension, a trailing space, an unknown name or an empty query finds nothing.
    const Case cases[] = {
        { "Bass Classic Compression.orlo", true },
        { "bass classic COMPRESSION.ORLO", true },
        { "Bass_Classic_Compression_orlo", true },
        { "Bass Classic Compression", false },
        { "Bass Classic Compression.orlo ", false },
        { "Unknown.orlo", false },
        { "", false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.query);
        const auto found = findFactoryResource (c.query);
        EXPECT_EQ (! found.isMissing(), c.found);
        if (c.found)
        {
            EXPECT_EQ (found.data, byResourceName.data);
            EXPECT_EQ (found.size, byResourceName.size);
        }
    }

    // findCompiledResource takes resource names only, so both a null pointer and a file name miss.
    EXPECT_TRUE (findCompiledResource (nullptr).isMissing());
    EXPECT_TRUE (findCompiledResource ("Default.orlo").isMissing());
}

TEST (FactoryPresetTexts, KeepTheirLineEndsAndElementOrder)
{
    // Only these three files place Bypass last; in every other file it is not the last element.
    const juce::StringArray bypassLast { "Bass Classic Compression.orlo", "Bass Smooooth Attack.orlo", "Bass Vintage Tone.orlo" };

    for (const auto& entry : getFactoryPresetList())
    {
        SCOPED_TRACE (entry.fileName);
        const auto text = textOf (findFactoryResource (entry.fileName));
        const bool isDefault = entry.fileName == "Default.orlo";

        // Default.orlo uses LF line ends and every other text uses CRLF, with a blank line after
        // the declaration and a newline after the closing tag.
        EXPECT_TRUE (text.startsWith (juce::String ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>") + (isDefault ? "\n\n" : "\r\n\r\n")));
        EXPECT_EQ (text.contains ("\r"), ! isDefault);
        // Once every CRLF pair is removed, a CRLF text must hold no lone LF, while Default must
        // still hold its LFs.
        EXPECT_EQ (text.replace ("\r\n", "").containsChar ('\n'), isDefault);
        EXPECT_TRUE (text.endsWith (isDefault ? "</PARAMETERS_V2>\n" : "</PARAMETERS_V2>\r\n"));

        const auto xml = parse (findFactoryResource (entry.fileName));
        ASSERT_NE (xml, nullptr);
        ASSERT_EQ (xml->getNumChildElements(), ParamIDs::numHostParameters);
        EXPECT_EQ (xml->getNumAttributes(), 0);

        juce::StringArray ids;
        for (auto* param : xml->getChildIterator())
        {
            EXPECT_EQ (param->getTagName(), "PARAM");
            ASSERT_EQ (param->getNumAttributes(), 2);
            EXPECT_EQ (param->getAttributeName (0), "id");
            EXPECT_EQ (param->getAttributeName (1), "value");
            ids.add (param->getStringAttribute ("id"));
        }

        EXPECT_EQ (ids[ids.size() - 1] == "Bypass", bypassLast.contains (entry.fileName));

        ids.removeString ("Bypass");
        auto sorted = ids;
        // sort (false) sorts case-sensitively, so the remaining ids must already be in that order.
        sorted.sort (false);
        EXPECT_EQ (ids, sorted);
        // Every host parameter must appear; Bypass is excepted because it was removed from ids
        // just above.
        for (auto* id : ParamIDs::hostOrder)
            EXPECT_TRUE (ids.contains (id) || juce::String (id) == "Bypass") << id;
    }
}

TEST (FactoryPresetTexts, ShareNineValuesAcrossTheSet)
{
    // These nine parameters hold the same text value in every factory preset.
    const std::pair<const char*, const char*> shared[] = {
        { "Bypass", "0.0" }, { "HPF_SC", "0.0" }, { "LPF_SC", "0.0" }, { "Mix", "1.0" }, { "ReleaseShape", "0.0" },
        { "SafeLimiterMode", "1.0" }, { "TRAFO1", "1.0" }, { "TRAFO2", "1.0" }, { "kneeType", "1.0" },
    };

    for (const auto& entry : getFactoryPresetList())
    {
        const auto xml = parse (findFactoryResource (entry.fileName));
        ASSERT_NE (xml, nullptr);

        for (const auto& [id, value] : shared)
            EXPECT_EQ (xml->getChildByAttribute ("id", id)->getStringAttribute ("value"), value) << entry.fileName << " " << id;
    }
}

// Every factory value must survive a load: each parameter then holds the value of its text (to the
// resolution of its normalised value), and the document saved from that state loads back to the
// same 32-bit values.
TEST (FactoryPresetTexts, LoadToTheirStoredValuesAndSaveBackUnchanged)
{
    BrisaAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();
    ScratchFolder scratch;

    // Collects natural values keyed by id, so that 32-bit floats can be compared exactly.
    auto rawValues = [&parameters]
    {
        std::map<juce::String, float> values;
        for (auto* id : ParamIDs::hostOrder)
            values[id] = naturalValue (parameters, id);
        return values;
    };

    const auto& list = getFactoryPresetList();
    for (size_t i = 0; i < list.size(); ++i)
    {
        SCOPED_TRACE (list[i].fileName);
        const auto resource = findFactoryResource (list[i].fileName);
        const auto file = scratch / list[i].fileName;
        ASSERT_TRUE (file.replaceWithData (resource.data, (size_t) resource.size));

        loadPresetFile (parameters, file);

        const auto stored = parse (resource);
        for (auto* param : stored->getChildIterator())
        {
            const auto id = param->getStringAttribute ("id");
            // Each value must match its text to the resolution of its normalised value.
            EXPECT_NEAR (naturalValue (parameters, id), param->getDoubleAttribute ("value"),
                         normalisedRoundTripTolerance (parameters, id)) << id;
        }

        const auto loaded = rawValues();
        const auto resaved = scratch / "resaved.orlo";
        // The document saved from the loaded state must later bring back exactly the floats of the
        // first load.
        ASSERT_TRUE (resaved.replaceWithText (createPresetXml (parameters)->toString()));

        loadPresetFile (parameters, scratch / list[(i + 1) % list.size()].fileName);
        loadPresetFile (parameters, resaved);
        EXPECT_EQ (rawValues(), loaded);
    }
}
