/*
 * Checks that the four-lane Float4 versions of the engine's math and shaping kernels give the
 * scalar results bit for bit, and that the fast approximations stay close to double-precision
 * references. The kernel helper wraps one generic lambda so that the same body is instantiated
 * once for float and once for Float4. Random inputs are loaded lane by lane and compared with
 * sameValue. Further tests cover non-finite inputs, interleaved stereo frame loading, and the
 * stereo filter against two scalar biquads. The remaining tests bound the error of log10, exp10,
 * tanh, decayFactor and oddHarmonics by walking float bit patterns.
 */
#include <gtest/gtest.h>

#include "engine/Biquad.h"
#include "engine/ColourStages.h"
#include "engine/EngineMath.h"
#include "engine/FastMath.h"
#include "engine/Float4.h"
#include "engine/StereoFilter.h"
#include "engine/Wobble.h"
#include "EngineTestSupport.h"

#include <cstring>
#include <functional>
#include <limits>

using namespace brisa;

namespace
{
/** Same bits, or both NaN. */
bool sameValue (float a, float b)
{
    // Two NaNs count as equal whatever their payloads. Otherwise the bits must match exactly, so
    // +0 and -0 differ and a lane that loses the sign of zero fails.
    if (std::isnan (a) && std::isnan (b))
        return true;
    return std::memcmp (&a, &b, sizeof (float)) == 0;
}

/** A shape with up to four inputs, evaluated once on floats and once on lanes. */
struct KernelCase
{
    const char* name;
    std::function<float (float, float, float, float)> scalar;
    std::function<Float4 (Float4, Float4, Float4, Float4)> lanes;
    float lo, hi; // range of the random inputs
};

// Both wrappers capture the same generic shape, so the scalar and lane results come from one
// source body and differ only in the type it is instantiated for.
template <typename Shape>
KernelCase kernel (const char* name, Shape shape, float lo, float hi)
{
    return { name, [shape] (float a, float b, float c, float d) { return shape (a, b, c, d); },
             [shape] (Float4 a, Float4 b, Float4 c, Float4 d) { return shape (a, b, c, d); }, lo, hi };
}

OddCurve<Float4> laneCurve (float amount)
{
    // Every field of the scalar curve for this amount is copied into the lane curve, so the
    // odd-harmonic test compares identical parameters.
    const auto c = OddSaturation::curveFor (amount);
    return { c.drive, c.f, c.biasDrive, c.bias, c.biasMix, c.secondPass };
}

// Drive, amount and mix arguments go through absOf, so they stay non-negative while drawn from a
// symmetric range. padeTanh inputs are drawn from ± 4 and clamped to ± 2.7, so the clamp itself is
// exercised.
const KernelCase kernelCases[] = {
    kernel ("clamp", [] (auto x, auto, auto, auto) { return clampf (x, -0.5f, 0.25f); }, -2.0f, 2.0f),
    kernel ("minMaxAbs", [] (auto x, auto y, auto, auto) { return maxOf (minOf (x, y), absOf (y) - 1.0f); }, -2.0f, 2.0f),
    kernel ("padeTanh", [] (auto x, auto, auto, auto) { return padeTanh (clampf (x, -2.7f, 2.7f)); }, -4.0f, 4.0f),
    kernel ("biasedSaturate", [] (auto x, auto d, auto b, auto m) { return biasedSaturate (x, d, b * 0.05f, m); }, -3.0f, 3.0f),
    kernel ("vintageInput", [] (auto y, auto a, auto, auto) { return vintageInputSaturation (y, absOf (a)); }, -3.0f, 3.0f),
    kernel ("smash", [] (auto y, auto g, auto a, auto m) { return smashSaturation (y, absOf (g), absOf (a), absOf (m)); }, -1.5f, 1.5f),
    kernel ("vintageSource", [] (auto y, auto, auto, auto) { return vintageHarmonicSource (y); }, -3.0f, 3.0f),
    kernel ("even", [] (auto y, auto x, auto e, auto m) { return evenSaturation (y, x, absOf (e), absOf (m)); }, -2.0f, 2.0f),
    kernel ("oddHarmonics", [] (auto x, auto, auto, auto) { return oddHarmonics (x); }, -1.5f, 1.5f),
    kernel ("wobble", [] (auto w, auto m, auto, auto) { return Wobble::shape (w, m); }, -1.2f, 1.2f),
};

class LaneKernel : public testing::TestWithParam<KernelCase> {};
} // namespace

