#pragma once

#include "engine/Biquad.h"

namespace brisa
{
/** One row of the filter table: a biquad per channel with the same coefficients. */
class StereoFilter
{
public:
    using Coefficients = Biquad::Coefficients;

    /** Installs new coefficients and clears both channels' states. */
    void install (const Coefficients::Ptr& coefficients) noexcept
    {
        for (auto& f : filters)
        {
            f.setCoefficients (*coefficients);
            f.reset();
        }
    }

    void reset() noexcept
    {
        for (auto& f : filters)
            f.reset();
    }

    float process (int channel, float x) noexcept { return filters[channel].process (x); }

private:
    Biquad filters[2];
};
} // namespace brisa
