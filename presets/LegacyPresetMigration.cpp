/*
 * Maps the fields of old-style preset XML onto the current parameters. scanLegacyFields walks the
 * whole element tree once, recursing into children, and later matches overwrite earlier ones.
 * applyLegacyMigrations then sets each affected parameter through the host-notifying path: gains
 * are clamped, the free ratio becomes a choice index, and threshold and knee get defaults when the
 * file lacks them.
 */
#include "presets/LegacyPresetMigration.h"

#include "parameters/ParameterIDs.h"

#include <cmath>

namespace
{
// Ascending; a ratio's position here is the index that ratioIndexForLegacyRatio returns.
constexpr float legacyRatios[] = { 1.5f, 2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 20.0f };
constexpr float smashFromRatio = 50.0f;
constexpr float gainLimitDb = 30.0f;
constexpr float defaultThresholdDb = -10.0f;
constexpr float softKnee = 1.0f;

float finiteOrZero (double v)
{
    return std::isfinite (v) ? (float) v : 0.0f;
}

void scanElement (const juce::XmlElement& element, LegacyPresetFields& fields)
{
    if (element.getTagName().equalsIgnoreCase ("PARAM") && element.hasAttribute ("id"))
    {
        const auto id = element.getStringAttribute ("id");
        const auto value = parseLegacyNumber (element.getStringAttribute ("value"));

        if (id == "Clipper")
        {
            fields.clipperSeen = true;
            // A non-finite value, or any value of 0.5 or less, counts as off. "1" is on and "0.5"
            // is off.
            fields.clipperOn = std::isfinite (value) && value > 0.5;
        }
        else if (id == "InGain")
        {
            fields.inGainSeen = true;
            // A repeated id keeps the value of the last element visited.
            fields.inGain = finiteOrZero (value);
        }
        else if (id == "OutGain")
        {
            fields.outGainSeen = true;
            fields.outGain = finiteOrZero (value);
        }
        else if (id == "RatioFloat")
        {
            fields.ratioSeen = true;
            fields.ratioValue = finiteOrZero (value);
        }
        else if (id == ParamIDs::threshold)
        {
            fields.thresholdSeen = true;
        }
        else if (id == ParamIDs::kneeType)
        {
            fields.kneeTypeSeen = true;
        }
    }

    for (auto* child : element.getChildIterator())
        scanElement (*child, fields);
}

void setLikeUserEdit (juce::AudioProcessorValueTreeState& parameters, const char* id, float naturalValue)
{
    // An unknown id is skipped silently.
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (naturalValue));
}
} // namespace

LegacyPresetFields scanLegacyFields (const juce::XmlElement& root)
{
    LegacyPresetFields fields;
    scanElement (root, fields);
    return fields;
}

double parseLegacyNumber (const juce::String& text)
{
    const auto trimmed = text.trim();
    // Anything outside digits, signs and points gives 0: "1e3" and "nan" both give 0, while " -6.5
    // " gives -6.5.
    return trimmed.containsOnly ("+-0123456789.") ? trimmed.getDoubleValue() : 0.0;
}

int ratioIndexForLegacyRatio (float ratio)
{
    // From 50 upward, no nearest search is made.
    if (ratio >= smashFromRatio)
        return ParamChoices::smashRatioIndex;

    int nearest = 0;
    // The strict < keeps the smaller ratio on a tie: 3.0 is 1.0 away from both 2 and 4, so it
    // gives index 1. Values below 1.5 give 0, and values from 20 up to 50 give 6.
    for (int i = 1; i < (int) std::size (legacyRatios); ++i)
        if (std::abs (ratio - legacyRatios[i]) < std::abs (ratio - legacyRatios[nearest]))
            nearest = i;

    return nearest;
}

void applyLegacyMigrations (juce::AudioProcessorValueTreeState& parameters, const LegacyPresetFields& fields)
{
    if (fields.clipperSeen)
        setLikeUserEdit (parameters, ParamIDs::safeLimiterMode, fields.clipperOn ? 1.0f : 0.0f);

    if (fields.inGainSeen)
        setLikeUserEdit (parameters, ParamIDs::inputGain, juce::jlimit (-gainLimitDb, gainLimitDb, fields.inGain));

    if (fields.outGainSeen)
        setLikeUserEdit (parameters, ParamIDs::outputGain, juce::jlimit (-gainLimitDb, gainLimitDb, fields.outGain));

    if (fields.ratioSeen)
        setLikeUserEdit (parameters, ParamIDs::ratio, (float) ratioIndexForLegacyRatio (fields.ratioValue));

    // Files without these elements get -10 dB and the soft knee value, in place of what the
    // applied state left.
    if (! fields.thresholdSeen)
        setLikeUserEdit (parameters, ParamIDs::threshold, defaultThresholdDb);

    if (! fields.kneeTypeSeen)
        setLikeUserEdit (parameters, ParamIDs::kneeType, softKnee);
}
