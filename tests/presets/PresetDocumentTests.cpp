/*
 * Tests loading, migrating and saving preset documents against a processor. The PresetLoading
 * fixture first loads a factory preset far from the defaults, changes two switches and records
 * every value, so a load that resets or changes anything shows against that record. Each case
 * calls SetUp again to start from the same state. Loading applies current ids, migrates legacy
 * ids, fills a missing threshold and knee with defaults, and refuses an unreadable file as a
 * whole. Saving writes one PARAM per parameter in the default JUCE layout without the slot flag,
 * and the last two tests cover the legacy number and ratio parsers.
 */
#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/FactoryPresets.h"
#include "presets/LegacyPresetMigration.h"
#include "presets/PresetDocument.h"

#include <vector>

namespace
{
struct Expectation
{
    const char* id;
    float value;
};

/** A processor whose parameters hold a preset far from the defaults, plus a scratch folder. */
class PresetLoading : public ::testing::Test
{
protected:
    // kneeType 0 and SafeLimiterMode 2 differ from the defaults, so cases that expect kneeType 1
    // or SafeLimiterMode 1 prove that the load set them.
    void SetUp() override
    {
        // "Snare Over The Top": SMASH ratio, heavy saturation, threshold -39.67.
        const auto previous = findFactoryResource ("Snare Over The Top.orlo");
        const auto file = scratch / "previous.orlo";
        file.replaceWithData (previous.data, (size_t) previous.size);
        loadPresetFile (parameters, file);
        setNaturalValue (parameters, "kneeType", 0.0f);
        setNaturalValue (parameters, "SafeLimiterMode", 2.0f);
        before = currentValues();
    }

    // Only ranged parameters have IDs and ranges, so any other parameter is skipped.
    std::map<juce::String, float> currentValues()
    {
        std::map<juce::String, float> values;
        for (auto* parameter : processor.getParameters())
            if (auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter))
                values[ranged->getParameterID()] = naturalValue (parameters, ranged->getParameterID());
        return values;
    }

    void loadText (const juce::String& text)
    {
        const auto file = scratch / "case.orlo";
        writeFile (file, text);
        loadPresetFile (parameters, file);
    }

    BrisaAudioProcessor processor;
    juce::AudioProcessorValueTreeState& parameters = processor.getValueTreeState();
    ScratchFolder scratch;
    std::map<juce::String, float> before;
};

juce::String document (const juce::String& body, const juce::String& rootAttributes = {})
{
    // Root attributes, when given, go inside the opening tag, for example " isStateA=\"0\""; the
    // body is inserted as given.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<PARAMETERS_V2" + rootAttributes + ">" + body + "</PARAMETERS_V2>\n";
}

juce::String param (const char* id, const char* value, const char* tag = "PARAM")
{
    return juce::String ("<") + tag + " id=\"" + id + "\" value=\"" + value + "\"/>";
}
} // namespace

