#pragma once

#include "engine/EngineMath.h"
#include "engine/Float4.h"

namespace brisa
{
/** A stretch of stereo frames: left and right samples interleaved. Rows keep room for three
    spare frames or samples at the end, so that stages without memory can always work on two
    frames or four samples at once; what lands in the spare is never used. */
inline constexpr int frameRowLength = 2 * (maxStretch + 3);
inline constexpr int sampleRowLength = maxStretch + 3;

using FrameRow = float[frameRowLength];
using SampleRow = float[sampleRowLength];

/** Frame j in lanes 0 and 1. */
inline Float4 frameAt (const float* frames, int j) noexcept { return Float4::loadPair (frames + 2 * j); }
inline void setFrame (float* frames, int j, Float4 v) noexcept { v.storePair (frames + 2 * j); }

/** Frames j and j + 1 in lanes L, R, L, R. */
inline Float4 framePairAt (const float* frames, int j) noexcept { return Float4::load (frames + 2 * j); }
inline void setFramePair (float* frames, int j, Float4 v) noexcept { v.store (frames + 2 * j); }

/** A per-sample value of samples j and j + 1, one per lane of framePairAt. */
inline Float4 perFramePairAt (const float* row, int j) noexcept { return Float4::perFrame (row[j], row[j + 1]); }

/** True when any of the first count values exceeds the threshold: a stage with nothing to do
    in a stretch skips it whole. */
inline bool anyAbove (const float* row, int count, float threshold) noexcept
{
    int j = 0;
    Mask4 above = Float4() > Float4 (1.0f); // none
    for (; j + 4 <= count; j += 4)
        above = above || Float4::load (row + j) > threshold;
    bool any = anyOf (above);
    for (; j < count; ++j)
        any = any || row[j] > threshold;
    return any;
}

/** Calls fn (j) for j = 0, 2, 4 ... below count: every frame, two at a time. */
template <typename Fn>
void forEachFramePair (int count, Fn&& fn) noexcept
{
    for (int j = 0; j < count; j += 2)
        fn (j);
}

/** Calls fn (j) for j = 0, 4, 8 ... below count: every sample of a sample row, four at a time. */
template <typename Fn>
void forEachSampleQuad (int count, Fn&& fn) noexcept
{
    for (int j = 0; j < count; j += 4)
        fn (j);
}
} // namespace brisa
