/*
 * Keeps the editor's view of the preset library: a naturally sorted list of keys with a factory
 * flag, and one cached key per slot. refreshPresetList rebuilds the list from the processor's
 * preset manager and then repairs the cached keys, so readers call refreshPresetListIfNotScanned
 * before using the list. loadPresetByKey resolves a key to a file, falls back to the default key,
 * and restores Bypass. It then writes the key and a fresh baseline into the processor's slots.
 * Without a manager, the list is empty and keys fall back to the default.
 */
#include "PresetSelection.h"

#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetPaths.h"

#include <algorithm>

namespace
{
bool isOn (const juce::RangedAudioParameter* parameter)
{
    return parameter != nullptr && parameter->getValue() > 0.5f;
}
} // namespace

PresetSelection::PresetSelection (BrisaAudioProcessor& p) : processor (p)
{
}

void PresetSelection::readSlotKeys()
{
    // Only slots 0 and 1 are read. An empty key is stored as the default key, so every cached key
    // has something to resolve.
    for (int slot = 0; slot < 2; ++slot)
    {
        const auto key = processor.getSlots().getPresetKey (slot);
        cachedKeys[(size_t) slot] = key.isEmpty() ? juce::String (PresetPaths::defaultPresetKey) : key;
    }
}

void PresetSelection::refreshPresetList()
{
    list.clearQuick();
    auto* manager = processor.getPresetManager();

    if (manager != nullptr)
    {
        for (const auto& key : manager->listPresetKeys())
            list.add ({ key, PresetPaths::isFactoryKey (key) });

        // compareNatural orders embedded numbers by value, so "Pad 2" comes before "Pad 10".
        // stable_sort keeps keys that compare equal in the manager's order.
        std::stable_sort (list.begin(), list.end(), [] (const Entry& a, const Entry& b) { return a.key.compareNatural (b.key) < 0; });
    }

    // The list is marked scanned even without a manager, so the IfNotScanned callers do not rescan
    // an empty list.
    listScanned = true;
    repairCachedKeys();
}

juce::StringArray PresetSelection::getListedKeys() const
{
    juce::StringArray keys;
    for (const auto& entry : list)
        keys.add (entry.key);
    return keys;
}

bool PresetSelection::isDeletable (const juce::String& key) const
{
    const auto trimmed = key.trim();
    return trimmed.isNotEmpty() && ! PresetPaths::isFactoryKey (trimmed) && existingFileFor (trimmed) != juce::File();
}

void PresetSelection::repairCachedKeys()
{
    // Without a manager every key would look unlisted, so the cached keys are left alone.
    if (processor.getPresetManager() == nullptr)
        return;

    const auto fallback = fallbackPresetKey();
    for (auto& cached : cachedKeys)
    {
        const auto key = cached.trim();
        // indexOf ignores case, so a key differing from a listed one only in case is kept.
        if (key.isEmpty() || indexOf (key) < 0)
            cached = fallback;
    }
}

void PresetSelection::refreshPresetListIfNotScanned()
{
    if (! isListScanned())
        refreshPresetList();
}

juce::String PresetSelection::fallbackPresetKey() const
{
    if (processor.getPresetManager() == nullptr || list.isEmpty())
        return PresetPaths::defaultPresetKey;

    if (indexOf (PresetPaths::defaultPresetKey) >= 0 && existingFileFor (PresetPaths::defaultPresetKey) != juce::File())
        return PresetPaths::defaultPresetKey;

    for (const auto& entry : list)
        if (existingFileFor (entry.key) != juce::File())
            return entry.key;

    // When no listed key has a file on disk, the default key is returned anyway.
    return PresetPaths::defaultPresetKey;
}

const juce::String& PresetSelection::getCachedKey (int slot) const noexcept
{
    // A slot at or below 0 maps to index 0 and any other slot to index 1, so no slot number reads
    // past the array.
    return cachedKeys[slot <= 0 ? 0 : 1];
}

void PresetSelection::setCachedKey (int slot, const juce::String& key)
{
    cachedKeys[slot <= 0 ? 0 : 1] = key;
}