TEST_F (PresetLoading, AppliesFilesAndMigratesLegacyIdentifiers)
{
    struct Case
    {
        const char* name;
        juce::String text;
        std::vector<Expectation> expected;
    };

    // Every case also names "threshold" and "kneeType" unless it is about them, so only the
    // migration under test changes values.
    const auto current = param ("threshold", "-20") + param ("kneeType", "0");

    // Each case loads one text and checks only the listed values. Clipper maps to SafeLimiterMode
    // (1 gives 1; anything else, including 0.5 and "on", gives 0) and wins over SafeLimiterMode.
    // InGain and OutGain read only plain decimals and are clamped, 40 to 30 and -45 to -30.
    // RatioFloat picks the nearest ratio step. Legacy ids are found in any tag case and at any
    // depth, and the last one wins, but the id itself must match case exactly.
    const Case cases[] = {
        { "empty root resets to defaults, then Soft knee",
          document ({}),
          { { "inputGain", 0 }, { "Attack", 25 }, { "Release", 100 }, { "ratio", 2 }, { "threshold", -10 },
            { "SafeLimiterMode", 1 }, { "kneeType", 1 }, { "MOD", 0 }, { "Mix", 1 }, { "EvenSaturation", 0 }, { "TRAFO1", 1 } } },
        { "Clipper 1 is Safe", document (param ("Clipper", "1") + current), { { "SafeLimiterMode", 1 } } },
        { "Clipper 0.5 is Off", document (param ("Clipper", "0.5") + current), { { "SafeLimiterMode", 0 } } },
        { "Clipper 'on' is no number", document (param ("Clipper", "on") + current), { { "SafeLimiterMode", 0 } } },
        { "Clipper beats SafeLimiterMode", document (param ("SafeLimiterMode", "2") + param ("Clipper", "0") + current), { { "SafeLimiterMode", 0 } } },
        { "InGain 40 is clamped", document (param ("InGain", "40") + current), { { "inputGain", 30 } } },
        { "InGain -1e3 holds a letter", document (param ("InGain", "-1e3") + current), { { "inputGain", 0 } } },
        { "InGain padded", document (param ("InGain", "  -12.5 ") + current), { { "inputGain", -12.5f } } },
        { "OutGain -45 is clamped", document (param ("OutGain", "-45") + current), { { "outputGain", -30 } } },
        { "RatioFloat 3 is 2:1", document (param ("RatioFloat", "3.0") + current), { { "ratio", 1 } } },
        { "RatioFloat 5 is 4:1", document (param ("RatioFloat", "5.0") + current), { { "ratio", 2 } } },
        { "RatioFloat 16 is 12:1", document (param ("RatioFloat", "16.0") + current), { { "ratio", 5 } } },
        { "RatioFloat 49.9 is 20:1", document (param ("RatioFloat", "49.9") + current), { { "ratio", 6 } } },
        { "RatioFloat 50 is SMASH", document (param ("RatioFloat", "50.0") + current), { { "ratio", 7 } } },
        { "RatioFloat 1 is 1.5:1", document (param ("RatioFloat", "1") + current), { { "ratio", 0 } } },
        { "lower-case tag is scanned", document (param ("Clipper", "0", "param") + current), { { "SafeLimiterMode", 0 } } },
        { "lower-case id is not legacy", document (param ("clipper", "0") + current), { { "SafeLimiterMode", 1 } } },
        { "nested legacy element", document ("<group><inner>" + param ("InGain", "-7") + "</inner></group>" + current), { { "inputGain", -7 } } },
        { "later occurrence wins", document (param ("InGain", "3") + param ("InGain", "4") + current), { { "inputGain", 4 } } },
        { "missing threshold and knee", document (param ("Attack", "5")), { { "threshold", -10 }, { "kneeType", 1 }, { "Attack", 5 } } },
        { "present kneeType is kept", document (current), { { "threshold", -20 }, { "kneeType", 0 } } },
        { "current ids applied", document (param ("ratio", "5.0") + param ("Release", "800") + current), { { "ratio", 5 }, { "Release", 800 } } },
        { "isStateA on the root is ignored", document (param ("ratio", "1.0") + current, " isStateA=\"0\""), { { "ratio", 1 } } },
        { "non-finite values return to defaults",
          document (param ("threshold", "nan") + param ("inputGain", "-inf") + param ("Release", "1e999") + param ("Attack", "abc") + param ("kneeType", "0")),
          { { "threshold", -10 }, { "inputGain", 0 }, { "Release", 100 }, { "Attack", 0.01f } } },
        { "another root tag is applied", "<OLDPRESET>" + param ("ratio", "3.0") + current + "</OLDPRESET>", { { "ratio", 3 } } },
    };

    // SetUp runs again for each case, so every case starts from the same preset and not from the
    // previous case's result.
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetUp();
        loadText (c.text);

        // The 1e-4 tolerance is in natural units. A missing threshold and knee give -10 and 1, and
        // non-finite text returns defaults, while "abc" gives Attack 0.01.
        for (const auto& e : c.expected)
            EXPECT_NEAR (naturalValue (parameters, e.id), e.value, 1.0e-4f) << e.id;

        // Neither the slot flag nor a foreign root tag reaches the live tree.
        EXPECT_FALSE (parameters.copyState().hasProperty ("isStateA"));
        EXPECT_EQ (parameters.copyState().getType().toString(), "PARAMETERS_V2");
    }
}

