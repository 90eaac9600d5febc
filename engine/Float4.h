#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64) || (defined(_M_IX86_FP) && _M_IX86_FP >= 2)
 #define BRISA_FLOAT4_SSE2 1
 #include <emmintrin.h>
#else
 #define BRISA_FLOAT4_SSE2 0
#endif

namespace brisa
{
/** Four floats worked on at once. Every operation rounds exactly as the same scalar float
    operation does, and minOf/maxOf/clampf/finiteOr keep the argument order and NaN behaviour
    of their scalar versions, so a formula written once as a template gives, lane by lane,
    the same bits on Float4 as on float.

    The engine uses it two ways: a stereo frame (left, right) in lanes 0 and 1 for stages with
    memory, and two frames (lanes L, R, L, R) for stages without. */
struct Float4
{
#if BRISA_FLOAT4_SSE2
    __m128 v;

    Float4() noexcept : v (_mm_setzero_ps()) {}
    Float4 (float x) noexcept : v (_mm_set1_ps (x)) {} // NOLINT: broadcasting is the point
    explicit Float4 (__m128 x) noexcept : v (x) {}

    static Float4 load (const float* p) noexcept { return Float4 (_mm_loadu_ps (p)); }
    void store (float* p) const noexcept { _mm_storeu_ps (p, v); }

    /** Lanes 0 and 1 from p[0] and p[1]; lanes 2 and 3 zero. (The 64-bit integer moves need
        no alignment beyond the floats'.) */
    static Float4 loadPair (const float* p) noexcept
    {
        return Float4 (_mm_castsi128_ps (_mm_loadl_epi64 (reinterpret_cast<const __m128i*> (p))));
    }
    void storePair (float* p) const noexcept { _mm_storel_epi64 (reinterpret_cast<__m128i*> (p), _mm_castps_si128 (v)); }

    /** a, a, b, b: one value per frame for two frames. */
    static Float4 perFrame (float a, float b) noexcept { return Float4 (_mm_setr_ps (a, a, b, b)); }

    /** Four frames (two Float4 of L, R, L, R) split into their left and right samples. */
    static void splitFrames (Float4 a, Float4 b, Float4& left, Float4& right) noexcept
    {
        left = Float4 (_mm_shuffle_ps (a.v, b.v, _MM_SHUFFLE (2, 0, 2, 0)));
        right = Float4 (_mm_shuffle_ps (a.v, b.v, _MM_SHUFFLE (3, 1, 3, 1)));
    }

    float lane (int i) const noexcept
    {
        alignas (16) float x[4];
        _mm_store_ps (x, v);
        return x[i];
    }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return Float4 (_mm_add_ps (a.v, b.v)); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return Float4 (_mm_sub_ps (a.v, b.v)); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return Float4 (_mm_mul_ps (a.v, b.v)); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return Float4 (_mm_div_ps (a.v, b.v)); }
#else
    float v[4];

    Float4() noexcept : v { 0.0f, 0.0f, 0.0f, 0.0f } {}
    Float4 (float x) noexcept : v { x, x, x, x } {} // NOLINT: broadcasting is the point

    static Float4 load (const float* p) noexcept { Float4 r; std::memcpy (r.v, p, sizeof (r.v)); return r; }
    void store (float* p) const noexcept { std::memcpy (p, v, sizeof (v)); }
    static Float4 loadPair (const float* p) noexcept { Float4 r; r.v[0] = p[0]; r.v[1] = p[1]; return r; }
    void storePair (float* p) const noexcept { p[0] = v[0]; p[1] = v[1]; }
    static Float4 perFrame (float a, float b) noexcept { Float4 r; r.v[0] = r.v[1] = a; r.v[2] = r.v[3] = b; return r; }

    static void splitFrames (Float4 a, Float4 b, Float4& left, Float4& right) noexcept
    {
        left.v[0] = a.v[0]; left.v[1] = a.v[2]; left.v[2] = b.v[0]; left.v[3] = b.v[2];
        right.v[0] = a.v[1]; right.v[1] = a.v[3]; right.v[2] = b.v[1]; right.v[3] = b.v[3];
    }

    float lane (int i) const noexcept { return v[i]; }

    template <typename Op>
    static Float4 map (Float4 a, Float4 b, Op op) noexcept
    {
        Float4 r;
        for (int i = 0; i < 4; ++i)
            r.v[i] = op (a.v[i], b.v[i]);
        return r;
    }

    friend Float4 operator+ (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x + y; }); }
    friend Float4 operator- (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x - y; }); }
    friend Float4 operator* (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x * y; }); }
    friend Float4 operator/ (Float4 a, Float4 b) noexcept { return map (a, b, [] (float x, float y) { return x / y; }); }
#endif
};

