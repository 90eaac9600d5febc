#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

// Preset files written by earlier versions used other identifiers ("Clipper", "InGain",
// "OutGain", "RatioFloat") and may lack "threshold" and "kneeType". The scan collects what such a
// file holds; the migration then sets the current parameters from it after the file is applied.

struct LegacyPresetFields
{
    bool clipperSeen = false;
    bool clipperOn = false;
    bool inGainSeen = false;
    float inGain = 0.0f;
    bool outGainSeen = false;
    float outGain = 0.0f;
    bool ratioSeen = false;
    float ratioValue = 4.0f;
    bool thresholdSeen = false;
    bool kneeTypeSeen = false;
};

/** Scans the element and all its descendants for "PARAM" elements (tag letter case ignored). */
LegacyPresetFields scanLegacyFields (const juce::XmlElement& root);

/** A legacy "value" text as a number: plain digits, signs and points only, anything else is 0. */
double parseLegacyNumber (const juce::String& text);

/** The "ratio" choice index for an old free ratio: "SMASH" from 50:1, else the nearest ratio
    (halfway values take the smaller one). */
int ratioIndexForLegacyRatio (float ratio);

/** Sets the parameters that the legacy fields call for, each as a user edit would. */
void applyLegacyMigrations (juce::AudioProcessorValueTreeState& parameters, const LegacyPresetFields& fields);
