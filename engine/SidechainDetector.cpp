#include "engine/SidechainDetector.h"

#include "engine/EngineMath.h"

namespace brisa
{
void DetectorSettings::update (const EngineSettings& settings, float sr) noexcept
{
    using I = DevTuningValues::Index;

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
DetectorCore::Measure DetectorCore::measure (float x, float y, const DetectorSettings& s) noexcept
{
    const float p = y >= 0.0f ? (1.0f + s.asymmetry) * x : std::max (1.0f - s.asymmetry, 0.1f) * x;

    const float ms = std::max (p * p * (1.0f - s.rmsCoefficient) + rms * rms * s.rmsCoefficient, 0.0f);
    rms = clampf (finiteOr (std::sqrt (ms), p), 0.0f, 64.0f);

    const float h = finiteOr ((rms * s.rmsWeight + p * s.peakWeight) * s.normaliser, 0.0f);
    const float l = finiteOr (shapePow (std::max (h, 1.0e-6f), s.shape), h);

    const float o = s.saturationDrive;
    return { p, h, l, saturationTanh (std::max (l, 0.0f) * o) / std::max (o, 1.0f) };
}

float DetectorCore::follow (const Measure& m, const DetectorSettings& s) noexcept
{
    float t = std::isfinite (m.top) ? m.l + (m.top - m.l) * s.saturation : m.l;
    t = finiteOr (t, m.h);
    const float u = std::max (t, 0.0f);

    const float v = finiteOr (std::max ((memory - u) * s.memoryCoefficient + u, u), u);
    memory = clampf (v, 0.0f, 64.0f);

    const float level = finiteOr (u + std::max (memory - u, 0.0f) * s.memoryAmount, m.p);
    return clampf (level, 0.0f, 64.0f);
}

float DetectorCore::process (float x, float y, const DetectorSettings& s) noexcept
{
    return follow (measure (x, y, s), s);
}

void DetectorCore::process (const float* x, const float* y, float* level, float* rmsOut, int count,
                            const DetectorSettings& s) noexcept
{
    for (int j = 0; j < count; ++j)
    {
        measures[j] = measure (x[j], y[j], s);
        rmsOut[j] = rms;
    }

    for (int j = 0; j < count; ++j)
        level[j] = follow (measures[j], s);
}
} // namespace brisa