TEST_P (LaneKernel, GivesTheScalarResultInEveryLane)
{
    const auto& k = GetParam();
    // A fixed seed makes every run draw the same 20000 input sets, so a failure repeats exactly.
    juce::Random random (11);
    auto draw = [&] { return k.lo + (k.hi - k.lo) * random.nextFloat(); };

    for (int i = 0; i < 20000; ++i)
    {
        // The layout is in[argument][lane]. Each row loads as one Float4 argument, and the scalar
        // call for lane k takes column k.
        float in[4][4];
        for (auto& arg : in)
            for (auto& v : arg)
                v = draw();

        const Float4 out = k.lanes (Float4::load (in[0]), Float4::load (in[1]), Float4::load (in[2]), Float4::load (in[3]));
        for (int lane = 0; lane < 4; ++lane)
        {
            const float expected = k.scalar (in[0][lane], in[1][lane], in[2][lane], in[3][lane]);
            ASSERT_TRUE (sameValue (out.lane (lane), expected))
                << k.name << " lane " << lane << ": " << out.lane (lane) << " vs " << expected;
        }
    }
}

INSTANTIATE_TEST_SUITE_P (Shapes, LaneKernel, testing::ValuesIn (kernelCases), test::CaseName {});

TEST (LaneKernel, OddHarmonicPassesMatchForEveryAmount)
{
    juce::Random random (5);
    // The amounts include 0, 1 and values between, so both paths are compared on each of the
    // curves curveFor returns for them.
    for (float amount : { 0.0f, 0.05f, 0.3f, 0.5f, 0.77f, 1.0f })
    {
        const auto scalarCurve = OddSaturation::curveFor (amount);
        const auto lanes = laneCurve (amount);
        for (int i = 0; i < 5000; ++i)
        {
            float y[4], v[4];
            for (int lane = 0; lane < 4; ++lane)
            {
                y[lane] = random.nextFloat() * 3.0f - 1.5f;
                v[lane] = random.nextFloat();
            }
            const Float4 out = exciteOdd (Float4::load (y), lanes, Float4::load (v));
            for (int lane = 0; lane < 4; ++lane)
                ASSERT_TRUE (sameValue (out.lane (lane), exciteOdd (y[lane], scalarCurve, v[lane]))) << amount;
        }
    }
}

TEST (LaneMath, NonFiniteValuesBehaveAsInScalarCode)
{
    const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
    // One lane each holds NaN, +inf, -inf and negative zero, so every special case meets the lane
    // code and its scalar counterpart in a single pass.
    const float in[4] { nan, inf, -inf, -0.0f };
    const Float4 x = Float4::load (in);
    const Float4 clamped = clampf (x, -1.0f, 1.0f);
    const Float4 replaced = finiteOr (x, Float4 (7.0f));
    const Float4 larger = maxOf (x, Float4 (0.5f)), smaller = minOf (Float4 (0.5f), x);
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_TRUE (sameValue (clamped.lane (lane), clampf (in[lane], -1.0f, 1.0f))) << lane;
        EXPECT_TRUE (sameValue (replaced.lane (lane), finiteOr (in[lane], 7.0f))) << lane;
        // std::max (nan, 0.5) gives NaN, while std::min (0.5, nan) gives 0.5, because each returns
        // its first argument when the comparison with NaN is false. The lane maxOf and minOf must
        // match both argument orders.
        EXPECT_TRUE (sameValue (larger.lane (lane), std::max (in[lane], 0.5f))) << lane;
        EXPECT_TRUE (sameValue (smaller.lane (lane), std::min (0.5f, in[lane]))) << lane;
    }
    // allOf is false as soon as one lane is not finite.
    EXPECT_FALSE (allOf (isFinite (x)));
    EXPECT_TRUE (allOf (isFinite (Float4 (3.0f))));
}

TEST (LaneMath, FramesSplitIntoChannelsAndPerFrameValuesPair)
{
    // Four interleaved left/right frames: left samples are 1 to 4 and right samples are their
    // negatives, so a swapped or misordered lane shows in the value.
    const float frames[8] { 1.0f, -1.0f, 2.0f, -2.0f, 3.0f, -3.0f, 4.0f, -4.0f };
    Float4 left, right;
    // The frame pairs starting at frames 0 and 2 are split into one Float4 per channel, holding
    // the four frames in order.
    Float4::splitFrames (framePairAt (frames, 0), framePairAt (frames, 2), left, right);
    for (int lane = 0; lane < 4; ++lane)
    {
        EXPECT_EQ (left.lane (lane), (float) (lane + 1));
        EXPECT_EQ (right.lane (lane), -(float) (lane + 1));
    }

    const float perSample[2] { 5.0f, 6.0f };
    const Float4 perFrame = perFramePairAt (perSample, 0);
    EXPECT_EQ (perFrame.lane (1), 5.0f);
    EXPECT_EQ (perFrame.lane (2), 6.0f);
    // frameAt for frame 1 puts that frame's right sample, -2, in lane 1 and leaves lane 2 zero.
    EXPECT_EQ (frameAt (frames, 1).lane (1), -2.0f);
    EXPECT_EQ (frameAt (frames, 1).lane (2), 0.0f);
}

