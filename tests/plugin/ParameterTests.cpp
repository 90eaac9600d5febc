/*
 * Checks the plugin's parameters as a host and a user see them: ids, names, defaults, order and
 * groups of the 19 host parameters, the texts of choices and of the sidechain HPF, the release
 * range's two-part mapping, clamping of out-of-range and non-finite host values, the lenient
 * number parser, and the developer tuning table with its accessors by name. ParameterSetTest gives
 * each test a freshly constructed processor and reads values back in natural units through
 * convertFrom0to1.
 */
#include <gtest/gtest.h>

#include "parameters/ParameterIDs.h"
#include "parameters/ParameterLayout.h"
#include "parameters/ParameterText.h"
#include "plugin/BrisaAudioProcessor.h"

#include <cmath>
#include <limits>

namespace
{
// One entry of the host's parameter list; the array's order is the host order, so entry i is
// compared with getParameters()[i].
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float defaultValue; // natural units (choices: index, switches: 0/1)
};

// Defaults of choice parameters are indexes, so ratio's 2.0 is the third choice, which shows as
// "4:1".
const ExpectedParameter expectedParameters[] = {
    { "Bypass", "Bypass", 0.0f },
    { "inputGain", "Input", 0.0f },
    { "outputGain", "Output", 0.0f },
    { "Attack", "Attack", 25.0f },
    { "Release", "Release", 100.0f },
    { "ratio", "Ratio", 2.0f },
    { "threshold", "Threshold", -10.0f },
    { "SafeLimiterMode", "Limiter Mode", 1.0f },
    { "kneeType", "Knee Mode", 1.0f },
    { "DualMono", "Dual Mono", 0.0f },
    { "ReleaseShape", "DC Threshold", 0.0f },
    { "MOD", "Compressor Mode", 0.0f },
    { "HPF_SC", "Sidechain HPF", 0.0f },
    { "LPF_SC", "Sidechain LPF", 0.0f },
    { "Mix", "Mix", 1.0f },
    { "EvenSaturation", "PUSH", 0.0f },
    { "OddSaturation", "GLOW", 0.0f },
    { "TRAFO1", "Input Transformer", 1.0f },
    { "TRAFO2", "Output Transformer", 1.0f },
};

class ParameterSetTest : public ::testing::Test
{
protected:
    // gtest builds a new fixture for each test, so values set in one test never reach another.
    BrisaAudioProcessor processor;

    // Looks the parameter up in the value tree state; the failing expectation names the id that
    // was not found.
    juce::RangedAudioParameter& param (const char* id)
    {
        auto* p = processor.getValueTreeState().getParameter (id);
        EXPECT_NE (p, nullptr) << id;
        return *p;
    }

    // Turns the stored normalised value back into natural units; for Release, 0.5 gives 100 ms.
    float natural (const char* id)
    {
        auto& p = param (id);
        return p.convertFrom0to1 (p.getValue());
    }
};
} // namespace

TEST_F (ParameterSetTest, HostSeesNineteenParametersInGroupOrderWithDefaults)
{
    const auto& hostParams = processor.getParameters();
    ASSERT_EQ (hostParams.size(), 19);

    for (int i = 0; i < 19; ++i)
    {
        auto* p = dynamic_cast<juce::RangedAudioParameter*> (hostParams[i]);
        ASSERT_NE (p, nullptr);
        const auto& expected = expectedParameters[i];
        EXPECT_EQ (p->getParameterID(), expected.id) << "index " << i;
        EXPECT_EQ (p->getName (100), expected.name);
        // Defaults are compared in natural units, after converting the normalised default.
        EXPECT_FLOAT_EQ (p->convertFrom0to1 (p->getDefaultValue()), expected.defaultValue) << expected.id;
        EXPECT_TRUE (p->isAutomatable());
        EXPECT_FALSE (p->isMetaParameter());
        EXPECT_TRUE (p->getLabel().isEmpty());
        EXPECT_EQ (p->getVersionHint(), 0);
    }

    // No developer value leaks into the host's list.
    for (auto* p : hostParams)
        EXPECT_FALSE (dynamic_cast<juce::RangedAudioParameter*> (p)->getParameterID().startsWith ("Dev"));
}

