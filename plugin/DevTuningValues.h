#pragma once

#include "engine/DevTuningTable.h"

#include <array>
#include <atomic>
#include <string_view>

/** The live developer tuning values of one plug-in instance, in the engine's table order. They
    are edited only from the editor's developer panels and are never seen by the host or
    stored anywhere. The message thread writes them and the audio thread reads them once per
    chunk, so each one is an atomic float (relaxed: a stale value only lasts one chunk). */
class DevTuningValues : public brisa::DevTuning
{
public:
    DevTuningValues();

    /** The named value, or nullptr for a name not in the table (exact, case-sensitive). */
    std::atomic<float>* find (std::string_view name) noexcept;
    const std::atomic<float>* find (std::string_view name) const noexcept;

    float get (std::string_view name) const noexcept;        // 0 for an unknown name
    void set (std::string_view name, float value) noexcept;  // ignores an unknown name
    bool getBool (std::string_view name) const noexcept { return get (name) > 0.5f; }
    void setBool (std::string_view name, bool on) noexcept   { set (name, on ? 1.0f : 0.0f); }

    float operator[] (Index i) const noexcept { return values[(size_t) i].load (std::memory_order_relaxed); }
    void store (Index i, float v) noexcept    { values[(size_t) i].store (v, std::memory_order_relaxed); }

    /** Storage indices 0 to 51 in order, for code that walks the values by index. */
    const std::array<std::atomic<float>*, numIndexed>& pointerTable() const noexcept { return pointers; }

    void resetToDefaults() noexcept;

private:
    std::array<std::atomic<float>, numValues> values;
    std::array<std::atomic<float>*, numIndexed> pointers;
};
