/*
 * Lists the developer values that glide. Each slot pairs a DevTuning index with the range the
 * value is clamped to before it becomes a smoother target, and Values holds one float per slot.
 */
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
    // numSlots counts the slots and sizes both the table and Values, so a new slot needs a
    // matching row in sources.
    releaseShoulder, releaseShoulderLength, lateTailRoundness, lateTailStart, numSlots
};

struct Source
{
    DevTuning::Index index;
    float lo, hi;
};

// Rows follow Slot order, so indexing sources by a slot finds that slot's own index and range.
inline constexpr std::array<Source, numSlots> sources { {
    { DevTuning::concavity, 0.05f, 8.0f },
    { DevTuning::stageSplit, 0.0f, 1.0f },
    { DevTuning::tailWeight, 0.05f, 20.0f },
    { DevTuning::massAmount, 0.0f, 0.35f },
    { DevTuning::massTauMs, 5.0f, 500.0f },
    { DevTuning::massDepth, 0.0f, 4.0f },
    { DevTuning::asymSkew, 0.0f, 0.35f },
    { DevTuning::ripple, 0.0f, 1.0f },
    { DevTuning::releaseActivation, 0.0f, 2.0f },
    { DevTuning::stageWidth, 0.01f, 6.0f },
    { DevTuning::detectorBlend, 0.0f, 3.0f },
    { DevTuning::attackShoulder, 0.05f, 12.0f },
    { DevTuning::attackShoulderLength, 0.0f, 1.0f },
    { DevTuning::releaseShoulder, 0.05f, 12.0f },
    { DevTuning::releaseShoulderLength, 0.0f, 1.0f },
    { DevTuning::lateTailRoundness, 0.05f, 16.0f },
    { DevTuning::lateTailStart, 0.05f, 0.95f },
} };

using Values = std::array<float, numSlots>;
} // namespace SmoothedDev
} // namespace brisa