TEST_F (ParameterSetTest, GroupsAreTheFourHostGroupsInOrder)
{
    const auto groups = processor.getParameterTree().getSubgroups (false);
    ASSERT_EQ (groups.size(), 4);

    const char* ids[] = { "general", "compressor", "advanced", "character" };
    const char* names[] = { "General", "Compressor", "Advanced", "Character" };
    // 3 + 4 + 8 + 4 = 19, every host parameter in exactly one group.
    const int sizes[] = { 3, 4, 8, 4 };

    for (int i = 0; i < 4; ++i)
    {
        EXPECT_EQ (groups[i]->getID(), ids[i]);
        EXPECT_EQ (groups[i]->getName(), names[i]);
        EXPECT_EQ (groups[i]->getSeparator(), "/");
        EXPECT_EQ (groups[i]->getParameters (false).size(), sizes[i]);
    }
}

TEST_F (ParameterSetTest, FreshInstanceShowsTheDocumentedDefaults)
{
    EXPECT_FLOAT_EQ (natural ("Attack"), 25.0f);
    EXPECT_FLOAT_EQ (natural ("Release"), 100.0f);
    // 0.5 normalised is the centre of the release range, which the ReleaseMapping test below pins
    // at 100 ms.
    EXPECT_FLOAT_EQ (param ("Release").getValue(), 0.5f);
    EXPECT_EQ (param ("ratio").getCurrentValueAsText(), "4:1");
    EXPECT_FLOAT_EQ (natural ("threshold"), -10.0f);
    EXPECT_EQ (param ("SafeLimiterMode").getCurrentValueAsText(), "Safe");
    EXPECT_EQ (param ("kneeType").getCurrentValueAsText(), "Soft");
    EXPECT_EQ (param ("MOD").getCurrentValueAsText(), "Classic");
    EXPECT_FLOAT_EQ (natural ("TRAFO1"), 1.0f);
    EXPECT_FLOAT_EQ (natural ("TRAFO2"), 1.0f);
    EXPECT_FLOAT_EQ (natural ("Mix"), 1.0f);
    EXPECT_EQ (param ("HPF_SC").getCurrentValueAsText(), "Off");
}

TEST_F (ParameterSetTest, ChoiceTexts)
{
    auto& ratio = param ("ratio");
    const char* ratios[] = { "1.5:1", "2:1", "4:1", "6:1", "8:1", "12:1", "20:1", "SMASH" };
    // Each choice index i is converted to normalised first, so this also tests the mapping from
    // index to position.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ (ratio.getText (ratio.convertTo0to1 ((float) i), 100), ratios[i]);

    auto& mod = param ("MOD");
    EXPECT_EQ (mod.getText (1.0f, 100), "Vintage");
    auto& limiter = param ("SafeLimiterMode");
    EXPECT_EQ (limiter.getText (0.0f, 100), "Off");
    EXPECT_EQ (limiter.getText (1.0f, 100), "Aggro");
    EXPECT_EQ (param ("kneeType").getText (0.0f, 100), "Hard");
}

TEST (ReleaseMapping, HalvesAreLinearAroundTheHundredMillisecondCentre)
{
    // Each half is linear: 0..0.5 maps to 1..100 ms, so 0.25 gives 1 + 99 × 0.5 = 50.5; 0.5..1
    // maps to 100..1500 ms, so 0.75 gives 100 + 1400 × 0.5 = 800.
    const auto range = makeReleaseRange();

    struct Case { float normalised, ms; };
    for (auto c : { Case { 0.0f, 1.0f }, Case { 0.25f, 50.5f }, Case { 0.5f, 100.0f },
                    Case { 0.75f, 800.0f }, Case { 1.0f, 1500.0f } })
    {
        EXPECT_FLOAT_EQ (range.convertFrom0to1 (c.normalised), c.ms) << c.normalised;
        EXPECT_FLOAT_EQ (range.convertTo0to1 (c.ms), c.normalised) << c.ms;
    }

    // Out-of-range input clamps at both ends, in both directions of the conversion.
    EXPECT_FLOAT_EQ (range.convertTo0to1 (-5.0f), 0.0f);
    EXPECT_FLOAT_EQ (range.convertTo0to1 (9000.0f), 1.0f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (2.0f), 1500.0f);
    EXPECT_FLOAT_EQ (range.convertFrom0to1 (-1.0f), 1.0f);
}

