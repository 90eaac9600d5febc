/*
 * Builds the host parameter layout. Small factory helpers wrap the JUCE parameter types with
 * version-0 IDs. A custom release range puts 100 ms at the centre of the control, and the
 * sidechain high-pass takes its text conversions from ParameterText. createParameterLayout gathers
 * nineteen parameters into four groups, and the order in which they are added is the order the
 * host sees.
 */
#include "parameters/ParameterLayout.h"

#include "parameters/ParameterIDs.h"
#include "parameters/ParameterText.h"

namespace
{
using Group = juce::AudioProcessorParameterGroup;

juce::ParameterID pid (const char* id)
{
    // Every parameter ID gets version hint 0.
    return { id, 0 };
}

std::unique_ptr<juce::AudioParameterFloat> makeFloat (const char* id, const char* name,
                                                      juce::NormalisableRange<float> range, float defaultValue)
{
    return std::make_unique<juce::AudioParameterFloat> (pid (id), name, range, defaultValue);
}

std::unique_ptr<juce::AudioParameterFloat> makeLinear (const char* id, const char* name,
                                                       float start, float end, float defaultValue)
{
    return makeFloat (id, name, { start, end }, defaultValue);
}

std::unique_ptr<juce::AudioParameterBool> makeBool (const char* id, const char* name, bool defaultValue)
{
    return std::make_unique<juce::AudioParameterBool> (pid (id), name, defaultValue);
}

template <size_t N>
std::unique_ptr<juce::AudioParameterChoice> makeChoice (const char* id, const char* name,
                                                        const char* const (&choices)[N], int defaultIndex)
{
    juce::StringArray texts;
    // The choice texts are copied in array order, so the stored index of an option is its position
    // in the array.
    for (auto* c : choices)
        texts.add (c);

    return std::make_unique<juce::AudioParameterChoice> (pid (id), name, texts, defaultIndex);
}

std::unique_ptr<juce::AudioParameterFloat> makeSidechainHighPass()
{
    // The host shows and parses this parameter through hpfValueToText and hpfTextToValue, so 0
    // reads as "Off" and a value n reads as n + 9 Hz.
    auto attributes = juce::AudioParameterFloatAttributes()
                          .withStringFromValueFunction ([] (float v, int maxLength) { return hpfValueToText (v, maxLength); })
                          .withValueFromStringFunction ([] (const juce::String& t) { return hpfTextToValue (t); });

    // The range is 0 to 241 in whole steps. 0 means off and 241 shows as 250 Hz. The default of 0
    // starts with the filter off.
    return std::make_unique<juce::AudioParameterFloat> (pid (ParamIDs::hpfSidechain), "Sidechain HPF",
                                                        juce::NormalisableRange<float> (0.0f, 241.0f, 1.0f, 1.0f),
                                                        0.0f, attributes);
}
} // namespace

const juce::Identifier& parameterTreeType()
{
    // A function-local static, built on first use and shared by every caller.
    static const juce::Identifier type { "PARAMETERS_V2" };
    return type;
}

juce::NormalisableRange<float> makeReleaseRange()
{
    constexpr float pivot = 100.0f;

    // The two halves are linear. With start 1 and end 1500, p = 0.25 gives 2 × 0.25 × 99 + 1 =
    // 50.5 ms, and p = 0.75 gives 2 × 0.25 × 1400 + 100 = 800 ms.
    auto fromNormalised = [] (float start, float end, float p)
    {
        p = juce::jlimit (0.0f, 1.0f, p);
        if (p <= 0.5f)
            return 2.0f * p * (pivot - start) + start;
        return 2.0f * (p - 0.5f) * (end - pivot) + pivot;
    };

    auto toNormalised = [] (float start, float end, float v)
    {
        v = juce::jlimit (start, end, v);
        // Inverse of fromNormalised: 800 ms gives 700 / 1400 × 0.5 + 0.5 = 0.75. The jmax floor
        // avoids a division by zero if the pivot equals start or end.
        const float p = v <= pivot ? (v - start) / juce::jmax (pivot - start, 0.0001f) * 0.5f
                                   : (v - pivot) / juce::jmax (end - pivot, 0.0001f) * 0.5f + 0.5f;
        return juce::jlimit (0.0f, 1.0f, p);
    };

    // No interval is given, so release moves continuously rather than in steps.
    return { 1.0f, 1500.0f, fromNormalised, toNormalised };
}

juce::AudioProcessorValueTreeState::ParameterLayout createParameterLayout()
{
    using namespace ParamIDs;
    namespace C = ParamChoices;

    auto general = std::make_unique<Group> ("general", "General", "/",
        makeBool (bypass, "Bypass", false),
        makeLinear (inputGain, "Input", -30.0f, 30.0f, 0.0f),
        makeLinear (outputGain, "Output", -30.0f, 30.0f, 0.0f));

    auto compressor = std::make_unique<Group> ("compressor", "Compressor", "/",
        makeFloat (attack, "Attack", juce::NormalisableRange<float> (0.01f, 50.0f, 0.01f, 1.0f), 25.0f),
        makeFloat (release, "Release", makeReleaseRange(), 100.0f),
        makeChoice (ratio, "Ratio", C::ratios, 2),
        makeLinear (threshold, "Threshold", -50.0f, 0.0f, -10.0f));

    auto advanced = std::make_unique<Group> ("advanced", "Advanced", "/",
        makeChoice (safeLimiterMode, "Limiter Mode", C::limiterModes, 1),
        makeChoice (kneeType, "Knee Mode", C::kneeTypes, 1),
        makeBool (dualMono, "Dual Mono", false),
        makeLinear (releaseShape, "DC Threshold", 0.0f, 1.0f, 0.0f),
        makeChoice (mod, "Compressor Mode", C::compressorModes, 0),
        makeSidechainHighPass(),
        makeBool (lpfSidechain, "Sidechain LPF", false),
        makeLinear (mix, "Mix", 0.0f, 1.0f, 1.0f));

    auto character = std::make_unique<Group> ("character", "Character", "/",
        makeLinear (evenSaturation, "PUSH", 0.0f, 100.0f, 0.0f),
        makeLinear (oddSaturation, "GLOW", 0.0f, 100.0f, 0.0f),
        makeBool (trafo1, "Input Transformer", true),
        makeBool (trafo2, "Output Transformer", true));

    juce::AudioProcessorValueTreeState::ParameterLayout layout;
    // The groups are added in this order, which fixes the order the host lists them.
    layout.add (std::move (general), std::move (compressor), std::move (advanced), std::move (character));
    return layout;
}
