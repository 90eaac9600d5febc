/*
 * Turns the developer values into detector constants once per chunk and runs the detector in three
 * steps over per-sample rows. square (or squareWith) does the sequential mean-square recursion,
 * shapeRun turns each four-sample run into a shaped level, and follow applies the memory sample by
 * sample. The paired forms interleave two instances so that their recursions overlap. For the same
 * samples, squaring must come before shapeRun, and shapeRun before follow.
 */
#include "engine/SidechainDetector.h"

#include "engine/EngineMath.h"
#include "engine/FastMath.h"

namespace brisa
{
void DetectorSettings::update (const EngineSettings& settings, float sr) noexcept
{
    using I = DevTuning::Index;

    asymmetry = clampf (settings[I::detectorAsym], 0.0f, 1.0f);
    // Maps speed 0.1..5 linearly onto an RMS time of 0.5..40 ms: speed 0.1 gives 0.0005 s, and
    // speed 5 gives 0.0005 + 0.0395 = 0.04 s.
    const float rmsTime = (clampf (settings[I::detectorSpeed], 0.1f, 5.0f) - 0.1f) * 0.0394999981f / 4.9f + 0.0005f;
    rmsCoefficient = std::exp (-1.0f / (std::max (rmsTime, 1.0e-5f) * sr));

    const float blend = clampf (settings[I::peakRmsBlend], 0.0f, 1.0f);
    // The peak weight falls and the RMS weight rises with the blend. At blend 0.5 they are
    // 0.5^1.75 ≈ 0.30 and 0.5^0.55 ≈ 0.68, and the normaliser rescales their sum to 1.
    peakWeight = std::pow (std::max (1.0f - blend, 0.0f), 1.75f);
    rmsWeight = std::pow (std::max (blend, 0.0f), 0.55f);
    normaliser = 1.0f / std::max (peakWeight + rmsWeight, 1.0e-6f);

    shape = clampf (settings[I::detectorShape], 0.05f, 8.0f);
    saturation = clampf (settings[I::detectorSaturation], 0.0f, 0.5f);
    saturationDrive = 6.0f * saturation + 1.0f;
    memoryAmount = clampf (settings[I::detectorMemory], 0.0f, 1.0f);
    // The memory decay time runs from 3 ms at amount 0 to 250 ms at amount 1.
    memoryCoefficient = std::exp (-1.0f / (std::max (0.003f + 0.247f * memoryAmount, 1.0e-5f) * sr));
    linkBehaviour = clampf (settings[I::stereoLinkBehavior], 0.0f, 3.0f);
}

//==============================================================================
void SidechainFilter::install (const Biquad::Coefficients& highPassCoefficients, const Biquad::Coefficients& lowPassCoefficients) noexcept
{
    highPass.setCoefficients (highPassCoefficients);
    lowPass.setCoefficients (lowPassCoefficients);
    // Installing clears both filters' states, unlike setHighPass.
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
    // The single-sample form reuses the stretch path with count 1 and discards the RMS output.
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
    square (x, y, count, s);
    // Steps by four, so the final run may cover row entries beyond count. shapeRun takes rms from
    // the last squared sample in that run.
    for (int j = 0; j < count; j += 4)
        shapeRun (j, s);
}

void DetectorCore::measureWith (DetectorCore& other, const float* x, const float* y, const float* otherX,
                                const float* otherY, int count, const DetectorSettings& s) noexcept
{
    squareWith (other, x, y, otherX, otherY, count, s);
    for (int j = 0; j < count; j += 4)
    {
        shapeRun (j, s);
        other.shapeRun (j, s);
    }
}

void DetectorCore::square (const float* x, const float* y, int count, const DetectorSettings& s) noexcept
{
    // Asymmetric rectification and the mean square: the one recursion of this part, on a local
    // copy that stays in a register while the rows are written.
    float state = meanSquare;
    for (int j = 0; j < count; ++j)
        rectifyAndSquare (j, x[j], y[j], s, state);
    meanSquare = state;
    // squared records the stretch length so that shapeRun knows which run holds the last sample.
    squared = count;
}

void DetectorCore::squareWith (DetectorCore& other, const float* x, const float* y, const float* otherX,
                               const float* otherY, int count, const DetectorSettings& s) noexcept
{
    float state = meanSquare, otherState = other.meanSquare;
    for (int j = 0; j < count; ++j)
    {
        rectifyAndSquare (j, x[j], y[j], s, state);
        other.rectifyAndSquare (j, otherX[j], otherY[j], s, otherState);
    }
    meanSquare = state;
    other.meanSquare = otherState;
    // Both instances get the same count, since their stretches are measured together.
    squared = other.squared = count;
}
} // namespace brisa
