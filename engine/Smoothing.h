#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace brisa
{
using LinearSmoother = juce::SmoothedValue<float, juce::ValueSmoothingTypes::Linear>;

/** Sets a smoother's target unless it is already (approximately) there, so that re-sending
    the same value every chunk never restarts a ramp. Equality follows JUCE 8's float
    tolerance (relative epsilon, absolute smallest normal) rather than exact comparison. */
inline void retarget (LinearSmoother& smoother, float target) noexcept
{
    const float current = smoother.getTargetValue();

    if (std::isfinite (target) && std::isfinite (current))
    {
        const float diff = std::abs (target - current);
        if (diff <= std::numeric_limits<float>::min()
            || diff <= std::numeric_limits<float>::epsilon() * std::max (std::abs (target), std::abs (current)))
            return;
    }
    else if (target == current)
    {
        return;
    }

    smoother.setTargetValue (target);
}

/** Writes the smoother's next count values to out[0], out[stride], ..., exactly as count calls
    of getNextValue() would; a smoother at rest only repeats its target. Returns true when it
    was at rest (all values equal). */
inline bool fillNextValues (LinearSmoother& smoother, float* out, int count, int stride = 1) noexcept
{
    if (! smoother.isSmoothing())
    {
        const float value = smoother.getTargetValue();
        for (int j = 0; j < count; ++j)
            out[j * stride] = value;
        return true;
    }

    // On a local copy, which the compiler can keep in registers while it writes the row.
    LinearSmoother local = smoother;
    for (int j = 0; j < count; ++j)
        out[j * stride] = local.getNextValue();
    smoother = local;
    return false;
}

/** Remembers the value a control row holds throughout, so that a resting control does not
    refill its row every stretch. */
class RowFill
{
public:
    /** Fills the first length values of the row with value, unless they already hold it. */
    void rest (float* row, int length, float value) noexcept
    {
        if (! (value == filled))
        {
            std::fill_n (row, length, value);
            filled = value;
        }
    }

    /** The row is taking moving values. */
    void move() noexcept { filled = std::numeric_limits<float>::quiet_NaN(); }

private:
    float filled = std::numeric_limits<float>::quiet_NaN();
};

/** fillNextValues for a row of `length` (at least count) values kept by a RowFill. */
inline bool fillNextValues (LinearSmoother& smoother, float* row, int count, int length, RowFill& fill) noexcept
{
    if (! smoother.isSmoothing())
    {
        fill.rest (row, length, smoother.getTargetValue());
        return true;
    }
    fill.move();
    return fillNextValues (smoother, row, count);
}

/** True once a smoother sits at (practically) zero and has nothing left to do. */
inline bool hasSettledAtZero (const LinearSmoother& smoother) noexcept
{
    return smoother.getCurrentValue() <= 1.0e-6f && smoother.getTargetValue() <= 1.0e-6f
           && ! smoother.isSmoothing();
}

/** A smoother advanced once per chunk and interpolated linearly across it: on/off crossfades
    do not need a per-sample ramp, and their stages can tell cheaply whether they move. */
class ChunkRamp
{
public:
    void advance (LinearSmoother& smoother, int numSamples) noexcept
    {
        begin = smoother.getNextValue();
        end = numSamples > 1 ? smoother.skip (numSamples - 1) : begin;
        span = (float) std::max (numSamples - 1, 1);
        moving = end != begin;
    }

    /** The value at sample k of the chunk. */
    float at (int k) const noexcept { return moving ? begin + (float) k * (end - begin) / span : begin; }

    /** The values at samples start .. start + count - 1, in a row of length values kept by a
        RowFill. */
    void fill (float* out, int start, int count, int length, RowFill& rowFill) const noexcept
    {
        if (! moving)
        {
            rowFill.rest (out, length, begin);
            return;
        }

        rowFill.move();
        for (int j = 0; j < count; ++j)
            out[j] = at (start + j);
    }

    /** True when the value changes within this chunk (its per-sample increment is not zero). */
    bool isMoving() const noexcept { return moving; }

private:
    float begin = 0.0f, end = 0.0f, span = 1.0f;
    bool moving = false;
};
} // namespace brisa