TEST (StereoFilter, EachChannelComputesExactlyWhatTheScalarBiquadComputes)
{
    using Coefficients = Biquad::Coefficients;
    // Two rates and three coefficient shapes (high-pass, peak and high shelf) exercise the lane
    // filter on different feedback and gain values.
    for (double sr : { 44100.0, 96000.0 })
    {
        const Coefficients::Ptr sets[] = { Coefficients::makeHighPass (sr, 15.0f, 0.707f),
                                           Coefficients::makePeakFilter (sr, 1500.0f, 0.707f, std::pow (10.0f, 0.25f)),
                                           Coefficients::makeHighShelf (sr, 9000.0f, 0.707f, std::pow (10.0f, -0.4f)) };
        for (const auto& set : sets)
        {
            StereoFilter stereo;
            stereo.install (set);
            // Separate scalar biquads keep independent state for left and right, as each lane of
            // the stereo filter must.
            Biquad left, right;
            left.setCoefficients (*set);
            right.setCoefficients (*set);

            juce::Random random (3);
            for (int k = 0; k < 20000; ++k)
            {
                // Left is random in [-1, 1), and right is a repeating ramp from -0.4 to 0.56. The
                // channels therefore carry different signals, and any crosstalk between lanes
                // would show.
                const float frame[2] { random.nextFloat() * 2.0f - 1.0f, (k % 97) * 0.01f - 0.4f };
                const Float4 out = stereo.process (Float4::loadPair (frame));
                ASSERT_TRUE (sameValue (out.lane (0), left.process (frame[0]))) << sr << " sample " << k;
                ASSERT_TRUE (sameValue (out.lane (1), right.process (frame[1]))) << sr << " sample " << k;
            }
        }
    }
}

//==============================================================================
namespace
{
float fromBits (uint32_t b)
{
    float f;
    std::memcpy (&f, &b, sizeof f);
    return f;
}

uint32_t bitsOf (float f)
{
    uint32_t b;
    std::memcpy (&b, &f, sizeof b);
    return b;
}

/** Largest relative error of a four-lane function against a double-precision reference, over
    every `stride`th float from `from` to `to` (same sign). */
template <typename Fast, typename Reference>
double worstRelativeError (float from, float to, Fast fast, Reference reference, uint32_t stride = 7)
{
    double worst = 0.0;
    // Positive floats sort the same way as their bit patterns, and negative ones sort by
    // magnitude. Stepping the bits from one end to the other therefore visits values in order only
    // when both ends share a sign. From -0 to -3, the bits rise upward from the bare sign bit.
    for (uint32_t b = bitsOf (from); b <= bitsOf (to); b += stride)
    {
        const float x = fromBits (b);
        const double expected = reference ((double) x);
        // Where the reference is exactly zero, relative error is undefined, so the absolute output
        // is taken instead. Only lane 0 is compared, since the input is broadcast to all lanes.
        const double error = expected == 0.0 ? std::abs ((double) fast (Float4 (x)).lane (0))
                                             : std::abs ((double) fast (Float4 (x)).lane (0) - expected) / std::abs (expected);
        worst = std::max (worst, error);
    }
    return worst;
}
} // namespace

TEST (FastMath, Log10StaysWithinAFewUlpsOverEveryLevelTheGainComputerSees)
{
    // Levels reach the gain computer limited to [1e-12, 64].
    auto fast = [] (Float4 x) { return fastmath::log10 (x); };
    auto exact = [] (double x) { return std::log10 (x); };
    // 3e-7 is a few float ulps in relative terms: float spacing just above 1 is about 1.2e-7.
    EXPECT_LT (worstRelativeError (1.0e-12f, 64.0f, fast, exact), 3.0e-7);
    // log10 of exactly 1 must give exactly 0, so a unit level maps to 0 dB with no residue.
    EXPECT_EQ (fastmath::log10 (Float4 (1.0f)).lane (0), 0.0f);
}

