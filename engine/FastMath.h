#pragma once

#include "engine/Float4.h"

#include <cmath>

namespace brisa
{
/** log10, 10^x and tanh on four lanes at once, for stages that need them on every sample
    without a recursion between samples (the gain computer, the detector's soft top). Short
    polynomials in float with the range reduction done exactly (10^x reduces its argument in
    double), so the result stays within a few units in the last place: a relative error below
    3e-7 over the inputs the engine gives them (tested), with chains short enough for
    successive samples to overlap. */
namespace fastmath
{
#if BRISA_FLOAT4_SSE2
namespace detail
{
/** ln 2 split so that a small integer times its high part is exact in float. */
inline constexpr float ln2High = 0.693145751953125f, ln2Low = 1.428606765330187e-6f;

/** 2^n for integer lanes n (n + 127 in the exponent field). */
inline Float4 powerOfTwo (__m128i n) noexcept
{
    return Float4 (_mm_castsi128_ps (_mm_slli_epi32 (_mm_add_epi32 (n, _mm_set1_epi32 (127)), 23)));
}
/** factor x = n ln 2 + r, reduced in double so that r (|r| <= 0.35) is exact to float
    precision whatever the size of factor x; returns r and 2^n. */
inline Float4 reduce (Float4 x, double factor, Float4& twoToN) noexcept
{
    const __m128d shifter = _mm_set1_pd (6755399441055744.0); // 1.5 * 2^52: rounds to an integer
    auto half = [&] (__m128d d, __m128d& t) noexcept
    {
        const __m128d y = _mm_mul_pd (d, _mm_set1_pd (factor));
        t = _mm_add_pd (_mm_mul_pd (y, _mm_set1_pd (1.4426950408889634)), shifter);
        return _mm_sub_pd (y, _mm_mul_pd (_mm_sub_pd (t, shifter), _mm_set1_pd (0.6931471805599453)));
    };

    __m128d tLo, tHi;
    const __m128d rLo = half (_mm_cvtps_pd (x.v), tLo);
    const __m128d rHi = half (_mm_cvtps_pd (_mm_movehl_ps (x.v, x.v)), tHi);

    // The shifter's low word holds n.
    const __m128i n = _mm_castps_si128 (_mm_shuffle_ps (_mm_castpd_ps (tLo), _mm_castpd_ps (tHi), _MM_SHUFFLE (2, 0, 2, 0)));
    twoToN = powerOfTwo (n);
    return Float4 (_mm_movelh_ps (_mm_cvtpd_ps (rLo), _mm_cvtpd_ps (rHi)));
}

/** e^r - 1 for |r| <= 0.35: its Taylor series to degree 7 (truncation below 6e-9 relative),
    without the leading 1, so it keeps its relative accuracy for tiny r. r + r^2 q, with the
    terms of q paired in powers of r^2 and r^4 rather than nested one inside the next: less than
    half the chain of dependent operations that each result waits for, and r added last, exactly. */
inline Float4 expMinusOne (Float4 r) noexcept
{
    const Float4 r2 = r * r;
    const Float4 q = (r * (1.0f / 6.0f) + 0.5f) + r2 * (r * (1.0f / 120.0f) + 1.0f / 24.0f)
                   + (r2 * r2) * (r * (1.0f / 5040.0f) + 1.0f / 720.0f);
    return r + r2 * q;
}
} // namespace detail

/** log10 of positive, normal, finite values: x = 2^e m with m in [0.707, 1.414), ln m from
    the series of atanh ((m - 1) / (m + 1)) (truncation below 3e-9 relative). */
inline Float4 log10 (Float4 x) noexcept
{
    const __m128i bits = _mm_castps_si128 (x.v);
    const __m128i mantissa = _mm_and_si128 (bits, _mm_set1_epi32 (0x007FFFFF));
    const __m128i upper = _mm_cmpgt_epi32 (mantissa, _mm_set1_epi32 (0x003504F3)); // m > sqrt 2: halve it
    const __m128i exponent = _mm_sub_epi32 (_mm_srli_epi32 (bits, 23), _mm_add_epi32 (_mm_set1_epi32 (127), upper));
    const Float4 m (_mm_castsi128_ps (_mm_or_si128 (mantissa, _mm_sub_epi32 (_mm_set1_epi32 (0x3F800000),
                                                                             _mm_and_si128 (upper, _mm_set1_epi32 (0x00800000))))));
    const Float4 e (_mm_cvtepi32_ps (exponent));

    const Float4 s = (m - 1.0f) / (m + 1.0f); // m - 1 is exact
    const Float4 z = s * s;
    const Float4 series = (((z * (1.0f / 9.0f) + 1.0f / 7.0f) * z + 1.0f / 5.0f) * z + 1.0f / 3.0f) * z + 1.0f;
    const Float4 lnM = (s + s) * series;

    // e ln 2 with ln 2 split so that e times its high part is exact.
    const Float4 ln = e * detail::ln2High + (e * detail::ln2Low + lnM);
    return ln * 0.4342944819032518f;
}

/** 10^x for |x| < 30. */
inline Float4 exp10 (Float4 x) noexcept
{
    Float4 scale;
    const Float4 r = detail::reduce (x, 2.302585092994046, scale);
    return (detail::expMinusOne (r) + 1.0f) * scale;
}

/** tanh of values from 0 to +infinity, as e / (e + 2) with e = e^2x - 1 computed without
    cancellation. Unlike 10^x, whose argument times ln 10 is already rounded, 2x is exact, so
    its reduction 2x = n ln 2 + r stays in float: with n at most 29, n times the high part of
    ln 2 is exact and so is its difference from 2x. */
inline Float4 tanh (Float4 x) noexcept
{
    const Float4 twoX = minOf (x, Float4 (10.0f)) * 2.0f; // tanh 10 is 1 in float
    const Float4 shifter (12582912.0f);                  // 1.5 * 2^23: adding it rounds to an integer
    const Float4 shifted = twoX * 1.44269504f + shifter;
    const Float4 n = shifted - shifter;
    const Float4 r = (twoX - n * detail::ln2High) - n * detail::ln2Low;

    // The shifter's low bits hold n.
    const Float4 scale = detail::powerOfTwo (_mm_sub_epi32 (_mm_castps_si128 (shifted.v), _mm_castps_si128 (shifter.v)));
    const Float4 e = scale * detail::expMinusOne (r) + (scale - 1.0f);
    return e / (e + 2.0f);
}
#else
inline Float4 log10 (Float4 x) noexcept
{
    Float4 r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = std::log10 (x.v[i]);
    return r;
}

inline Float4 exp10 (Float4 x) noexcept
{
    Float4 r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = std::pow (10.0f, x.v[i]);
    return r;
}

inline Float4 tanh (Float4 x) noexcept
{
    Float4 r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = std::tanh (x.v[i]);
    return r;
}
#endif
} // namespace fastmath
} // namespace brisa
