#pragma once

namespace brisa
{
/** The attack's coefficient raised to its asymmetry exponent, (a + w d)^e for jumps w in [0, 1],
    where a is the fast attack coefficient and a + d the fast/slow blend. For ordinary attack
    times d / a is small, and a^e (1 + x)^e with x = w d / a is its binomial series to degree
    5 (truncation below 3e-8 for |x| <= 0.1), short enough not to hold up the envelope the way
    a library pow does; the result stays within a few units in the last place of the exact
    power (tested). Where d / a is larger, or the coefficient would need limiting, usable()
    is false and the caller takes the library's pow. */
class AttackPower
{
public:
    /** Called whenever a, d or e may have moved. */
    void prepare (float fast, float span, float exponent) noexcept;

    bool usable() const noexcept { return ready; }

    float operator() (float w) const noexcept
    {
        const float x = w * ratio;
        const float x2 = x * x;
        const float series = (1.0f + c[1] * x) + x2 * (c[2] + c[3] * x) + (x2 * x2) * (c[4] + c[5] * x);
        return scale * series;
    }

    /** The largest |d / a| the series serves. */
    static constexpr float maxRatio = 0.1f;

private:
    float scale = 1.0f, ratio = 0.0f;
    float c[6] {};
    bool ready = false;
    float lastFast = -1.0f, lastSpan = 0.0f, lastExponent = 0.0f;
};
} // namespace brisa
