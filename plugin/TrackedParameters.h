#pragma once

// The parameters whose changes mark a settings slot as modified, in baseline order.
// "Bypass" and "kneeType" are deliberately absent: toggling them never dirties a slot.
namespace TrackedParameters
{
inline constexpr int count = 17;

inline constexpr const char* ids[count] = {
    "inputGain", "outputGain", "Attack", "Release", "threshold", "ratio",
    "EvenSaturation", "OddSaturation", "ReleaseShape", "Mix", "DualMono", "MOD",
    "SafeLimiterMode", "HPF_SC", "LPF_SC", "TRAFO1", "TRAFO2"
};
} // namespace TrackedParameters
