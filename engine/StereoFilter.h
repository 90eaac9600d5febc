#pragma once

#include "engine/Biquad.h"
#include "engine/Float4.h"

namespace brisa
{
/** One row of the filter table for both channels at once: a stereo frame in lanes 0 and 1
    (lanes 2 and 3 are carried along unused). Each lane computes exactly what Biquad, and so
    JUCE's filter, computes for its channel. */
class StereoFilter
{
public:
    using Coefficients = Biquad::Coefficients;

    /** Installs new coefficients and clears both channels' states. */
    void install (const Coefficients::Ptr& coefficients) noexcept
    {
        const float* raw = coefficients->getRawCoefficients();
        b0 = raw[0]; b1 = raw[1]; b2 = raw[2]; a1 = raw[3]; a2 = raw[4];
        reset();
    }

    void reset() noexcept { s1 = s2 = Float4(); }

    Float4 process (Float4 x) noexcept
    {
        const Float4 y = (b0 * x) + s1;
        s1 = (b1 * x) - (a1 * y) + s2;
        s2 = (b2 * x) - (a2 * y);
        return y;
    }

private:
    Float4 b0 { 1.0f }, b1, b2, a1, a2;
    Float4 s1, s2;
};
} // namespace brisa
