#pragma once

#include "engine/Biquad.h"
#include "engine/EngineMath.h"
#include "engine/EngineSettings.h"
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
    /** Rectifies sample j and takes its step of the mean-square recursion (state in square). */
    void rectifyAndSquare (int j, float x, float y, const DetectorSettings& s, float& square) noexcept
    {
        const float p = y >= 0.0f ? (1.0f + s.asymmetry) * x : std::max (1.0f - s.asymmetry, 0.1f) * x;
        const float ms = p * p * (1.0f - s.rmsCoefficient) + square * s.rmsCoefficient;
        if (std::isfinite (ms))
        {
            square = std::min (ms, 4096.0f);
        }
        else
        {
            const float limited = clampf (p, 0.0f, 64.0f); // what the RMS state becomes
            square = limited * limited;
        }
        rectified[j] = p;
        rmsState[j] = ms;
        sign[j] = y;
    }

    /** RMS, blend, shape and the soft top of a measured stretch, four samples at a time. */
    void shapeLevels (int count, const DetectorSettings& s) noexcept;

    // The RMS recursion runs on the mean square (the square of the RMS state, limited to 64^2),
    // so that the square root is not part of it and runs four samples at a time.
    float meanSquare = 0.0f, rms = 0.0f, memory = 0.0f;
    SampleRow rectified {}, rmsState {}, top {}, sign {};
};
} // namespace brisa
