#pragma once

#include "engine/Float4.h"

#include <juce_dsp/juce_dsp.h>

#include <array>

namespace brisa
{
/** A second-order section computed exactly as JUCE's dsp::IIR::Filter<float>::processSample
    does (transposed direct form II, the same operations in the same order), but inline and
    with its coefficients held by value, so a chain of filters costs a few instructions per
    sample. Coefficients come from JUCE's factories. Sample is float, or Float4 to run several
    channels with the same coefficients at once, each lane computing what float would. */
template <typename Sample>
class BasicBiquad
{
public:
    using Coefficients = juce::dsp::IIR::Coefficients<float>;

    /** Copies the (already normalised) coefficients of a JUCE coefficient set of order 2. */
    void setCoefficients (const Coefficients& c) noexcept
    {
        const float* raw = c.getRawCoefficients();
        b0 = raw[0]; b1 = raw[1]; b2 = raw[2]; a1 = raw[3]; a2 = raw[4];
    }

    /** Takes the six raw values of a JUCE ArrayCoefficients factory (b0, b1, b2, a0, a1, a2)
        and normalises them by a0 exactly as a JUCE coefficient set does: no allocation. */
    void setCoefficients (const std::array<float, 6>& raw) noexcept
    {
        const float a0Inverse = raw[3] != 0.0f ? 1.0f / raw[3] : 0.0f;
        b0 = raw[0] * a0Inverse; b1 = raw[1] * a0Inverse; b2 = raw[2] * a0Inverse;
        a1 = raw[4] * a0Inverse; a2 = raw[5] * a0Inverse;
    }

    void reset() noexcept { s1 = s2 = Sample (0.0f); }

    Sample process (Sample x) noexcept
    {
        const Sample y = (b0 * x) + s1;
        s1 = (b1 * x) - (a1 * y) + s2;
        s2 = (b2 * x) - (a2 * y);
        return y;
    }

private:
    Sample b0 { 1.0f }, b1 { 0.0f }, b2 { 0.0f }, a1 { 0.0f }, a2 { 0.0f };
    Sample s1 { 0.0f }, s2 { 0.0f };
};

using Biquad = BasicBiquad<float>;
} // namespace brisa
