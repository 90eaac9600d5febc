#pragma once

#include "engine/StereoFilter.h"

namespace brisa
{
/** The colour stages around the gain: transformers, saturators and their voicing filters.
    Each takes a channel's sample and returns the new one; callers skip a stage entirely
    while its amount is at or below 1e-6, so its filters then rest. */

/** "TRAFO1": low and high shelves into a gentle saturator, crossfaded by its amount. */
class InputTransformer
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { lowShelf.reset(); highShelf.reset(); }
    float process (int channel, float y, float amount) noexcept;

private:
    StereoFilter lowShelf, highShelf;
};

/** Input saturation of the Vintage mode (no filters). */
float vintageInputSaturation (float y, float amount) noexcept;

/** SMASH: asymmetric drive that deepens with the gain reduction; inactive while gain is 1. */
float smashSaturation (float y, float gain, float amount, float makeUp) noexcept;

/** Vintage mode's parallel harmonics through a 5.5 kHz low-pass. */
class VintageHarmonics
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { lowPass.reset(); }
    float process (int channel, float y, float amount) noexcept;

private:
    StereoFilter lowPass;
};

/** "PUSH": even harmonics from a biased saturator fed through a presence bell. */
class EvenSaturation
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { bell.reset(); }
    float process (int channel, float y, float amount, float makeUp) noexcept;

private:
    StereoFilter bell;
};

/** "GLOW": odd harmonics from a Chebyshev series in two passes, then voiced by shelves and bells. */
class OddSaturation
{
public:
    void prepare (double sampleRate);
    void reset() noexcept;
    float process (int channel, float y, float amount, float vintage, float makeUp) noexcept;

private:
    /** Values that depend only on the amount; recomputed when it moves. */
    struct Curve
    {
        float h = 0.0f, drive = 0.0f, f = 1.0f, biasDrive = 0.85f, bias = 0.004f, biasMix = 0.01f, secondPass = 0.0f;
    };

    const Curve& curveFor (float amount) noexcept;
    static float harmonics (float x) noexcept;

    StereoFilter highShelf9k, lowShelf150, bell750, bell60;
    Curve curve;
    float curveAmount = -1.0f;
};

/** "TRAFO2": three-band output voicing into a saturator. */
class OutputTransformer
{
public:
    void prepare (double sampleRate);
    void reset() noexcept { bell150.reset(); bell750.reset(); highShelf.reset(); }
    float process (int channel, float y, float amount) noexcept;

private:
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
