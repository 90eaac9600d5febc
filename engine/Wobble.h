#pragma once

#include "engine/EngineMath.h"

#include <array>
#include <cstdint>

namespace brisa
{
/** The "DevV3" wobble: a very slow, smooth random modulation of a gentle biased saturator on
    the wet signal, one independent curve per channel. Phases run free and are never reset. */
class Wobble
{
public:
    static constexpr int tableSize = 2048;
    using Table = std::array<float, tableSize>;

    /** One smooth periodic random curve per channel: zero mean, maximum exactly 1. */
    static const Table& table (int channel);

    /** Builds the tables (once per process) here, off the audio thread. */
    Wobble();

    /** Advances the channel's phase and reads its curve there. */
    float nextModulation (int channel) noexcept;

    /** The gentle biased saturator the modulation m drives. */
    template <typename T>
    static T shape (T wet, T m) noexcept
    {
        return biasedSaturate (wet, 1.008f + 0.004f * m, 0.0012f * m, T (0.01f));
    }

    float process (int channel, float wet) noexcept { return shape (wet, nextModulation (channel)); }

    uint32_t getPhase (int channel) const noexcept { return phases[channel]; }

private:
    const Table* tables[2];
    uint32_t phases[2] { 0x87654321u, 0x12345678u };
};
} // namespace brisa
