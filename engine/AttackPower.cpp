#include "engine/AttackPower.h"

#include <cmath>

namespace brisa
{
void AttackPower::prepare (float fast, float span, float exponent) noexcept
{
    if (fast == lastFast && span == lastSpan && exponent == lastExponent)
        return;
    lastFast = fast;
    lastSpan = span;
    lastExponent = exponent;

    // The attack limits its coefficient to [1e-5, 0.99999] before the power; the series
    // serves only where that limit never acts.
    const float lowest = std::fmin (fast, fast + span), highest = std::fmax (fast, fast + span);
    ready = std::isfinite (exponent) && lowest >= 1.0e-5f && highest <= 0.99999f
            && std::abs (span) <= maxRatio * fast;
    if (! ready)
        return;

    ratio = span / fast;
    scale = (float) std::pow ((double) fast, (double) exponent);
    double binomial = 1.0; // e (e - 1) ... (e - k + 1) / k!
    c[0] = 1.0f;
    for (int k = 1; k < 6; ++k)
    {
        binomial *= ((double) exponent - (k - 1)) / k;
        c[k] = (float) binomial;
    }
}
} // namespace brisa
