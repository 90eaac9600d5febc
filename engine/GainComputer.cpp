/*
 * Derives the curve's constants and the gain smoother's one-pole coefficients from the settings at
 * one sample rate, so the per-sample code in the header only reads fields. update must run before
 * any of them are used.
 */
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
    using I = DevTuning::Index;

    thresholdDb = settings.thresholdDb;
    thresholdLinear = std::max (std::pow (10.0f, thresholdDb / 20.0f), 1.0e-12f);

    ratio = std::max (ratios[settings.ratioChoice()], 1.01f);
    // Ratio 4 gives 0.75: above the knee, three quarters of the dB over the threshold are taken
    // off. The 1.01 floor keeps this above zero.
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
} // namespace brisa
