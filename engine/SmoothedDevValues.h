#pragma once

#include "engine/EngineSettings.h"

#include <array>

namespace brisa
{
/** The developer values that glide (20 ms ramps) instead of jumping, with the ranges the engine
    limits them to before they become smoother targets. */
namespace SmoothedDev
{
enum Slot
{
    concavity, stageSplit, tailWeight, massAmount, massTauMs, massDepth, asymSkew, ripple,
    releaseActivation, stageWidth, detectorBlend, attackShoulder, attackShoulderLength,
    releaseShoulder, releaseShoulderLength, lateTailRoundness, lateTailStart, numSlots
};

struct Source
{
    DevTuningValues::Index index;
    float lo, hi;
};

inline constexpr std::array<Source, numSlots> sources { {
    { DevTuningValues::concavity, 0.05f, 8.0f },
    { DevTuningValues::stageSplit, 0.0f, 1.0f },
    { DevTuningValues::tailWeight, 0.05f, 20.0f },
    { DevTuningValues::massAmount, 0.0f, 0.35f },
    { DevTuningValues::massTauMs, 5.0f, 500.0f },
    { DevTuningValues::massDepth, 0.0f, 4.0f },
    { DevTuningValues::asymSkew, 0.0f, 0.35f },
    { DevTuningValues::ripple, 0.0f, 1.0f },
    { DevTuningValues::releaseActivation, 0.0f, 2.0f },
    { DevTuningValues::stageWidth, 0.01f, 6.0f },
    { DevTuningValues::detectorBlend, 0.0f, 3.0f },
    { DevTuningValues::attackShoulder, 0.05f, 12.0f },
    { DevTuningValues::attackShoulderLength, 0.0f, 1.0f },
    { DevTuningValues::releaseShoulder, 0.05f, 12.0f },
    { DevTuningValues::releaseShoulderLength, 0.0f, 1.0f },
    { DevTuningValues::lateTailRoundness, 0.05f, 16.0f },
    { DevTuningValues::lateTailStart, 0.05f, 0.95f },
} };

using Values = std::array<float, numSlots>;
} // namespace SmoothedDev
} // namespace brisa
