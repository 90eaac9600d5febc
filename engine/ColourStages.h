#pragma once

#include "engine/EngineMath.h"
#include "engine/Frames.h"
#include "engine/StereoFilter.h"

namespace brisa
{
/** The colour stages around the gain: transformers, saturators and their voicing filters.
    Each stage works in place on a stretch of stereo frames (Frames.h) with one amount per
    sample; a sample whose amount is at or below 1e-6 passes a stage untouched and its filters
    rest. Filters run one frame at a time with both channels side by side; the saturators,
    which have no memory, run two frames at a time. The per-sample shapes are templates, so
    the same formula serves a single float and four lanes. */

inline constexpr float stageThreshold = 1.0e-6f;

template <typename T>
T clampBound (T x, float bound) noexcept
{
    return clampf (x, -bound, bound);
}

//==============================================================================
/** Vintage mode's input saturation (no filters). */
template <typename T>
T vintageInputSaturation (T y, T amount) noexcept
{
    const T z = clampBound (1.25f * y, 2.7f);
    return y + (padeTanh (z) - y) * 0.35f * amount;
}

/** SMASH: asymmetric drive that deepens with the gain reduction; inactive while gain is 1. */
template <typename T>
T smashSaturation (T y, T gain, T amount, T makeUp) noexcept
{
    const T S = minOf (1.25f * (1.0f - clampf (gain, 0.0f, 1.0f)), T (1.0f));

    // The deeper the gain reduction, the harder and more asymmetric the drive; the curve is the
    // rational tanh without its epsilon guard.
    const T b = 0.02f + 0.088f * S;
    const T k = 1.0f + 4.25f * S;
    const T q = padeTanh (clampBound ((y + b) * k, 3.0f), 0.0f) - padeTanh (clampBound (b * k, 3.0f), 0.0f);
    return select (S > 1.0e-6f, y + (((q - y) * S + y) * makeUp - y) * amount, y);
}

/** What the Vintage parallel harmonics add before their low-pass. */
template <typename T>
T vintageHarmonicSource (T y) noexcept
{
    const T t = padeTanh (clampBound (1.1f * y, 2.7f));
    return 0.5f * (t * t) + 0.7f * t;
}

/** "PUSH" saturator: x is y through the presence bell; the dry y is what is crossfaded. */
template <typename T>
T evenSaturation (T y, T x, T E, T makeUp) noexcept
{
    const T k = 1.0f + 10.0f * E;
    const T beta = 0.006f * E;
    const T n = padeTanh (clampBound (k * x, 2.7f));
    const T o = padeTanh (clampBound (beta * k, 2.7f));
    const T a = (padeTanh (clampBound ((x + beta) * k, 2.7f)) - o) / maxOf ((1.0f - o * o) * k, T (0.25f));
    return y + ((n + (a - n) * 0.15f * E) * makeUp - y) * E;
}

/** "GLOW" values that depend only on its amount. */
template <typename T>
struct OddCurve
{
    T drive, f, biasDrive, bias, biasMix, secondPass;
};

/** The harmonic generator of "GLOW": a Chebyshev series a1 T1 + a2 T2 + a3 T3 + a5 T5 + a6 T6
    of the clipped sample w (no T4 term), less 0.1 w, scaled by 0.8, into a soft clip. The series
    is taken as the polynomial in w it equals (p0 .. p6, folded from the a's at compile time),
    which is half the work of running the recurrence of the T's. */
template <typename T>
T oddHarmonics (T x) noexcept
{
    constexpr double a1 = 0.12589253, a2 = 0.00102329, a3 = 0.01071519, a5 = 0.00028184, a6 = 0.00001778;
    constexpr float p0 = (float) (0.8 * (-a2 - a6)), p1 = (float) (0.8 * (a1 - 3.0 * a3 + 5.0 * a5 - 0.1));
    constexpr float p2 = (float) (0.8 * (2.0 * a2 + 18.0 * a6)), p3 = (float) (0.8 * (4.0 * a3 - 20.0 * a5));
    constexpr float p4 = (float) (0.8 * -48.0 * a6), p5 = (float) (0.8 * 16.0 * a5), p6 = (float) (0.8 * 32.0 * a6);

    const T w = clampf (x, -1.0f, 1.0f);
    const T w2 = w * w;
    const T series = (p1 * w + p0) + w2 * ((p3 * w + p2) + w2 * ((p5 * w + p4) + w2 * p6));
    return padeTanh (clampBound (0.08f * padeTanh (clampBound (2.0f * w, 2.7f)) + series, 2.7f));
}

/** The harmonic passes of "GLOW" for one sample, before the voicing filters. */
template <typename T>
T exciteOdd (T y, const OddCurve<T>& c, T vintage) noexcept
{
    const T r = minOf (c.f * c.drive * (1.0f + 0.2f * vintage), T (4.5f));
    T e = select (r > 1.0e-6f, y + oddHarmonics (y) * 1.25f * 3.35f * r, y);
    e = select (c.biasMix > 1.0e-7f, biasedSaturate (e, c.biasDrive, c.bias, c.biasMix), e);
    return select (c.secondPass > 1.0e-6f, e + oddHarmonics (e) * 1.25f * 3.35f * c.secondPass, e);
}

//==============================================================================
/** "TRAFO1": low and high shelves into a gentle saturator, crossfaded by its amount. */
class InputTransformer
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { lowShelf.reset(); highShelf.reset(); }
    void process (float* frames, const float* amount, int count) noexcept;

private:
    StereoFilter lowShelf, highShelf;
};

