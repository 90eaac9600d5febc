#pragma once

#include <juce_dsp/juce_dsp.h>

namespace brisa
{
/** One row of the filter table: a biquad per channel sharing one coefficient set. */
class StereoFilter
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    /** Installs new coefficients and clears both channels' states. */
    void install (Coefficients::Ptr coefficients)
    {
        for (auto& f : filters)
        {
            f.coefficients = coefficients;
            f.reset();
        }
    }

    void reset() noexcept
    {
        for (auto& f : filters)
            f.reset();
    }

    float process (int channel, float x) noexcept { return filters[channel].processSample (x); }

private:
    juce::dsp::IIR::Filter<float> filters[2];
};
} // namespace brisa
