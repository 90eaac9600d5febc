/*
 * Stores one instance's developer tuning values as relaxed atomics, in the engine table's order.
 * Name lookups scan the table linearly and return the atomic at the matching index. The pointer
 * array gives indexed access to the first numIndexed values, and the constructor loads the table
 * defaults.
 */
#include "plugin/DevTuningValues.h"

DevTuningValues::DevTuningValues()
{
    // pointers has numIndexed entries, so it covers only the first numIndexed values.
    for (size_t i = 0; i < pointers.size(); ++i)
        pointers[i] = &values[i];

    resetToDefaults();
}

void DevTuningValues::resetToDefaults() noexcept
{
    const auto& entries = table();
    // Each value i takes entries[i].defaultValue, so the table needs at least numValues entries.
    for (size_t i = 0; i < values.size(); ++i)
        values[i].store (entries[i].defaultValue, std::memory_order_relaxed);
}

std::atomic<float>* DevTuningValues::find (std::string_view name) noexcept
{
    const auto& entries = table();
    // A linear scan in which the first exact match wins. An unknown name returns nullptr, which
    // get turns into 0 and set ignores.
    for (size_t i = 0; i < entries.size(); ++i)
        if (name == entries[i].name)
            return &values[i];

    return nullptr;
}

const std::atomic<float>* DevTuningValues::find (std::string_view name) const noexcept
{
    // The const overload reuses the non-const lookup, and nothing is written through it.
    return const_cast<DevTuningValues*> (this)->find (name);
}

float DevTuningValues::get (std::string_view name) const noexcept
{
    const auto* value = find (name);
    return value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
}

void DevTuningValues::set (std::string_view name, float value) noexcept
{
    if (auto* target = find (name))
        target->store (value, std::memory_order_relaxed);
}
