/*
 * Defines the two meter scales and the ballistics that turn published raw values into LED
 * brightness. On each tick, a channel's raw value is cleaned by sanitise and its displayed level
 * moved by follow. ledTarget then gives every segment's target at that level, and the stored
 * brightness eases toward it, faster rising than falling. When the update counter stops moving,
 * the raw values are replaced by the scale's rest level.
 */
#include "LedMeterModel.h"

#include "kit/look/OrloColours.h"

#include <cmath>

namespace
{
constexpr float peakFloorDb = -100.0f;
constexpr float peakCeilingDb = 6.0f;
constexpr float gainReductionRangeDb = -60.0f;

// Movement toward more light is immediate. Easing back is capped per tick: 0.6 dB of recovery for
// gain reduction, 1.3125 dB of fall for peaks.
constexpr float gainReductionRecoveryPerTick = 0.6f;
constexpr float peakFallPerTick = 1.3125f;

constexpr float riseSmoothing = 0.45f;
constexpr float fallSmoothing = 0.15f;
constexpr float snapDistance = 0.002f;
constexpr float repaintThreshold = 0.003f;

LedMeterScale makeGainReductionScale()
{
    LedMeterScale scale;
    // Segment j is fully lit once the reduction is at or below thresholds[j]: -0.5 dB lights
    // segment 0, and -28 dB lights all 14.
    scale.thresholds = { -0.5f, -1.0f, -1.5f, -2.0f, -3.0f, -4.0f, -5.0f, -7.0f, -9.0f, -12.0f, -15.0f, -18.0f, -22.0f, -28.0f };
    scale.colours.fill (OrloColours::meterAmber);
    scale.lightsAsLevelRises = false;
    scale.restLevel = 0.0f;
    return scale;
}

LedMeterScale makeOutputPeakScale()
{
    LedMeterScale scale;
    scale.thresholds = { -50.0f, -40.0f, -35.0f, -30.0f, -26.0f, -22.0f, -18.0f, -15.0f, -12.0f, -10.0f, -7.0f, -5.0f, -3.0f, -0.5f };
    for (int j = 0; j < LedMeterScale::numSegments; ++j)
        scale.colours[(size_t) j] = j < 10 ? OrloColours::meterCream : (j < 13 ? OrloColours::accentGreen : OrloColours::meterRed);
    scale.lightsAsLevelRises = true;
    scale.restLevel = peakFloorDb;
    return scale;
}
} // namespace

const LedMeterScale& LedMeterScale::gainReduction()
{
    static const LedMeterScale scale = makeGainReductionScale();
    return scale;
}

const LedMeterScale& LedMeterScale::outputPeak()
{
    static const LedMeterScale scale = makeOutputPeakScale();
    return scale;
}

float LedMeterScale::sanitise (float raw) const noexcept
{
    if (lightsAsLevelRises)
        return (! std::isfinite (raw) || raw < peakFloorDb) ? peakFloorDb : juce::jmin (raw, peakCeilingDb);

    return std::isfinite (raw) ? juce::jlimit (gainReductionRangeDb, 0.0f, raw) : 0.0f;
}

float LedMeterScale::follow (float displayed, float raw) const noexcept
{
    if (lightsAsLevelRises)
        return raw >= displayed ? raw : juce::jmax (raw, displayed - peakFallPerTick);

    return raw <= displayed ? raw : juce::jmin (raw, displayed + gainReductionRecoveryPerTick);
}

float LedMeterScale::ledTarget (int j, float x) const noexcept
{
    const auto t = thresholds[(size_t) j];
    if (lightsAsLevelRises ? x >= t : x <= t)
        return 1.0f;
    if (j == 0)
        return 0.0f;

    const auto previous = thresholds[(size_t) j - 1];
    // Between the previous threshold and this one, the segment glows by how far along that span x
    // lies. On the peak scale, segment 1 (-40) at x = -45 gets proportion 0.5.
    if (lightsAsLevelRises && previous < x && x < t)
        return ledGlow ((x - previous) / juce::jmax (t - previous, 0.001f));
    if (! lightsAsLevelRises && t < x && x < previous)
        return ledGlow ((previous - x) / juce::jmax (previous - t, 0.001f));
    return 0.0f;
}

float ledGlow (float proportion) noexcept
{
    const auto a = juce::jlimit (0.0f, 1.0f, proportion);
    // Smoothstep, 3a² − 2a³. At a = 0.5, s is 0.5, giving about 0.474; at a = 1 it gives 0.92.
    const auto s = (3.0f - 2.0f * a) * a * a;
    if (s < 0.08f)
        return 0.0f;
    return juce::jmin ((s - 0.08f) / 0.92f * 0.82f + 0.1f, 0.92f);
}

LedMeterModel::LedMeterModel (const LedMeterScale& meterScale) : scale (meterScale)
{
    // Starting at rest matters for the peak scale: a zeroed level would read 0 dB, above all but
    // one of its thresholds.
    displayed.fill (scale.restLevel);
}

bool LedMeterModel::tick (float raw0, float raw1, int updateCount) noexcept
{
    std::array<float, 2> raw { raw0, raw1 };

    if (updateCount == lastUpdateCount)
    {
        // The raw values are replaced on the sixth tick with an unchanged counter. Since
        // lastUpdateCount starts at 0, a counter still at 0 counts as stale from the start.
        if (++staleTicks > staleTicksBeforeRest)
            raw.fill (scale.restLevel);
    }
    else
    {
        lastUpdateCount = updateCount;
        staleTicks = 0;
    }

    bool changed = false;
    for (size_t c = 0; c < 2; ++c)
    {
        displayed[c] = scale.follow (displayed[c], scale.sanitise (raw[c]));

        for (size_t j = 0; j < (size_t) LedMeterScale::numSegments; ++j)
        {
            const auto target = scale.ledTarget ((int) j, displayed[c]);
            const auto old = brightness[c][j];
            auto next = old + (target - old) * (target > old ? riseSmoothing : fallSmoothing);
            if (std::abs (target - next) <= snapDistance)
                next = target;
            next = juce::jlimit (0.0f, 1.0f, next);

            changed = changed || std::abs (next - old) > repaintThreshold;
            brightness[c][j] = next;
        }
    }
    return changed;
}
