#include "engine/SidechainDetector.h"

#include "engine/EngineMath.h"
#include "engine/FastMath.h"

namespace brisa
{
void DetectorSettings::update (const EngineSettings& settings, float sr) noexcept
{
    using I = DevTuning::Index;

    asymmetry = clampf (settings[I::detectorAsym], 0.0f, 1.0f);
    const float rmsTime = (clampf (settings[I::detectorSpeed], 0.1f, 5.0f) - 0.1f) * 0.0394999981f / 4.9f + 0.0005f;
    rmsCoefficient = std::exp (-1.0f / (std::max (rmsTime, 1.0e-5f) * sr));

    const float blend = clampf (settings[I::peakRmsBlend], 0.0f, 1.0f);
    peakWeight = std::pow (std::max (1.0f - blend, 0.0f), 1.75f);
    rmsWeight = std::pow (std::max (blend, 0.0f), 0.55f);
    normaliser = 1.0f / std::max (peakWeight + rmsWeight, 1.0e-6f);

    shape = clampf (settings[I::detectorShape], 0.05f, 8.0f);
    saturation = clampf (settings[I::detectorSaturation], 0.0f, 0.5f);
    saturationDrive = 6.0f * saturation + 1.0f;
    memoryAmount = clampf (settings[I::detectorMemory], 0.0f, 1.0f);
    memoryCoefficient = std::exp (-1.0f / (std::max (0.003f + 0.247f * memoryAmount, 1.0e-5f) * sr));
    linkBehaviour = clampf (settings[I::stereoLinkBehavior], 0.0f, 3.0f);
}

//==============================================================================
void SidechainFilter::install (const Biquad::Coefficients& highPassCoefficients, const Biquad::Coefficients& lowPassCoefficients) noexcept
{
    highPass.setCoefficients (highPassCoefficients);
    lowPass.setCoefficients (lowPassCoefficients);
    reset();
}

void SidechainFilter::reset() noexcept
{
    highPass.reset();
    lowPass.reset();
}

//==============================================================================
float DetectorCore::process (float x, float y, const DetectorSettings& s) noexcept
{
    float level, rmsOut;
    process (&x, &y, &level, &rmsOut, 1, s);
    return level;
}

void DetectorCore::process (const float* x, const float* y, float* level, float* rmsOut, int count,
                            const DetectorSettings& s) noexcept
{
    measure (x, y, count, s);
    for (int j = 0; j < count; ++j)
    {
        level[j] = follow (j, s);
        rmsOut[j] = rmsState[j];
    }
}

void DetectorCore::measure (const float* x, const float* y, int count, const DetectorSettings& s) noexcept
{
    // Asymmetric rectification and the mean square: the one recursion of this part, on a local
    // copy that stays in a register while the rows are written.
    float square = meanSquare;
    for (int j = 0; j < count; ++j)
        rectifyAndSquare (j, x[j], y[j], s, square);
    meanSquare = square;
    shapeLevels (count, s);
}

void DetectorCore::measureWith (DetectorCore& other, const float* x, const float* y, const float* otherX,
                                const float* otherY, int count, const DetectorSettings& s) noexcept
{
    float square = meanSquare, otherSquare = other.meanSquare;
    for (int j = 0; j < count; ++j)
    {
        rectifyAndSquare (j, x[j], y[j], s, square);
        other.rectifyAndSquare (j, otherX[j], otherY[j], s, otherSquare);
    }
    meanSquare = square;
    other.meanSquare = otherSquare;
    shapeLevels (count, s);
    other.shapeLevels (count, s);
}

void DetectorCore::shapeLevels (int count, const DetectorSettings& s) noexcept
{
    // RMS, blend, shape and the soft top: the level u the memory follows.
    const float o = s.saturationDrive;
    forEachSampleQuad (count, [&] (int j)
    {
        const Float4 p = Float4::load (rectified + j);
        const Float4 r = clampf (finiteOr (sqrtOf (Float4::load (rmsState + j)), p), 0.0f, 64.0f);
        r.store (rmsState + j);
        const Float4 h = finiteOr ((r * s.rmsWeight + p * s.peakWeight) * s.normaliser, Float4());
        const Float4 l = finiteOr (powUnlessOne (maxOf (h, Float4 (1.0e-6f)), s.shape), h);
        const Float4 soft = fastmath::tanh (maxOf (l, Float4 (0.0f)) * o) / std::max (o, 1.0f);
        Float4 t = select (isFinite (soft), l + (soft - l) * s.saturation, l);
        t = finiteOr (t, h);
        maxOf (t, Float4 (0.0f)).store (top + j);
    });
    if (count > 0)
        rms = rmsState[count - 1];
}
} // namespace brisa
