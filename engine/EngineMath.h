#pragma once

#include "engine/Float4.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

/** Small numeric helpers shared by every stage of the engine. They keep the stage code close
    to its formulas: clamps, replacement of non-finite values and the two saturator shapes. */
namespace brisa
{
/** The longest stretch of samples a stage is handed at once. */
inline constexpr int maxStretch = 256;

// The helpers below are templates over float and Float4: a stage written with them computes
// the same bits per lane on Float4 as on float.

/** Limits v to [lo, hi]; a NaN lands on lo, so a clamped state can never hold a NaN. */
template <typename T>
T clampf (T v, float lo, float hi) noexcept
{
    return maxOf (T (lo), minOf (v, T (hi)));
}

/** The value itself when finite, otherwise the fallback (NaN and infinities never survive). */
template <typename T>
T finiteOr (T v, T fallback) noexcept
{
    return select (isFinite (v), v, fallback);
}

/** The same for one float, as a branch: a non-finite value is rare, so the branch is always
    predicted and the value flows on at once, where a select would make every recursion that
    guards its state wait for the test (and for a round trip through an integer register). */
template <>
inline float finiteOr (float v, float fallback) noexcept
{
   #if defined(__GNUC__) && BRISA_FLOAT4_SSE2
    if (__builtin_expect (isFinite (v), 1))
        return v;
    asm ("" : "+x" (fallback)); // keeps the compiler from turning the branch back into a select
    return fallback;
   #else
    return isFinite (v) ? v : fallback;
   #endif
}

/** Rational tanh approximation; callers clamp x to their stage's bound first. */
template <typename T>
T padeTanh (T x, float epsilon = 1.0e-6f) noexcept
{
    const T x2 = x * x;
    return x * (27.0f + x2) / (27.0f + 9.0f * x2 + epsilon);
}

/** Soft saturator whose operating point is shifted by `bias` (even harmonics), with the static
    offset removed and the small-signal gain normalised to 1, blended with the dry value. */
template <typename T>
T biasedSaturate (T x, T drive, T bias, T mix) noexcept
{
    const T b = clampf (drive * bias, -2.7f, 2.7f);
    const T u = clampf ((x + bias) * drive, -2.7f, 2.7f);
    const T g = padeTanh (b);
    const T slope = (1.0f - g * g) * drive;
    return x + ((padeTanh (u) - g) / maxOf (slope, T (0.05f)) - x) * mix;
}

/** Runs fn on local copies of the given objects, then stores the copies back. A recursion
    whose state stays in a member would be reloaded from memory on every sample, because the
    compiler must assume that the audio written in between might overwrite it; a local copy
    can live in registers. */
template <typename Fn, typename... Objects>
void withLocalCopies (Fn&& fn, Objects&... objects) noexcept
{
    std::tuple<Objects...> copies (objects...);
    std::apply (fn, copies);
    std::tie (objects...) = copies;
}

/** dB to linear gain with -100 dB and below meaning silence. */
inline float decibelsToGain (float dB) noexcept
{
    return dB > -100.0f ? std::pow (10.0f, dB / 20.0f) : 0.0f;
}

/** A one-argument function that skips its work while its argument repeats, as it does whenever
    the value it depends on sits still. A repeat is a predicted branch, so in a recursion the
    result does not even wait for the argument. Results are identical to calling it every time. */
template <typename Function>
class Cached
{
public:
    float operator() (float argument) noexcept
    {
        if (! (argument == lastArgument))
        {
            lastArgument = argument;
            lastValue = Function {} (argument);
        }
        return lastValue;
    }

private:
    float lastArgument = std::numeric_limits<float>::quiet_NaN();
    float lastValue = std::numeric_limits<float>::quiet_NaN();
};

/** e^-rate, the per-sample factor of a one-pole whose time constant is 1 / rate samples: for
    rates up to 0.1 (time constants of ten samples and more) its Taylor series to degree 4
    (truncation below 1e-7 relative, below 1e-12 at the rates of audio sample rates), which
    is short and needs no call; other rates go to the library. */
inline float decayFactor (float rate) noexcept
{
    if (rate >= 0.0f && rate <= 0.1f)
    {
        const float r2 = rate * rate;
        return (1.0f - rate) + r2 * ((0.5f - rate * (1.0f / 6.0f)) + r2 * (1.0f / 24.0f));
    }
    return std::exp (-rate);
}

struct ExpFunction { float operator() (float x) const noexcept { return std::exp (x); } };
struct DecayFactorFunction { float operator() (float rate) const noexcept { return decayFactor (rate); } };

using CachedExp = Cached<ExpFunction>;
using CachedDecayFactor = Cached<DecayFactorFunction>;

/** pow that skips the library call where the exponent is exactly 1 (pow (x, 1) is x). */
inline float powUnlessOne (float base, float exponent) noexcept
{
    return exponent == 1.0f ? base : std::pow (base, exponent);
}

/** powUnlessOne on four lanes (the library's pow in each). */
inline Float4 powUnlessOne (Float4 base, float exponent) noexcept
{
    if (exponent == 1.0f)
        return base;
    alignas (16) float lanes[4];
    base.store (lanes);
    for (auto& v : lanes)
        v = std::pow (v, exponent);
    return Float4::load (lanes);
}

/** powUnlessOne that also skips the call while base and exponent repeat (a finished shoulder,
    an attack that sees no new jump). Results are identical to calling std::pow every time. */
class CachedPow
{
public:
    float operator() (float base, float exponent) noexcept
    {
        if (exponent == 1.0f)
            return base;
        if (! (base == lastBase && exponent == lastExponent))
        {
            lastBase = base;
            lastExponent = exponent;
            lastValue = std::pow (base, exponent);
        }
        return lastValue;
    }

private:
    float lastBase = std::numeric_limits<float>::quiet_NaN();
    float lastExponent = std::numeric_limits<float>::quiet_NaN();
    float lastValue = std::numeric_limits<float>::quiet_NaN();
};
} // namespace brisa
