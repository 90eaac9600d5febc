#pragma once

#include "engine/EngineSettings.h"
#include "engine/Smoothing.h"

#include <juce_dsp/juce_dsp.h>

namespace brisa
{
using Biquad = juce::dsp::IIR::Filter<float>;
using BiquadCoefficients = juce::dsp::IIR::Coefficients<float>;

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
    void setCoefficients (BiquadCoefficients::Ptr highPass, BiquadCoefficients::Ptr lowPass);
    void reset() noexcept;

    float process (float x, const ChunkRamp& highPassOn, const ChunkRamp& lowPassOn, int k) noexcept;

private:
    Biquad highPass, lowPass;
};

/** Peak/RMS blend with shaping, a soft top and a memory of recent maxima: one detector
    instance's state and its per-sample step. */
class DetectorCore
{
public:
    /** x is the rectified input, y the signed value whose sign selects the half-wave. */
    float process (float x, float y, const DetectorSettings& s) noexcept;
    void reset() noexcept { rms = 0.0f; memory = 0.0f; }

    float getRms() const noexcept { return rms; }
    float getMemory() const noexcept { return memory; }

private:
    float rms = 0.0f, memory = 0.0f;
};
} // namespace brisa
