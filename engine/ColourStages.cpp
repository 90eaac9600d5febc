#include "engine/ColourStages.h"

#include "engine/EngineMath.h"

namespace brisa
{
namespace
{
using Coeffs = StereoFilter::Coefficients;

float clampBound (float x, float bound) noexcept { return clampf (x, -bound, bound); }

/** The SMASH stage's tanh shape: the rational curve without its epsilon guard. */
float smashShape (float x) noexcept { return padeTanh (x, 0.0f); }
} // namespace

//==============================================================================
void InputTransformer::prepare (double sr)
{
    lowShelf.install (Coeffs::makeLowShelf (sr, 60.0f, 0.7f, std::pow (10.0f, 0.055f)));
    highShelf.install (Coeffs::makeHighShelf (sr, 10000.0f, 0.7f, std::pow (10.0f, -0.05f)));
}

void InputTransformer::process (float* const* y, int numChannels, const float* amount, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const float a = amount[j];
        if (a > stageThreshold)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const float w = highShelf.process (ch, lowShelf.process (ch, y[ch][j]));
                const float z = clampBound (1.7f * w, 2.7f);
                y[ch][j] = (0.07f * padeTanh (z) + 0.93f * w) * a + (1.0f - a) * y[ch][j];
            }
        }
    }
}

float vintageInputSaturation (float y, float amount) noexcept
{
    const float z = clampBound (1.25f * y, 2.7f);
    return y + (padeTanh (z) - y) * 0.35f * amount;
}

void vintageInputSaturation (float* const* y, int numChannels, const float* amount, int count) noexcept
{
    for (int j = 0; j < count; ++j)
        if (amount[j] > stageThreshold)
            for (int ch = 0; ch < numChannels; ++ch)
                y[ch][j] = vintageInputSaturation (y[ch][j], amount[j]);
}

float smashSaturation (float y, float gain, float amount, float makeUp) noexcept
{
    const float S = std::min (1.25f * (1.0f - clampf (gain, 0.0f, 1.0f)), 1.0f);
    if (! (S > 1.0e-6f))
        return y;

    // The deeper the gain reduction, the harder and more asymmetric the drive.
    const float b = 0.02f + 0.088f * S;
    const float k = 1.0f + 4.25f * S;
    const float q = smashShape (clampBound ((y + b) * k, 3.0f)) - smashShape (clampBound (b * k, 3.0f));
    return y + (((q - y) * S + y) * makeUp - y) * amount;
}

//==============================================================================
void VintageHarmonics::prepare (double sr)
{
    lowPass.install (Coeffs::makeLowPass (sr, 5500.0f, 0.70710677f));
}

void smashSaturation (float* const* y, int numChannels, const float* const* gain, const float* amount,
                      const float* makeUp, int count) noexcept
{
    for (int j = 0; j < count; ++j)
        if (amount[j] > stageThreshold)
            for (int ch = 0; ch < numChannels; ++ch)
                y[ch][j] = smashSaturation (y[ch][j], gain[ch][j], amount[j], makeUp[j]);
}

void VintageHarmonics::process (float* const* y, int numChannels, const float* amount, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        if (amount[j] > stageThreshold)
        {
            for (int ch = 0; ch < numChannels; ++ch)
            {
                const float t = padeTanh (clampBound (1.1f * y[ch][j], 2.7f));
                y[ch][j] = y[ch][j] + amount[j] * lowPass.process (ch, 0.5f * (t * t) + 0.7f * t);
            }
        }
    }
}

//==============================================================================
void EvenSaturation::prepare (double sr)
{
    bell.install (Coeffs::makePeakFilter (sr, 1500.0f, 0.707f, std::pow (10.0f, 0.25f)));
}

void EvenSaturation::process (float* const* y, int numChannels, const float* amount, const float* makeUp, int count) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        const float E = amount[j];
        if (! (E > stageThreshold))
            continue;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            // The bell shapes only the saturator's input; the dry y is what is crossfaded.
            const float x = bell.process (ch, y[ch][j]);
            const float k = 1.0f + 10.0f * E;
            const float beta = 0.006f * E;
            const float n = padeTanh (clampBound (k * x, 2.7f));
            const float o = padeTanh (clampBound (beta * k, 2.7f));
            const float a = (padeTanh (clampBound ((x + beta) * k, 2.7f)) - o) / std::max ((1.0f - o * o) * k, 0.25f);
            y[ch][j] = y[ch][j] + ((n + (a - n) * 0.15f * E) * makeUp[j] - y[ch][j]) * E;
        }
    }
}

