#pragma once

#include "engine/Smoothing.h"

#include <juce_core/juce_core.h>

#include <optional>

namespace brisa
{
/** A slow random wander of the input gain (within ±0.5 %), like an analogue gain stage's.
    A new target is drawn every 50 ms and glided to over 23 ms. */
class GainDrift
{
public:
    /** Re-seeds the generator (randomly, or with a fixed seed for reproducible renders) and
        puts both channels at rest. */
    void prepare (double sampleRate, std::optional<juce::int64> fixedSeed) noexcept;

    /** While bypassed the drift waits at 1, ready to resume after a full interval. */
    void holdAtRest() noexcept;

    /** The drift factors of the next count samples for both channels, written as stereo
        frames. Ticking (false while bypassed) draws new targets as their interval runs out:
        linked stereo shares one draw; otherwise each channel draws its own. */
    void fill (float* frames, int count, bool ticking, bool linked) noexcept;

    void skip (int numSamples) noexcept;

private:
    /** Once per ticking sample: draws new targets when the interval has run out. */
    void tick (bool linked) noexcept;

    float draw() noexcept { return 1.0f + (random.nextFloat() - 0.5f) * 0.01f; }

    juce::Random random;
    int interval = 1, countdown = 1;
    LinearSmoother smoothers[2];
};
} // namespace brisa