juce::String PresetSelection::neighbourKey (int step)
{
    refreshPresetListIfNotScanned();
    if (list.isEmpty())
        return {};

    auto current = getCachedKey (processor.getSlots().getActiveSlot());
    if (current.isEmpty())
        current = list.getReference (0).key;

    const auto size = list.size();
    // A key that is not listed counts as index 0. With 5 presets, index 0 and step -1: ((0 - 1) %
    // 5 + 5) % 5 = 4, which wraps to the last preset. C++ % keeps the sign of the left operand,
    // hence the added size.
    const auto index = juce::jmax (indexOf (current), 0);
    return list.getReference (((index + step) % size + size) % size).key;
}

PresetSelection::LoadResult PresetSelection::loadPresetByKey (const juce::String& requestedKey)
{
    auto* manager = processor.getPresetManager();
    // A call made while a load is running is ignored, because loading is still true.
    if (closing || manager == nullptr || requestedKey.isEmpty() || loading)
        return LoadResult::ignored;

    const juce::ScopedValueSetter<bool> guard (loading, true);
    auto& slots = processor.getSlots();
    const auto active = slots.getActiveSlot();
    auto* bypass = processor.getValueTreeState().getParameter (ParamIDs::bypass);
    // Bypass is read before the file loads, so its earlier state can be written back afterwards.
    const auto bypassWasOn = isOn (bypass);

    auto key = requestedKey;
    auto file = existingFileFor (key);

    auto result = LoadResult::loaded;
    if (file == juce::File())
    {
        // A missing preset falls back to the default one; the caller tells the user.
        result = LoadResult::loadedDefault;
        key = PresetPaths::defaultPresetKey;
        file = existingFileFor (key);

        if (file == juce::File())
        {
            // When neither file exists, only the slot's cached key is cleared; the processor's
            // slots are left untouched.
            setCachedKey (active, {});
            return LoadResult::nothingToLoad;
        }
    }

    manager->loadPresetFile (file);

    // Presets never switch the bypass.
    if (bypass != nullptr && isOn (bypass) != bypassWasOn)
    {
        // The restore is wrapped in a gesture and notifies the host.
        bypass->beginChangeGesture();
        bypass->setValueNotifyingHost (bypassWasOn ? 1.0f : 0.0f);
        bypass->endChangeGesture();
    }

    setCachedKey (active, key);
    const auto trimmed = key.trim();
    // The processor's slot gets the trimmed key, or the default key when trimming leaves nothing.
    // The cache keeps the key untrimmed.
    slots.setPresetKey (active, trimmed.isEmpty() ? juce::String (PresetPaths::defaultPresetKey) : trimmed);
    // The baseline is captured after the load and the Bypass restore, so it holds the restored
    // Bypass value.
    slots.captureBaselineFromLive (active);
    slots.endDirtySuppression();
    processor.notifyStateChanged();
    return result;
}

juce::String PresetSelection::displayText (bool activeSlotModified)
{
    refreshPresetListIfNotScanned();
    if (processor.getPresetManager() == nullptr || list.isEmpty())
        return " Default ";

    const auto& key = getCachedKey (processor.getSlots().getActiveSlot());
    const auto name = key.isEmpty() ? juce::String ("Default") : PresetPaths::presetNameOf (key);
    // For example, the name "Lead" while modified gives " Lead * ".
    return " " + name + (activeSlotModified ? " *" : "") + " ";
}

juce::File PresetSelection::existingFileFor (const juce::String& key) const
{
    auto* manager = processor.getPresetManager();
    if (manager == nullptr)
        return {};

    const auto file = manager->resolvePresetFile (key);
    // A resolved path that is missing or is a directory yields the empty file, which callers
    // compare with juce::File() to mean missing.
    return file != juce::File() && file.existsAsFile() ? file : juce::File();
}

int PresetSelection::indexOf (const juce::String& key) const
{
    // A linear, case-insensitive scan: the first match wins, and -1 means the key is not listed.
    for (int i = 0; i < list.size(); ++i)
        if (list.getReference (i).key.equalsIgnoreCase (key))
            return i;
    return -1;
}