//==============================================================================
void OddSaturation::prepare (double sr)
{
    highShelf9k.install (Coeffs::makeHighShelf (sr, 9000.0f, 0.707f, std::pow (10.0f, -0.4f)));
    lowShelf150.install (Coeffs::makeLowShelf (sr, 150.0f, 0.7f, std::pow (10.0f, 0.3f)));
    bell750.install (Coeffs::makePeakFilter (sr, 750.0f, 0.707f, std::pow (10.0f, 0.2f)));
    bell60.install (Coeffs::makePeakFilter (sr, 60.0f, 0.707f, std::pow (10.0f, 0.15f)));
}

void OddSaturation::reset() noexcept
{
    highShelf9k.reset();
    lowShelf150.reset();
    bell750.reset();
    bell60.reset();
}

const OddSaturation::Curve& OddSaturation::curveFor (float amount) noexcept
{
    if (amount != curveAmount)
    {
        curveAmount = amount;
        const float h = clampf (amount, 0.0f, 1.0f);
        curve.drive = h <= 0.5f ? 0.55f * std::pow (2.0f * h, 1.35f)
                                : 0.55f + 0.75f * std::pow (2.0f * (h - 0.5f), 0.72f);
        curve.f = 2.0f * h + 1.0f;
        curve.biasDrive = clampf (0.85f + 0.65f * h * curve.f, 0.05f, 3.0f);
        curve.bias = clampf (0.004f + 0.014f * h * curve.f, -0.04f, 0.04f);
        curve.biasMix = std::min (0.01f + 0.045f * h * curve.f, 0.15f);
        curve.secondPass = std::min (0.35f * curve.drive * curve.f, 4.5f);
    }
    return curve;
}

float OddSaturation::harmonics (float x) noexcept
{
    // Chebyshev polynomials of the clipped sample; the series has no T4 term.
    const float w = clampf (x, -1.0f, 1.0f);
    const float t1 = w;
    const float t2 = 2.0f * w * w - 1.0f;
    const float t3 = 2.0f * w * t2 - w;
    const float t4 = 2.0f * w * t3 - t2;
    const float t5 = 2.0f * w * t4 - t3;
    const float t6 = 2.0f * w * t5 - t4;
    const float series = 0.12589253f * t1 + 0.00102329f * t2 + 0.01071519f * t3 + 0.00028184f * t5 + 0.00001778f * t6;
    return padeTanh (clampBound (0.8f * (0.1f * (padeTanh (clampBound (2.0f * w, 2.7f)) - w) + series), 2.7f));
}

float OddSaturation::excite (float y, float O, float vintage) noexcept
{
    const Curve& c = curveFor (O);

    const float r = std::min (c.f * c.drive * (1.0f + 0.2f * vintage), 4.5f);
    float e = r > 1.0e-6f ? y + harmonics (y) * 1.25f * 3.35f * r : y;

    if (c.biasMix > 1.0e-7f)
        e = biasedSaturate (e, c.biasDrive, c.bias, c.biasMix);

    if (c.secondPass > 1.0e-6f)
        e = e + harmonics (e) * 1.25f * 3.35f * c.secondPass;

    return e;
}

void OddSaturation::process (float* const* y, int numChannels, const float* amount, const float* vintage,
                             const float* makeUp, int count) noexcept
{
    // The harmonic passes need no memory of earlier samples, the voicing filters do: run them
    // one after the other so the first can overlap freely.
    for (int j = 0; j < count; ++j)
        if (amount[j] > stageThreshold)
            for (int ch = 0; ch < numChannels; ++ch)
                excited[ch][j] = excite (y[ch][j], amount[j], vintage[j]);

    for (int j = 0; j < count; ++j)
    {
        const float O = amount[j];
        if (! (O > stageThreshold))
            continue;

        for (int ch = 0; ch < numChannels; ++ch)
        {
            float x = bell750.process (ch, lowShelf150.process (ch, highShelf9k.process (ch, excited[ch][j])));
            x = (x * makeUp[j] - y[ch][j]) * clampf (O, 0.0f, 1.0f) + y[ch][j];
            y[ch][j] = x + (bell60.process (ch, x) - x) * O;
        }
    }
}

//==============================================================================
void OutputTransformer::prepare (double sr)
{
    bell150.install (Coeffs::makePeakFilter (sr, 150.0f, 0.707f, std::pow (10.0f, 0.1f)));
    bell750.install (Coeffs::makePeakFilter (sr, 750.0f, 0.5f, std::pow (10.0f, 0.05f)));
    highShelf.install (Coeffs::makeHighShelf (sr, 1500.0f, 0.5f, std::pow (10.0f, 0.075f)));
}

//==============================================================================
void OutputStage::prepare (double sr)
{
    dcBlocker.install (Coeffs::makeHighPass (sr, 15.0f, 0.707f));
}
} // namespace brisa