TEST (FastMath, Exp10StaysWithinAFewUlpsOverEveryGainReduction)
{
    // Gain reductions of 0 to 60 dB become 10^(-G/20), arguments -3 to 0.
    auto fast = [] (Float4 x) { return fastmath::exp10 (x); };
    auto exact = [] (double x) { return std::pow (10.0, x); };
    EXPECT_LT (worstRelativeError (-0.0f, -3.0f, fast, exact), 3.0e-7);
    // An argument of 0 must give exactly 1, so zero gain reduction leaves the gain at unity.
    EXPECT_EQ (fastmath::exp10 (Float4 (0.0f)).lane (0), 1.0f);
}

TEST (FastMath, TanhStaysWithinAFewUlpsOverTheDetectorsSoftTop)
{
    // The detector's soft top takes tanh of non-negative levels times its drive.
    auto fast = [] (Float4 x) { return fastmath::tanh (x); };
    auto exact = [] (double x) { return std::tanh (x); };
    // Inputs run from 1e-30 to 12, by which point tanh rounds to 1 in float. Zero and +inf must
    // give exactly 0 and 1.
    EXPECT_LT (worstRelativeError (1.0e-30f, 12.0f, fast, exact), 3.0e-7);
    EXPECT_EQ (fastmath::tanh (Float4 (0.0f)).lane (0), 0.0f);
    EXPECT_EQ (fastmath::tanh (Float4 (std::numeric_limits<float>::infinity())).lane (0), 1.0f);
}

TEST (FastMath, DecayFactorStaysWithinFloatRoundingForEveryOnePoleRate)
{
    // Rates 1 / (t sr) of the envelope's one-poles; up to 0.1 the series serves them.
    auto fast = [] (Float4 rate) { return Float4 (decayFactor (rate.lane (0))); };
    auto exact = [] (double rate) { return std::exp (-rate); };
    // Stride 101 covers the whole series range coarsely, while stride 3 walks densely from 1e-4 to
    // 1e-2.
    EXPECT_LT (worstRelativeError (0.0f, 0.1f, fast, exact, 101), 2.0e-7);
    EXPECT_LT (worstRelativeError (1.0e-4f, 0.01f, fast, exact, 3), 2.0e-7); // the rates of 44.1 kHz and up
    EXPECT_EQ (decayFactor (0.0f), 1.0f);
    // At 0.11, 0.5 and 3 the result must equal std::exp bit for bit, since only rates up to 0.1
    // use the series.
    for (float rate : { 0.11f, 0.5f, 3.0f })
        EXPECT_EQ (decayFactor (rate), std::exp (-rate));
}

TEST (FastMath, OddHarmonicsGiveTheirChebyshevSeriesToFloatRounding)
{
    // GLOW's series is evaluated as one polynomial; the reference runs the recurrence of the
    // Chebyshev polynomials in double precision, as the formula is written.
    auto pade = [] (double x) { return x * (27.0 + x * x) / (27.0 + 9.0 * x * x + 1.0e-6); };
    auto reference = [&] (double x)
    {
        const double w = std::clamp (x, -1.0, 1.0);
        // t holds the Chebyshev polynomials T0 to T6 of w, built by T(n) = 2w T(n−1) − T(n−2) from
        // T0 = 1 and T1 = w. The series uses only T1, T2, T3, T5 and T6.
        double t[7] { 1.0, w };
        for (int n = 2; n < 7; ++n)
            t[n] = 2.0 * w * t[n - 1] - t[n - 2];
        const double series = 0.12589253 * t[1] + 0.00102329 * t[2] + 0.01071519 * t[3] + 0.00028184 * t[5] + 0.00001778 * t[6];
        const double drive = 0.8 * (0.1 * (pade (std::clamp (2.0 * w, -2.7, 2.7)) - w) + series);
        return pade (std::clamp (drive, -2.7, 2.7));
    };

    // The output stays within about +-0.11 and crosses zero near w = 0.005, so the error is
    // taken against the output's full scale rather than the value itself.
    double worst = 0.0;
    // Bit patterns run from 0 to 1.5 in steps of 101, each tried with both signs. Inputs beyond ±
    // 1 thus also check the clamp of w.
    for (uint32_t b = 0; b <= bitsOf (1.5f); b += 101)
        for (const float x : { fromBits (b), -fromBits (b) })
            worst = std::max (worst, std::abs ((double) oddHarmonics (x) - reference (x)));
    // Dividing by 0.11 measures the worst absolute error against full scale, so the bound allows
    // about 1.1e-7 absolute.
    EXPECT_LT (worst / 0.11, 1.0e-6) << worst;
}
