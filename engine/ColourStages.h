#pragma once

#include "engine/EngineMath.h"
#include "engine/StereoFilter.h"

namespace brisa
{
/** The colour stages around the gain: transformers, saturators and their voicing filters.
    The stages after the gain work on a stretch of one channel's samples in place, with one
    amount per sample; a sample whose amount is at or below 1e-6 passes a stage untouched and
    its filters rest. Running a stage over a stretch lets successive samples overlap. */

inline constexpr float stageThreshold = 1.0e-6f;

/** "TRAFO1": low and high shelves into a gentle saturator, crossfaded by its amount. */
class InputTransformer
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { lowShelf.reset(); highShelf.reset(); }
    void process (float* const* y, int numChannels, const float* amount, int count) noexcept;

private:
    StereoFilter lowShelf, highShelf;
};

/** Input saturation of the Vintage mode (no filters). */
float vintageInputSaturation (float y, float amount) noexcept;
void vintageInputSaturation (float* const* y, int numChannels, const float* amount, int count) noexcept;

/** SMASH: asymmetric drive that deepens with the gain reduction; inactive while gain is 1. */
float smashSaturation (float y, float gain, float amount, float makeUp) noexcept;
void smashSaturation (float* const* y, int numChannels, const float* const* gain, const float* amount,
                      const float* makeUp, int count) noexcept;

/** Vintage mode's parallel harmonics through a 5.5 kHz low-pass. */
class VintageHarmonics
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { lowPass.reset(); }
    void process (float* const* y, int numChannels, const float* amount, int count) noexcept;

private:
    StereoFilter lowPass;
};

/** "PUSH": even harmonics from a biased saturator fed through a presence bell. */
class EvenSaturation
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { bell.reset(); }
    void process (float* const* y, int numChannels, const float* amount, const float* makeUp, int count) noexcept;

private:
    StereoFilter bell;
};

/** "GLOW": odd harmonics from a Chebyshev series in two passes, then voiced by shelves and bells. */
class OddSaturation
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    void process (float* const* y, int numChannels, const float* amount, const float* vintage, const float* makeUp,
                  int count) noexcept;

private:
    /** Values that depend only on the amount; recomputed when it moves. */
    struct Curve
    {
        float drive = 0.0f, f = 1.0f, biasDrive = 0.85f, bias = 0.004f, biasMix = 0.01f, secondPass = 0.0f;
    };

    const Curve& curveFor (float amount) noexcept;
    static float harmonics (float x) noexcept;

    /** The harmonic passes of one sample, before the voicing filters. */
    float excite (float y, float amount, float vintage) noexcept;

    StereoFilter highShelf9k, lowShelf150, bell750, bell60;
    Curve curve;
    float curveAmount = -1.0f;
    float excited[2][maxStretch] {};
};

/** "TRAFO2": three-band output voicing into a saturator. */
class OutputTransformer
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { bell150.reset(); bell750.reset(); highShelf.reset(); }

    /** Colours the samples whose amount is above the threshold, then stores next (ch, j, value)
        for every sample. The stage that follows runs in the same pass, so its filter's
        recursion overlaps the transformer's instead of waiting for the whole stretch. */
    template <typename NextStage>
    void process (float* const* y, int numChannels, const float* amount, int count, NextStage&& next) noexcept
    {
        for (int j = 0; j < count; ++j)
        {
            const float a = amount[j];
            for (int ch = 0; ch < numChannels; ++ch)
            {
                float v = y[ch][j];
                if (a > stageThreshold)
                    v = colour (ch, v, a);
                y[ch][j] = next (ch, j, v);
            }
        }
    }

private:
    float colour (int ch, float y, float amount) noexcept
    {
        const float w = highShelf.process (ch, bell750.process (ch, bell150.process (ch, y)));
        return ((padeTanh (clampf (1.4f * w, -2.7f, 2.7f)) - w) * 0.3f + w) * amount + (1.0f - amount) * y;
    }

    StereoFilter bell150, bell750, highShelf;
};

/** Output gain followed by the 15 Hz DC blocker; always runs. */
class OutputStage
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { dcBlocker.reset(); }
    float process (int channel, float y, float outputGain) noexcept { return dcBlocker.process (channel, y * outputGain); }

private:
    StereoFilter dcBlocker;
};
} // namespace brisa
