#pragma once

#include "engine/Biquad.h"

namespace brisa
{
/** One row of the filter table for both channels at once: a stereo frame in lanes 0 and 1
    (lanes 2 and 3 are carried along unused). Each lane computes exactly what Biquad, and so
    JUCE's filter, computes for its channel. */
class StereoFilter : public BasicBiquad<Float4>
{
public:
    /** Installs new coefficients and clears both channels' states. */
    void install (const Coefficients::Ptr& coefficients) noexcept
    {
        setCoefficients (*coefficients);
        reset();
    }
};
} // namespace brisa
