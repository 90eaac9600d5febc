#include "engine/GainDrift.h"

namespace brisa
{
void GainDrift::prepare (double sr, std::optional<juce::int64> fixedSeed) noexcept
{
    if (fixedSeed.has_value())
        random.setSeed (*fixedSeed);
    else
        random.setSeedRandomly();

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

void GainDrift::skip (int numSamples) noexcept
{
    for (auto& s : smoothers)
        s.skip (numSamples);
}
} // namespace brisa
