#pragma once

#include <juce_graphics/juce_graphics.h>

#include <array>

/** What tells the gain-reduction meter from the output-peak meter: the segments' thresholds
    and colours, which way the bar grows, and how raw values are cleaned up and followed. */
struct LedMeterScale
{
    static constexpr int numSegments = 14;

    std::array<float, numSegments> thresholds {};
    std::array<juce::Colour, numSegments> colours {};

    /** Gain reduction lights from the top down as the level falls (descending thresholds);
        peaks light from the bottom up as the level rises. */
    bool lightsAsLevelRises = false;

    /** Where the display rests when audio stops: 0 dB of reduction, or the peak floor. */
    float restLevel = 0.0f;

    static const LedMeterScale& gainReduction();
    static const LedMeterScale& outputPeak();

    /** Replaces NaN or infinite values and keeps the value inside the meter's range. */
    float sanitise (float raw) const noexcept;

    /** One tick of ballistics: jumps to a value that lights more, eases back otherwise. */
    float follow (float displayed, float raw) const noexcept;

    /** How bright segment j should be at the displayed level x (0..1). */
    float ledTarget (int j, float x) const noexcept;
};

/** A partly reached segment glows: nothing below 8 % of the way, then 0.1 to 0.92. */
float ledGlow (float proportion) noexcept;

/** The two channels' displayed levels and LED brightnesses of one meter, advanced one 16 ms
    tick at a time from the raw values the audio thread published. No GUI: the meter
    components feed it and paint what it holds. */
class LedMeterModel
{
public:
    explicit LedMeterModel (const LedMeterScale& scale);

    /** One tick. updateCount is the processor's meter counter: when it stops moving for more
        than five ticks the audio has stopped and the meter falls back to rest. Returns true
        when any LED changed enough to be worth a repaint. */
    bool tick (float raw0, float raw1, int updateCount) noexcept;

    float getDisplayedLevel (int channel) const noexcept { return displayed[(size_t) channel]; }
    float getBrightness (int channel, int segment) const noexcept { return brightness[(size_t) channel][(size_t) segment]; }
    const LedMeterScale& getScale() const noexcept { return scale; }

private:
    static constexpr int staleTicksBeforeRest = 5;

    const LedMeterScale& scale;
    std::array<float, 2> displayed {};
    std::array<std::array<float, LedMeterScale::numSegments>, 2> brightness {};
    int lastUpdateCount = 0;
    int staleTicks = 0;
};