TEST_F (ParameterSetTest, SteppedParametersSnap)
{
    auto& attack = param ("Attack");
    // Attack snaps to its step, so 12.3456 ms is stored as 12.35; EXPECT_NEAR allows for float
    // error.
    attack.setValueNotifyingHost (attack.convertTo0to1 (12.3456f));
    EXPECT_NEAR (natural ("Attack"), 12.35f, 1e-4f);

    auto& hpf = param ("HPF_SC");
    // HPF_SC is stored as an index: 110.6 snaps to 111, and index n shows as n + 9 Hz, here 120
    // Hz.
    hpf.setValueNotifyingHost (hpf.convertTo0to1 (110.6f));
    EXPECT_FLOAT_EQ (natural ("HPF_SC"), 111.0f);
    EXPECT_EQ (hpf.getCurrentValueAsText(), "120 Hz");
}

TEST_F (ParameterSetTest, OutOfRangeAndNonFiniteHostValuesAreClampedOrSurvived)
{
    auto& input = param ("inputGain");
    // Normalised 5.0 clamps to 1, the top of the input range, 30 dB; -3.0 clamps to the bottom,
    // -30 dB.
    input.setValueNotifyingHost (5.0f);
    EXPECT_FLOAT_EQ (natural ("inputGain"), 30.0f);
    input.setValueNotifyingHost (-3.0f);
    EXPECT_FLOAT_EQ (natural ("inputGain"), -30.0f);

    auto& ratio = param ("ratio");
    ratio.setValueNotifyingHost (0.49f); // 3.43 rounds to the nearest choice
    EXPECT_EQ (ratio.getCurrentValueAsText(), "6:1");
    // Normalised 7.0 clamps to 1, the last of the eight choices.
    ratio.setValueNotifyingHost (7.0f);
    EXPECT_EQ (ratio.getCurrentValueAsText(), "SMASH");

    auto& bypass = param ("Bypass");
    // A normalised 0.7 reads back as on.
    bypass.setValueNotifyingHost (0.7f);
    EXPECT_TRUE (dynamic_cast<juce::AudioParameterBool&> (bypass).get());

    // A host sending NaN or infinity must not crash the text conversions.
    for (auto* id : ParamIDs::hostOrder)
    {
        auto& p = param (id);
        // Only survival counts here; the texts produced for NaN and infinity are not compared.
        p.setValueNotifyingHost (std::numeric_limits<float>::quiet_NaN());
        (void) p.getCurrentValueAsText();
        p.setValueNotifyingHost (std::numeric_limits<float>::infinity());
        (void) p.getCurrentValueAsText();
    }
}

TEST (HpfText, TypedTextsAndDisplayTexts)
{
    struct Case { const char* text; float value; };
    // Typed text must be a bare number or "off" in any case and with spaces: "120 Hz", an exponent
    // and plain junk give 0 (Off); numbers below 10 give Off; numbers above 250, even a 20-digit
    // one, clamp to the top index 241.
    for (auto c : { Case { "off", 0 }, Case { "OFF", 0 }, Case { " Off ", 0 }, Case { "3", 0 }, Case { "5", 0 },
                    Case { "10", 1 }, Case { "120", 111 }, Case { "250", 241 }, Case { "300", 241 },
                    Case { "120 Hz", 0 }, Case { "", 0 }, Case { "abc", 0 }, Case { "1e9", 0 },
                    Case { "99999999999999999999", 241 } })
        EXPECT_FLOAT_EQ (hpfTextToValue (c.text), c.value) << "'" << c.text << "'";

    struct Display { float value; const char* text; };
    // Values at or below 0.5 and NaN show Off; values above 241 and infinity show 250 Hz; 1.5 and
    // 2.5 both show 11 Hz.
    for (auto d : { Display { 0, "Off" }, Display { -4, "Off" }, Display { 0.4f, "Off" }, Display { 0.5f, "Off" },
                    Display { 1, "10 Hz" }, Display { 1.5f, "11 Hz" }, Display { 2.5f, "11 Hz" },
                    Display { 111, "120 Hz" }, Display { 241, "250 Hz" }, Display { 500, "250 Hz" },
                    Display { std::numeric_limits<float>::quiet_NaN(), "Off" },
                    Display { std::numeric_limits<float>::infinity(), "250 Hz" } })
        EXPECT_EQ (hpfValueToText (d.value, 3), juce::String (d.text)) << d.value;
}

