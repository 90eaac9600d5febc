#include "engine/GainComputer.h"

#include "engine/EngineMath.h"

namespace brisa
{
namespace
{
constexpr float ratios[] = { 1.5f, 2.0f, 4.0f, 6.0f, 8.0f, 12.0f, 20.0f, 100.0f };
}

void GainComputer::update (const EngineSettings& settings, float sr) noexcept
{
    using I = DevTuningValues::Index;

    thresholdDb = settings.thresholdDb;
    thresholdLinear = std::max (std::pow (10.0f, thresholdDb / 20.0f), 1.0e-12f);

    ratio = std::max (ratios[settings.ratioChoice()], 1.01f);
    slopeFactor = 1.0f - 1.0f / ratio;

    const bool soft = settings.kneeType > 0.5f;
    kneeWidth = soft ? std::max (clampf (settings[I::kneeWidth], 0.1f, 18.0f), 0.1f) : 0.001f;
    kneeShape = clampf (settings[I::kneeCurvature], 0.05f, 8.0f);

    zone1 = thresholdDb + settings[I::thresholdSplit1];
    zone2 = std::max (thresholdDb + settings[I::thresholdSplit2], zone1 + 0.25f);

    attackTime = std::max (std::max (0.001f * settings.attackMs, 1.0e-5f) / 3.8897202f, 1.0e-6f);
    releaseTime = std::max (std::max (0.001f * settings.releaseMs, 0.001f) / 6.638352f, 1.0e-6f);
    attackCoefficient = std::exp (-1.0f / (attackTime * sr));
    releaseCoefficient = std::exp (-1.0f / (releaseTime * sr));
}

float GainComputer::gainReductionDb (float x, float signSample, float evenFactor, float oddFactor) const noexcept
{
    const float d = x - thresholdDb;
    const float halfWidth = kneeWidth / 2.0f;

    float over = 0.0f;
    if (d <= -halfWidth)
        over = 0.0f;
    else if (d >= halfWidth)
        over = x - (d / ratio + thresholdDb);
    else
    {
        const float u = powUnlessOne (clampf ((halfWidth + d) / kneeWidth, 0.0f, 1.0f), kneeShape);
        over = slopeFactor * (u * u) * kneeWidth / 2.0f;
    }

    const float a = clampf (std::max (x - zone1, 0.0f) / 12.0f, 0.0f, 1.0f);
    const float b = clampf (std::max (x - zone2, 0.0f) / 12.0f, 0.0f, 1.0f);
    const float h = signSample >= 0.0f ? 1.0f : oddFactor;
    const float G = ((evenFactor - 1.0f) * a + 1.0f) * over * ((h - 1.0f) * b + 1.0f);
    return clampf (finiteOr (G, 60.0f), 0.0f, 60.0f);
}

float GainComputer::targetGain (float level, float signSample, float evenFactor, float oddFactor) const noexcept
{
    float x = std::max (20.0f * std::log10 (std::max (level, 1.0e-12f)), -100.0f);
    x = clampf (finiteOr (x, thresholdDb), -120.0f, 60.0f);

    const float G = gainReductionDb (x, signSample, evenFactor, oddFactor);
    return G == 0.0f ? 1.0f : std::pow (10.0f, -G / 20.0f);
}

float GainComputer::smooth (float previousGain, float target) const noexcept
{
    float p = previousGain;
    if (! std::isfinite (p) || p < minGain)
        p = minGain;
    p = std::min (p, 1.0f);

    const float t = std::isfinite (target) ? clampf (target, minGain, 1.0f) : p;
    const float c = p > t ? attackCoefficient : releaseCoefficient;
    const float g = finiteOr ((1.0f - c) * t + c * p, t);
    return clampf (g, minGain, 1.0f);
}

//==============================================================================
void StageFactors::update (float releaseShape, float vintage, float compressionEven, float compressionOdd) noexcept
{
    even = clampf (releaseShape + 1.0f + (compressionEven - 1.0f) + 0.1f * vintage, 0.0f, 6.0f);
    odd = clampf (0.20000005f * releaseShape + 1.0f + (compressionOdd - 1.0f), 0.0f, 6.0f);
}
} // namespace brisa