void vintageInputSaturation (float* frames, const float* amount, int count) noexcept;
void smashSaturation (float* frames, const float* gainFrames, const float* amount, const float* makeUp, int count) noexcept;

/** Vintage mode's parallel harmonics through a 5.5 kHz low-pass. */
class VintageHarmonics
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { lowPass.reset(); }
    void process (float* frames, const float* amount, int count) noexcept;

private:
    StereoFilter lowPass;
    FrameRow source {};
};

/** "PUSH": even harmonics from a biased saturator fed through a presence bell. */
class EvenSaturation
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { bell.reset(); }
    void process (float* frames, const float* amount, const float* makeUp, int count) noexcept;

private:
    StereoFilter bell;
    FrameRow shaped {};
};

/** "GLOW": odd harmonics from a Chebyshev series in two passes, then voiced by shelves and bells. */
class OddSaturation
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    void process (float* frames, const float* amount, const float* vintage, const float* makeUp, int count) noexcept;

    /** The curve for an amount (0..1 after clamping). */
    static OddCurve<float> curveFor (float amount) noexcept;

private:
    /** curveFor, recomputed only when the amount moves. */
    const OddCurve<float>& cachedCurve (float amount) noexcept;

    StereoFilter highShelf9k, lowShelf150, bell750, bell60;
    OddCurve<float> curve {};
    float curveAmount = std::numeric_limits<float>::quiet_NaN();
    FrameRow excited {};
};

/** "TRAFO2": three-band output voicing into a saturator. */
class OutputTransformer
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { bell150.reset(); bell750.reset(); highShelf.reset(); }

    /** Colours the frames whose amount is above the threshold, then stores next (j, frame)
        for every frame. The stages that follow run in the same pass, so their recursions
        overlap the transformer's instead of waiting for the whole stretch. */
    template <typename NextStage>
    void process (float* frames, const float* amount, int count, NextStage&& next) noexcept
    {
        withLocalCopies ([&] (StereoFilter& b150, StereoFilter& b750, StereoFilter& shelf)
        {
            for (int j = 0; j < count; ++j)
            {
                const float a = amount[j];
                Float4 y = frameAt (frames, j);
                if (a > stageThreshold)
                {
                    const Float4 w = shelf.process (b750.process (b150.process (y)));
                    y = ((padeTanh (clampBound (1.4f * w, 2.7f)) - w) * 0.3f + w) * a + (1.0f - a) * y;
                }
                setFrame (frames, j, next (j, y));
            }
        }, bell150, bell750, highShelf);
    }

private:
    StereoFilter bell150, bell750, highShelf;
};

/** Output gain followed by the 15 Hz DC blocker; always runs. */
class OutputStage
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { dcBlocker.reset(); }
    Float4 process (Float4 y, float outputGain) noexcept { return dcBlocker.process (y * outputGain); }

private:
    StereoFilter dcBlocker;
};
} // namespace brisa