/** The lanes where a comparison held. */
struct Mask4
{
#if BRISA_FLOAT4_SSE2
    __m128 m;
#else
    bool m[4];
#endif
};

#if BRISA_FLOAT4_SSE2
inline Mask4 operator> (Float4 a, Float4 b) noexcept { return { _mm_cmpgt_ps (a.v, b.v) }; }
inline Mask4 operator>= (Float4 a, Float4 b) noexcept { return { _mm_cmpge_ps (a.v, b.v) }; }
inline Mask4 operator< (Float4 a, Float4 b) noexcept { return { _mm_cmplt_ps (a.v, b.v) }; }
inline Mask4 operator|| (Mask4 a, Mask4 b) noexcept { return { _mm_or_ps (a.m, b.m) }; }

/** a where the mask holds, else b. */
inline Float4 select (Mask4 mask, Float4 a, Float4 b) noexcept
{
    return Float4 (_mm_or_ps (_mm_and_ps (mask.m, a.v), _mm_andnot_ps (mask.m, b.v)));
}

// std::min (a, b) is (b < a) ? b : a, which is what minps computes with its operands swapped.
inline Float4 minOf (Float4 a, Float4 b) noexcept { return Float4 (_mm_min_ps (b.v, a.v)); }
inline Float4 maxOf (Float4 a, Float4 b) noexcept { return Float4 (_mm_max_ps (b.v, a.v)); }
inline Float4 absOf (Float4 a) noexcept { return Float4 (_mm_andnot_ps (_mm_set1_ps (-0.0f), a.v)); }
inline Float4 sqrtOf (Float4 a) noexcept { return Float4 (_mm_sqrt_ps (a.v)); }

/** x - x is 0 exactly for finite x, NaN for infinities and NaN. */
inline Mask4 isFinite (Float4 a) noexcept { return { _mm_cmpeq_ps (_mm_sub_ps (a.v, a.v), _mm_setzero_ps()) }; }

inline bool allOf (Mask4 mask) noexcept { return _mm_movemask_ps (mask.m) == 0xF; }
inline bool anyOf (Mask4 mask) noexcept { return _mm_movemask_ps (mask.m) != 0; }
#else
template <typename Op>
Mask4 compareLanes (Float4 a, Float4 b, Op op) noexcept
{
    Mask4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i] = op (a.v[i], b.v[i]);
    return r;
}

inline Mask4 operator> (Float4 a, Float4 b) noexcept { return compareLanes (a, b, [] (float x, float y) { return x > y; }); }
inline Mask4 operator>= (Float4 a, Float4 b) noexcept { return compareLanes (a, b, [] (float x, float y) { return x >= y; }); }
inline Mask4 operator< (Float4 a, Float4 b) noexcept { return compareLanes (a, b, [] (float x, float y) { return x < y; }); }

inline Mask4 operator|| (Mask4 a, Mask4 b) noexcept
{
    Mask4 r;
    for (int i = 0; i < 4; ++i)
        r.m[i] = a.m[i] || b.m[i];
    return r;
}

inline Float4 select (Mask4 mask, Float4 a, Float4 b) noexcept
{
    Float4 r;
    for (int i = 0; i < 4; ++i)
        r.v[i] = mask.m[i] ? a.v[i] : b.v[i];
    return r;
}

inline Float4 minOf (Float4 a, Float4 b) noexcept { return Float4::map (a, b, [] (float x, float y) { return std::min (x, y); }); }
inline Float4 maxOf (Float4 a, Float4 b) noexcept { return Float4::map (a, b, [] (float x, float y) { return std::max (x, y); }); }
inline Float4 absOf (Float4 a) noexcept { return Float4::map (a, a, [] (float x, float) { return std::abs (x); }); }
inline Float4 sqrtOf (Float4 a) noexcept { return Float4::map (a, a, [] (float x, float) { return std::sqrt (x); }); }

inline Mask4 isFinite (Float4 a) noexcept { return compareLanes (a, a, [] (float x, float) { return std::isfinite (x); }); }

inline bool allOf (Mask4 mask) noexcept { return mask.m[0] && mask.m[1] && mask.m[2] && mask.m[3]; }
inline bool anyOf (Mask4 mask) noexcept { return mask.m[0] || mask.m[1] || mask.m[2] || mask.m[3]; }
#endif

// The scalar counterparts, so that one template serves both.
inline float select (bool condition, float a, float b) noexcept { return condition ? a : b; }
inline float minOf (float a, float b) noexcept { return std::min (a, b); }
inline float maxOf (float a, float b) noexcept { return std::max (a, b); }
inline float absOf (float a) noexcept { return std::abs (a); }
inline float sqrtOf (float a) noexcept { return std::sqrt (a); }
inline bool isFinite (float a) noexcept { return std::isfinite (a); }
} // namespace brisa