TEST (LenientNumber, SuffixesSignsAndMalformedTexts)
{
    struct Case { const char* text; float value; };
    // One of the suffixes %, dB, ms, sec, s or x may follow the number, with or without a space,
    // but Hz may not; any malformed text, an exponent, nan or inf gives 0 rather than a partial
    // parse, so "4-" and "1.2.3" yield 0, not 4 and 1.2.
    for (auto c : { Case { "12", 12 }, Case { " -3.5 ", -3.5f }, Case { "+4", 4 }, Case { "50%", 50 },
                    Case { "-6 dB", -6 }, Case { "-6dB", -6 }, Case { "12.5 ms", 12.5f }, Case { "2 sec", 2 },
                    Case { "2s", 2 }, Case { "1.5x", 1.5f }, Case { "1.5X", 1.5f }, Case { ".5", 0.5f },
                    Case { "5.", 5 }, Case { "120 Hz", 0 }, Case { "", 0 }, Case { "   ", 0 }, Case { "-", 0 },
                    Case { ".", 0 }, Case { "1.2.3", 0 }, Case { "1e3", 0 }, Case { "4-", 0 }, Case { "--4", 0 },
                    Case { "nan", 0 }, Case { "inf", 0 }, Case { "12%%", 0 } })
        EXPECT_FLOAT_EQ (parseLenientNumber (c.text), c.value) << "'" << c.text << "'";

    const juce::String huge = juce::String::repeatedString ("9", 400);
    // Four hundred nines are past the largest float, and the parser returns 0 for them too.
    EXPECT_FLOAT_EQ (parseLenientNumber (huge), 0.0f);
}

TEST (DevTuning, TableOrderDefaultsAndPointerTable)
{
    const auto& table = DevTuningValues::table();
    // The table has 53 names, while the pointer table below has 52, so its indexes cover table[0]
    // to table[51] and DevV3 at 52 lies outside it.
    ASSERT_EQ (table.size(), 53u);
    EXPECT_STREQ (table[0].name, "DevConcavity");
    EXPECT_STREQ (table[31].name, "DevKneeWidth");
    EXPECT_STREQ (table[45].name, "DevShapeMatchMod");
    EXPECT_STREQ (table[52].name, "DevV3");

    DevTuningValues values;
    const auto& pointers = values.pointerTable();
    ASSERT_EQ (pointers.size(), 52u);
    for (size_t i = 0; i < pointers.size(); ++i)
    {
        // Pointer i must be the same atomic that find returns for name i, and must start at that
        // name's default.
        EXPECT_EQ (pointers[i], values.find (table[i].name)) << table[i].name;
        EXPECT_FLOAT_EQ (pointers[i]->load(), table[i].defaultValue) << table[i].name;
    }
    // The named index constants reach the values directly, without a name lookup.
    EXPECT_FLOAT_EQ (values[DevTuningValues::thresholdSplit1], -18.0f);
    EXPECT_FLOAT_EQ (values[DevTuningValues::lateTailRoundness], 1.5f);
}

TEST (DevTuning, ProcessorAccessorsByExactName)
{
    BrisaAudioProcessor processor;

    // 6.0 is DevKneeWidth's default in a fresh processor.
    EXPECT_FLOAT_EQ (processor.getDevValue ("DevKneeWidth"), 6.0f);
    processor.setDevValue ("DevKneeWidth", 9.5f);
    EXPECT_FLOAT_EQ (processor.getDevValue ("DevKneeWidth"), 9.5f);
    EXPECT_EQ (processor.findDevValue ("DevKneeWidth")->load(), 9.5f);

    // Unknown or wrongly cased names: ignored on write, 0 / false on read.
    EXPECT_EQ (processor.findDevValue ("devkneewidth"), nullptr);
    // Lookup is by exact name only, so an empty name finds nothing, like a wrongly cased one.
    EXPECT_EQ (processor.findDevValue (""), nullptr);
    processor.setDevValue ("NoSuchValue", 3.0f);
    EXPECT_FLOAT_EQ (processor.getDevValue ("NoSuchValue"), 0.0f);
    EXPECT_FALSE (processor.getDevBool ("NoSuchValue"));

    EXPECT_FALSE (processor.getDevBool ("DevV3"));
    processor.setDevBool ("DevV3", true);
    // setDevBool stores true as 1.0, readable as a number too.
    EXPECT_FLOAT_EQ (processor.getDevValue ("DevV3"), 1.0f);
    EXPECT_TRUE (processor.getDevBool ("DevV3"));
    // getDevBool is true only above 0.5, so 0.5 reads false and 0.51 reads true.
    processor.setDevValue ("DevShapeMatchMod", 0.5f);
    EXPECT_FALSE (processor.getDevBool ("DevShapeMatchMod"));
    processor.setDevValue ("DevShapeMatchMod", 0.51f);
    EXPECT_TRUE (processor.getDevBool ("DevShapeMatchMod"));
}
