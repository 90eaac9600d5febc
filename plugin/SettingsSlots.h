#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/TrackedParameters.h"

#include <array>
#include <atomic>
#include <functional>

/** The two complete settings slots, A (0) and B (1). The active slot's settings are the live
    parameter values; the other slot is held as a stored copy of the parameter tree. Each slot
    also remembers its preset key, whether it was modified since its baseline, and that baseline.

    Stored states and preset keys are guarded by the slot lock, because hosts save and restore
    sessions from their own threads. Flags, baselines and the active index are atomics: the
    modified flag is recomputed from parameter callbacks on the audio thread. The slot lock and
    the parameter tree's own lock only ever nest slot lock first, and no tree is applied to the
    live parameters while the slot lock is held. */
class SettingsSlots
{
public:
    using Baseline = std::array<float, TrackedParameters::count>;

    SettingsSlots (juce::AudioProcessorValueTreeState& liveParameters, std::function<void()> notifyStateChanged);

    /** Looks up the tracked parameter objects (a missing one stays null and is skipped later). */
    void connectTrackedParameters();
    juce::RangedAudioParameter* getTrackedParameter (int index) const noexcept;

    //==============================================================================
    void captureLiveState (juce::MemoryBlock& out);
    bool applyStateToLive (const juce::MemoryBlock& blob);
    /** Makes a parameter tree live, keeping the current Bypass; false for a foreign tree. */
    bool applyTreeToLive (juce::ValueTree tree);
    bool storeSlotState (int slot, const juce::MemoryBlock& blob);
    bool getSlotState (int slot, juce::MemoryBlock& out);
    Baseline getSlotBaseline (int slot) const noexcept;
    void setSlotInfo (int slot, const juce::String& presetKey, bool modified, bool hasBaseline,
                      const juce::Array<float>& baseline);
    bool copySlot (int from, int to);
    bool resetSlotToDefault (int slot);
    void switchToA();
    void switchToB();

    void ensureBaseline (int slot);
    void captureBaselineFromLive (int slot);
    bool captureBaselineFromSlot (int slot);
    void recomputeModified (int slot) noexcept;

    /** Parameter listener callback; may run on the audio or a host automation thread. */
    void parameterChanged (const juce::String& parameterID) noexcept;

    //==============================================================================
    bool isStateA() const noexcept { return stateA.load(); }
    void setStateA (bool isA) noexcept { stateA = isA; }
    int getActiveSlot() const noexcept { return stateA.load() ? 0 : 1; }

    juce::String getPresetKey (int slot) const;
    void setPresetKey (int slot, const juce::String& key);
    bool isModified (int slot) const noexcept { return slotAt (slot).modified.load(); }
    void setModified (int slot, bool modified) noexcept { slotAt (slot).modified = modified; }
    bool hasBaseline (int slot) const noexcept { return slotAt (slot).hasBaseline.load(); }
    void setBaseline (int slot, const Baseline& values) noexcept;
    void setHasBaseline (int slot, bool has) noexcept { slotAt (slot).hasBaseline = has; }

    /** A copy of a slot's stored state, taken under the slot lock. */
    juce::MemoryBlock copyStoredState (int slot) const;
    void setStoredState (int slot, const juce::MemoryBlock& blob);
    /** After a restore that produced only one readable slot, the empty one takes a copy of it. */
    void fillEmptySlotFromOther();
    /** Captures the live values into the active slot's stored state (used before a save). */
    void captureLiveIntoActiveSlot();

    /** Holds off modified-flag updates until at least now + the given time. */
    void suppressDirtyFor (juce::uint32 milliseconds) noexcept;
    void endDirtySuppression() noexcept { suppressDirtyUntil = 0; }

    /** Slot operations limit any index to 0 (A) or 1 (B). */
    static int index (int slot) noexcept { return slot <= 0 ? 0 : 1; }

private:
    struct Slot
    {
        juce::MemoryBlock storedState;                        // guarded by slotLock
        juce::String presetKey { "Factory/Default" };         // guarded by slotLock
        std::atomic<bool> modified { false };
        std::atomic<bool> hasBaseline { false };
        std::array<std::atomic<float>, TrackedParameters::count> baseline {};
    };

    Slot& slotAt (int slot) noexcept { return slots[(size_t) index (slot)]; }
    const Slot& slotAt (int slot) const noexcept { return slots[(size_t) index (slot)]; }

    void switchTo (int target);
    void takeBaselineFrom (int slot, const std::function<float (int)>& normalisedValueOf);
    float readNormalised (int trackedIndex) const noexcept;
    juce::MemoryBlock encodeStripped (juce::ValueTree tree) const;
    void resetTreeToDefaults (juce::ValueTree& tree) const;

    juce::AudioProcessorValueTreeState& parameters;
    std::function<void()> notify;

    std::array<Slot, 2> slots;
    std::atomic<bool> stateA { true };
    std::atomic<juce::uint32> suppressDirtyUntil { 0 };
    mutable juce::SpinLock slotLock;

    std::array<juce::RangedAudioParameter*, TrackedParameters::count> tracked {};

    JUCE_DECLARE_NON_COPYABLE (SettingsSlots)
};
