/*
 * Keeps two linear smoothers, one per channel, gliding between random targets near 1 drawn from
 * one generator. A countdown in samples decides when tick draws. fill walks a block in runs that
 * end at the next draw, so each smoother fills a whole run at once. prepare must run first, as it
 * sets the interval and the ramp length.
 */
#include "engine/GainDrift.h"

namespace brisa
{
void GainDrift::prepare (double sr, std::optional<juce::int64> fixedSeed) noexcept
{
    if (fixedSeed.has_value())
        random.setSeed (*fixedSeed);
    else
        random.setSeedRandomly();

    // At 48 kHz, 0.05 × 48000 gives 2400 samples between draws.
    interval = std::max (1, (int) std::lround (0.05 * sr));
    countdown = interval;

    for (auto& s : smoothers)
    {
        s.reset (sr, 0.023);
        s.setCurrentAndTargetValue (1.0f);
    }
}

void GainDrift::holdAtRest() noexcept
{
    for (auto& s : smoothers)
        retarget (s, 1.0f);
    countdown = interval;
}

void GainDrift::tick (bool linked) noexcept
{
    if (countdown < 1)
    {
        if (linked)
        {
            const float shared = draw();
            retarget (smoothers[0], shared);
            retarget (smoothers[1], shared);
        }
        else
        {
            const float first = draw();
            const float second = draw();
            retarget (smoothers[0], first);
            retarget (smoothers[1], second);
        }
        countdown = interval;
    }
    --countdown;
}

void GainDrift::fill (float* frames, int count, bool ticking, bool linked) noexcept
{
    // Between two draws both smoothers just glide: fill those stretches at once.
    for (int j = 0; j < count;)
    {
        int run = count - j;
        if (ticking)
        {
            tick (linked);
            // Just after a draw the countdown is 2399, so the run covers 2400 samples and leaves
            // the countdown at 0; the next tick then draws.
            run = std::min (run, countdown + 1); // tick() has counted this sample already
            countdown -= run - 1;
        }
        for (int c = 0; c < 2; ++c)
            fillNextValues (smoothers[c], frames + 2 * j + c, run, 2);
        j += run;
    }
}

void GainDrift::skip (int numSamples) noexcept
{
    for (auto& s : smoothers)
        s.skip (numSamples);
}
} // namespace brisa