TEST_F (PresetLoading, LeavesParametersUntouchedWhenTheFileCannotBeRead)
{
    struct Case
    {
        const char* name;
        std::function<juce::File()> makeFile;
    };

    // One hundred thousand opening tags, far deeper than any preset nests.
    const auto deep = juce::String::repeatedString ("<a>", 100000);
    // Builds a case that writes the given text to bad.orlo and returns that file.
    const auto withText = [this] (const juce::String& text) { return [this, text] { writeFile (scratch / "bad.orlo", text); return scratch / "bad.orlo"; }; };

    // Every case must leave all values as SetUp recorded them, because the load is refused whole
    // and no part of the file is applied. The entity case defines an entity that expands into
    // itself, the 300 repeated elements exceed a preset's count, and the last case pads with 2 <<
    // 20 = 2097152 spaces.
    const Case cases[] = {
        { "missing file", [this] { return scratch / "missing.orlo"; } },
        { "empty path", [] { return juce::File(); } },
        { "a folder", [this] { (scratch / "folder.orlo").createDirectory(); return scratch / "folder.orlo"; } },
        { "empty file", withText ({}) },
        { "not XML", withText ("ratio=7") },
        { "unclosed root", withText ("<PARAMETERS_V2>" + param ("ratio", "7.0")) },
        { "attribute given twice", withText (document ("<PARAM id=\"ratio\" value=\"0\" value=\"6\"/>")) },
        { "document type declaration", withText ("<!DOCTYPE p [<!ENTITY e \"&e;&e;\">]><PARAMETERS_V2>" + param ("ratio", "&e;") + "</PARAMETERS_V2>") },
        { "nesting deeper than a preset", withText (deep) },
        { "more elements than a preset", withText (document (juce::String::repeatedString (param ("ratio", "7.0"), 300))) },
        { "processing instruction inside the root", withText ("<PARAMETERS_V2><?x ?>text" + param ("ratio", "7.0") + "</PARAMETERS_V2>") },
        { "larger than any preset", withText (document (param ("ratio", "7.0") + juce::String::repeatedString (" ", 2 << 20))) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        SetUp();
        loadPresetFile (parameters, c.makeFile());
        EXPECT_EQ (currentValues(), before);
    }
}

TEST_F (PresetLoading, DefaultAfterAnotherPresetGivesExactlyTheDefaultRow)
{
    const auto resource = findFactoryResource ("Default.orlo");
    const auto file = scratch / "Default.orlo";
    file.replaceWithData (resource.data, (size_t) resource.size);

    // The fixture's non-default preset is loaded first, so this file must set every value in the
    // default row.
    loadPresetFile (parameters, file);

    // Threshold is cast from the double in Default's text, so the comparison uses the float that
    // it loads as.
    const std::pair<const char*, float> defaultRow[] = {
        { "Attack", 25.0f }, { "DualMono", 0.0f }, { "EvenSaturation", 0.0f }, { "MOD", 0.0f }, { "OddSaturation", 0.0f },
        { "Release", 100.0f }, { "inputGain", 0.0f }, { "outputGain", 0.0f }, { "ratio", 2.0f },
        { "threshold", (float) -10.00000095367432 }, { "Bypass", 0.0f }, { "HPF_SC", 0.0f }, { "LPF_SC", 0.0f },
        { "Mix", 1.0f }, { "ReleaseShape", 0.0f }, { "SafeLimiterMode", 1.0f }, { "TRAFO1", 1.0f }, { "TRAFO2", 1.0f },
        { "kneeType", 1.0f },
    };

    for (const auto& [id, value] : defaultRow)
        EXPECT_NEAR (naturalValue (parameters, id), value, normalisedRoundTripTolerance (parameters, id)) << id;

    // Saved again and read back, every value is the same 32-bit float.
    const auto loaded = currentValues();
    const auto resaved = scratch / "resaved.orlo";
    ASSERT_TRUE (resaved.replaceWithText (createPresetXml (parameters)->toString()));
    // SetUp reloads the other preset, so the resaved file must bring every value back.
    SetUp();
    loadPresetFile (parameters, resaved);

    EXPECT_EQ (currentValues(), loaded);
}

// A legacy file migrates once: saved again, it holds the current identifiers only, so the user's
// later settings are not overwritten by the old values on the next load.
TEST_F (PresetLoading, SavedDocumentHoldsEachParameterOnceAndNoLegacyElement)
{
    // The text mixes legacy ids, a duplicated ratio, an unknown element and an attribute spelled
    // Id, which does not count as id.
    loadText (document (param ("Clipper", "1") + param ("RatioFloat", "16") + param ("ratio", "1.0") + param ("ratio", "6.0")
                        + "<junk/><PARAM Id=\"kneeType\" value=\"0\"/>"));
    // These later edits change the migrated values, so a saved legacy element would bring the old
    // values back on reload.
    setNaturalValue (parameters, "SafeLimiterMode", 2.0f);
    setNaturalValue (parameters, "ratio", 3.0f);

    const auto xml = createPresetXml (parameters);
    ASSERT_NE (xml, nullptr);
    // One element per parameter, 19 in all, with no legacy or junk element among them.
    ASSERT_EQ (xml->getNumChildElements(), 19);

    juce::StringArray ids;
    for (auto* element : xml->getChildIterator())
    {
        EXPECT_EQ (element->getTagName(), "PARAM");
        ASSERT_EQ (element->getNumAttributes(), 2);
        const auto id = element->getStringAttribute ("id");
        EXPECT_FALSE (ids.contains (id)) << id;
        ids.add (id);
        // Each saved value is the parameter's current natural value as a float.
        EXPECT_EQ ((float) element->getDoubleAttribute ("value"), naturalValue (parameters, id)) << id;
    }

    const auto saved = scratch / "saved.orlo";
    ASSERT_TRUE (saved.replaceWithText (xml->toString()));
    SetUp();
    loadPresetFile (parameters, saved);
    EXPECT_EQ (naturalValue (parameters, "SafeLimiterMode"), 2.0f);
    // The reload keeps the later edits, so no Clipper or RatioFloat element was saved.
    EXPECT_EQ (naturalValue (parameters, "ratio"), 3.0f);
}

TEST (PresetDocumentText, IsTheDefaultJuceFormatWithoutTheSlotFlag)
{
    BrisaAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();
    // The slot flag is set on the live tree to show that the saved text leaves it out.
    parameters.state.setProperty ("isStateA", true, nullptr);

    const auto xml = createPresetXml (parameters);
    ASSERT_NE (xml, nullptr);
    // createPresetXml leaves the live tree's flag in place.
    EXPECT_TRUE (parameters.state.hasProperty ("isStateA"));

    const auto bytes = presetFileBytes (*xml);
    const auto text = bytes.toString();

    // The text uses CRLF line ends, a blank line after the declaration and two-space indentation.
    EXPECT_TRUE (text.startsWith ("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n\r\n<PARAMETERS_V2>\r\n  <PARAM id=\""));
    EXPECT_TRUE (text.endsWith ("</PARAMETERS_V2>\r\n"));
    EXPECT_FALSE (text.contains ("isStateA"));
    // Once CRLF pairs are removed, no lone CR or LF may remain.
    EXPECT_FALSE (text.replace ("\r\n", "").containsAnyOf ("\r\n"));
    EXPECT_TRUE (text.contains ("\r\n  <PARAM id=\"Attack\" value=\"25.0\"/>\r\n"));
    EXPECT_EQ (xml->getNumChildElements(), 19);
}

TEST (LegacyNumbers, AcceptOnlyPlainDecimalText)
{
    struct Case { const char* text; double value; };
    // Only optional whitespace, a sign and decimal digits count; exponents, units, inf, nan, words
    // and empty text all give 0.
    const Case cases[] = {
        { "1", 1.0 }, { " 2.5 ", 2.5 }, { "-3", -3.0 }, { "+4", 4.0 }, { "", 0.0 }, { "on", 0.0 },
        { "1e3", 0.0 }, { "-1e3", 0.0 }, { "5dB", 0.0 }, { "inf", 0.0 }, { "nan", 0.0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (parseLegacyNumber (c.text), c.value) << c.text;
}

TEST (LegacyRatios, PickTheNearestRatioAndTheSmallerOnATie)
{
    struct Case { float ratio; int index; };
    // 1.75 is the tie between 1.5:1 and 2:1 and takes the smaller step 0, while 1.76 moves to step
    // 1. 50 and above reach step 7, and values below the first step give 0.
    const Case cases[] = {
        { 0.0f, 0 }, { 1.75f, 0 }, { 1.76f, 1 }, { 3.0f, 1 }, { 5.0f, 2 }, { 7.0f, 3 }, { 10.0f, 4 },
        { 16.0f, 5 }, { 20.0f, 6 }, { 49.9f, 6 }, { 50.0f, 7 }, { 1000.0f, 7 }, { -5.0f, 0 },
    };

    for (const auto& c : cases)
        EXPECT_EQ (ratioIndexForLegacyRatio (c.ratio), c.index) << c.ratio;
}
