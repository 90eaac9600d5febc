/*
 * Gives the string identifiers of the host parameters, the order in which the host indexes them,
 * and the label lists of the choice parameters, whose array order sets each choice's index.
 */
#pragma once

// Host parameter identifiers. They are stored in sessions and preset files, so their
// historical spellings must never change.
namespace ParamIDs
{
// The spellings follow no single pattern (Bypass, inputGain, HPF_SC), and each is used exactly as
// written.
inline constexpr const char* bypass          = "Bypass";
inline constexpr const char* inputGain       = "inputGain";
inline constexpr const char* outputGain      = "outputGain";
inline constexpr const char* attack          = "Attack";
inline constexpr const char* release         = "Release";
inline constexpr const char* ratio           = "ratio";
inline constexpr const char* threshold       = "threshold";
inline constexpr const char* safeLimiterMode = "SafeLimiterMode";
inline constexpr const char* kneeType        = "kneeType";
inline constexpr const char* dualMono        = "DualMono";
inline constexpr const char* releaseShape    = "ReleaseShape";
inline constexpr const char* mod             = "MOD";
inline constexpr const char* hpfSidechain    = "HPF_SC";
inline constexpr const char* lpfSidechain    = "LPF_SC";
inline constexpr const char* mix             = "Mix";
inline constexpr const char* evenSaturation  = "EvenSaturation";
inline constexpr const char* oddSaturation   = "OddSaturation";
inline constexpr const char* trafo1          = "TRAFO1";
inline constexpr const char* trafo2          = "TRAFO2";

// Must equal the number of IDs in hostOrder. Because the array has this declared size, a longer
// initialiser fails to compile, but a shorter one leaves null entries at the end.
inline constexpr int numHostParameters = 19;

// Host order: the index a host sees for each parameter.
inline constexpr const char* hostOrder[numHostParameters] = {
    bypass, inputGain, outputGain,
    attack, release, ratio, threshold,
    safeLimiterMode, kneeType, dualMono, releaseShape, mod, hpfSidechain, lpfSidechain, mix,
    evenSaturation, oddSaturation, trafo1, trafo2
};
} // namespace ParamIDs

namespace ParamChoices
{
inline constexpr int numRatios = 8;
inline constexpr const char* ratios[numRatios] = { "1.5:1", "2:1", "4:1", "6:1", "8:1", "12:1", "20:1", "SMASH" };
// The index of "SMASH" in ratios; if that list changes, this value must move with it.
inline constexpr int smashRatioIndex = 7;
inline constexpr const char* limiterModes[] = { "Off", "Safe", "Aggro" };
inline constexpr const char* kneeTypes[] = { "Hard", "Soft" };
inline constexpr const char* compressorModes[] = { "Classic", "Vintage" };
} // namespace ParamChoices
