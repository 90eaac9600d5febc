#pragma once

#include "engine/Biquad.h"
#include "engine/EngineMath.h"
#include "engine/EngineSettings.h"
#include "engine/FastMath.h"
#include "engine/Frames.h"
#include "engine/Smoothing.h"

namespace brisa
{
/** Detector constants that change only with the developer values, read once per chunk. */
struct DetectorSettings
{
    float asymmetry = 0.03f;      // half-wave weighting of the rectifier
    float rmsCoefficient = 0.0f;  // one-pole coefficient of the RMS measure
    float peakWeight = 0.0f, rmsWeight = 0.0f, normaliser = 1.0f;
    float shape = 1.0f;           // exponent on the blended level
    float saturation = 0.03f;     // amount of the soft top
    float saturationDrive = 1.0f; // 6 * saturation + 1
    float memoryAmount = 0.25f;
    float memoryCoefficient = 0.0f;
    float linkBehaviour = 1.0f;   // 0 = mean of both channels, 1 = louder channel

    void update (const EngineSettings& settings, float sampleRate) noexcept;
};

/** The switchable sidechain high-pass and low-pass of one channel, each faded in and out by
    its own amount so that switching a filter never clicks. */
class SidechainFilter
{
public:
    /** Installs both filters' coefficients and clears their states. */
    void install (const Biquad::Coefficients& highPass, const Biquad::Coefficients& lowPass) noexcept;

    /** A new high-pass frequency (JUCE factory values); the filter keeps its state. */
    void setHighPass (const std::array<float, 6>& coefficients) noexcept { highPass.setCoefficients (coefficients); }

    void reset() noexcept;

    float process (float x, const ChunkRamp& highPassOn, const ChunkRamp& lowPassOn, int k) noexcept
    {
        const float hp = highPassOn.at (k);
        if (hp > 1.0e-6f || highPassOn.isMoving())
            x = x + (highPass.process (x) - x) * hp;

        const float lp = lowPassOn.at (k);
        if (lp > 1.0e-6f || lowPassOn.isMoving())
            x = x + (lowPass.process (x) - x) * lp;

        return x;
    }

private:
    Biquad highPass, lowPass;
};

/** Peak/RMS blend with shaping, a soft top and a memory of recent maxima: one detector
    instance's state and its steps. */
class DetectorCore
{
public:
    /** x is the rectified input, y the signed value whose sign selects the half-wave. */
    float process (float x, float y, const DetectorSettings& s) noexcept;

    /** The same for a stretch of at most maxStretch samples; writes each sample's level and RMS
        state. */
    void process (const float* x, const float* y, float* level, float* rmsOut, int count,
                  const DetectorSettings& s) noexcept;

    /** The first part of a stretch: the mean square sample by sample, then what has no memory
        (RMS, blend, shape, soft top) four samples at a time. follow (i) then finishes sample i, so
        the engine can run the memory in the same pass as the level envelope. */
    void measure (const float* x, const float* y, int count, const DetectorSettings& s) noexcept;

    /** measure for this instance and another one side by side (the two channels of per-channel
        detection), so that their mean-square recursions overlap. */
    void measureWith (DetectorCore& other, const float* x, const float* y, const float* otherX, const float* otherY,
                      int count, const DetectorSettings& s) noexcept;

    /** The first half of measure: rectification and the mean-square recursion. Each run of four
        samples j .. j + 3 must then be shaped (shapeRun) before it is followed; the level
        envelope does that a run ahead of itself, while it waits on its own recursion. */
    void square (const float* x, const float* y, int count, const DetectorSettings& s) noexcept;

    /** The same for this instance and another one side by side. */
    void squareWith (DetectorCore& other, const float* x, const float* y, const float* otherX, const float* otherY,
                     int count, const DetectorSettings& s) noexcept;

    /** The second half of measure for samples j .. j + 3 of a squared stretch (j a multiple of
        four): RMS, blend, shape and the soft top, the level u the memory follows. */
    void shapeRun (int j, const DetectorSettings& s) noexcept
    {
        const Float4 p = Float4::load (rectified + j);
        const Float4 r = clampf (finiteOr (sqrtOf (Float4::load (rmsState + j)), p), 0.0f, 64.0f);
        r.store (rmsState + j);
        const Float4 h = finiteOr ((r * s.rmsWeight + p * s.peakWeight) * s.normaliser, Float4());
        const Float4 l = finiteOr (powUnlessOne (maxOf (h, Float4 (1.0e-6f)), s.shape), h);
        const float o = s.saturationDrive;
        const Float4 soft = fastmath::tanh (maxOf (l, Float4 (0.0f)) * o) / std::max (o, 1.0f);
        Float4 t = select (isFinite (soft), l + (soft - l) * s.saturation, l);
        t = finiteOr (t, h);
        maxOf (t, Float4 (0.0f)).store (top + j);
        if (j + 4 >= squared)
            rms = rmsState[squared - 1];
    }

    /** The memory step of sample i of the measured stretch (in order); returns its level. */
    float follow (int i, const DetectorSettings& s) noexcept { return follow (i, s, memory); }

    /** The same on a copy of the memory state that the caller keeps (and hands back with
        setMemory), so that it can stay in a register across a stretch. */
    float follow (int i, const DetectorSettings& s, float& state) const noexcept
    {
        const float u = top[i];
        const float v = finiteOr (std::max ((state - u) * s.memoryCoefficient + u, u), u);
        state = clampf (v, 0.0f, 64.0f);
        return clampf (finiteOr (u + std::max (state - u, 0.0f) * s.memoryAmount, rectified[i]), 0.0f, 64.0f);
    }

    void setMemory (float state) noexcept { memory = state; }

    /** Sign sample and RMS state of sample i of the measured stretch. */
    float signAt (int i) const noexcept { return sign[i]; }
    float rmsAt (int i) const noexcept { return rmsState[i]; }

    void reset() noexcept { meanSquare = 0.0f; rms = 0.0f; memory = 0.0f; }

    float getRms() const noexcept { return rms; }
    float getMemory() const noexcept { return memory; }

private:
    /** Rectifies sample j and takes its step of the mean-square recursion (state in squareState). */
    void rectifyAndSquare (int j, float x, float y, const DetectorSettings& s, float& squareState) noexcept
    {
        const float p = y >= 0.0f ? (1.0f + s.asymmetry) * x : std::max (1.0f - s.asymmetry, 0.1f) * x;
        const float ms = p * p * (1.0f - s.rmsCoefficient) + squareState * s.rmsCoefficient;
        if (std::isfinite (ms))
        {
            squareState = std::min (ms, 4096.0f);
        }
        else
        {
            const float limited = clampf (p, 0.0f, 64.0f); // what the RMS state becomes
            squareState = limited * limited;
        }
        rectified[j] = p;
        rmsState[j] = ms;
        sign[j] = y;
    }


    // The RMS recursion runs on the mean square (the square of the RMS state, limited to 64^2),
    // so that the square root is not part of it and runs four samples at a time.
    float meanSquare = 0.0f, rms = 0.0f, memory = 0.0f;
    int squared = 0; // samples in the stretch being measured
    SampleRow rectified {}, rmsState {}, top {}, sign {};
};
} // namespace brisa
