/*
 * Keeps two settings slots in step with the live parameter tree. Switching captures the live tree
 * into the slot being left and applies the other slot's stored tree, carrying the live Bypass
 * across; stored trees are stripped and re-encoded before they are kept. Each slot holds a
 * baseline of normalised tracked values, and parameterChanged recomputes the active slot's
 * modified flag by comparing live and baseline values through compareSnap and compareText. Bulk
 * changes open a suppression window so their own callbacks cannot flip flags, then close it and
 * recompute. connectTrackedParameters must run before baseline or comparison work, since
 * unresolved parameters are skipped.
 */
#include "plugin/SettingsSlots.h"

#include "parameters/ParameterIDs.h"
#include "parameters/ParameterLayout.h"
#include "parameters/ParameterText.h"
#include "parameters/SafeXml.h"
#include "plugin/SlotComparison.h"
#include "plugin/SlotTree.h"

#include <cmath>

namespace
{
// Suppression window opened around baseline capture and slot switching; both close it themselves
// when done.
constexpr juce::uint32 baselineGuardMs = 200;
const juce::String defaultPresetKey { "Factory/Default" };

float clampUnit (float v) noexcept
{
    // NaN and infinities become 0 so they never reach a baseline.
    return std::isfinite (v) ? juce::jlimit (0.0f, 1.0f, v) : 0.0f;
}

// First element, depth first, that is a PARAM (any letter case) with the given id.
const juce::XmlElement* findParamElement (const juce::XmlElement& element, const juce::String& id)
{
    // The tag is compared in any letter case and the id exactly; the first match in depth-first
    // order wins, so a later duplicate is ignored.
    if (element.getTagName().equalsIgnoreCase ("PARAM") && element.getStringAttribute ("id") == id)
        return &element;

    for (auto* child : element.getChildIterator())
        if (auto* found = findParamElement (*child, id))
            return found;

    return nullptr;
}
} // namespace

SettingsSlots::SettingsSlots (juce::AudioProcessorValueTreeState& liveParameters, std::function<void()> notifyStateChanged)
    : parameters (liveParameters), notify (std::move (notifyStateChanged))
{
}

void SettingsSlots::connectTrackedParameters()
{
    // An id not found in the tree leaves its entry null; baseline capture then stores 0 for it and
    // recomputeModified skips it.
    for (int i = 0; i < TrackedParameters::count; ++i)
        tracked[(size_t) i] = parameters.getParameter (TrackedParameters::ids[i]);
}

juce::RangedAudioParameter* SettingsSlots::getTrackedParameter (int i) const noexcept
{
    return juce::isPositiveAndBelow (i, TrackedParameters::count) ? tracked[(size_t) i] : nullptr;
}

//==============================================================================
juce::MemoryBlock SettingsSlots::encodeStripped (juce::ValueTree tree) const
{
    juce::MemoryBlock blob;
    // If the tree cannot be turned into XML the block stays empty, which callers treat as failure.
    stripSlotTree (tree);

    if (auto xml = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);

    return blob;
}

void SettingsSlots::captureLiveState (juce::MemoryBlock& out)
{
    // The live tree is stripped before encoding, so the captured block has the same form as every
    // other stored state.
    out = encodeStripped (parameters.copyState());
}

bool SettingsSlots::applyStateToLive (const juce::MemoryBlock& blob)
{
    const auto xml = SafeXml::fromBinary (blob);
    // Unreadable data returns false and leaves the live parameters unchanged.
    if (xml == nullptr)
        return false;

    return applyTreeToLive (juce::ValueTree::fromXml (*xml));
}

bool SettingsSlots::applyTreeToLive (juce::ValueTree tree)
{
    // A tree of any other type would replace the parameter tree's identity and every later
    // save would carry it, so it is refused like unreadable data.
    if (! tree.hasType (parameterTreeType()))
        return false;

    stripSlotTree (tree);

    // The parameter tree resets any parameter missing from a new state to its default, so the
    // live Bypass goes along: it belongs to the session, not to a slot.
    const auto bypass = parameters.copyState().getChildWithProperty ("id", ParamIDs::bypass);
    // Example: with Bypass on live and a slot tree that has no Bypass entry, replaceState would
    // reset it to its default; the appended copy keeps it on.
    if (bypass.isValid())
        tree.appendChild (bypass.createCopy(), nullptr);

    parameters.replaceState (tree);
    return true;
}

bool SettingsSlots::storeSlotState (int slot, const juce::MemoryBlock& blob)
{
    slot = index (slot);
    // The blob is checked and re-encoded before storing, so a foreign or unreadable tree leaves
    // the slot as it was and returns false.
    const auto xml = SafeXml::fromBinary (blob);
    if (xml == nullptr)
        return false;

    const auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.hasType (parameterTreeType()))
        return false;

    const auto normalised = encodeStripped (tree);
    if (normalised.isEmpty())
        return false;

    {
        // The lock covers only the assignment; applying to the live parameters happens after
        // release, as the nesting rule requires.
        const juce::SpinLock::ScopedLockType lock (slotLock);
        slotAt (slot).storedState = normalised;
    }

    // Storing into the active slot also makes it live, and the result reports whether that apply
    // succeeded.
    return slot == getActiveSlot() ? applyStateToLive (normalised) : true;
}

bool SettingsSlots::getSlotState (int slot, juce::MemoryBlock& out)
{
    slot = index (slot);

    // The active slot's stored copy may be stale, so its live values are captured instead.
    if (slot == getActiveSlot())
        captureLiveState (out);
    else
        out = copyStoredState (slot);

    // out is filled either way; the result is true only when it parses as a parameter tree.
    const auto xml = SafeXml::fromBinary (out);
    return xml != nullptr && xml->hasTagName (parameterTreeType().toString());
}

SettingsSlots::Baseline SettingsSlots::getSlotBaseline (int slot) const noexcept
{
    Baseline values {};
    const auto& source = slotAt (slot).baseline;
    for (size_t i = 0; i < values.size(); ++i)
        values[i] = source[i].load();
    return values;
}

void SettingsSlots::setBaseline (int slot, const Baseline& values) noexcept
{
    auto& target = slotAt (slot).baseline;
    for (size_t i = 0; i < values.size(); ++i)
        target[i] = clampUnit (values[i]);
}

void SettingsSlots::setSlotInfo (int slot, const juce::String& presetKey, bool modified, bool hasBaselineFlag,
                                 const juce::Array<float>& baseline)
{
    slot = index (slot);
    const auto key = presetKey.trim();
    // A blank or whitespace-only key falls back to the factory default key.
    setPresetKey (slot, key.isNotEmpty() ? key : defaultPresetKey);

    Baseline values {};
    // A shorter list is padded with 0 and extra values are ignored; with three values given,
    // entries 3 onward are 0.
    for (int i = 0; i < TrackedParameters::count; ++i)
        values[(size_t) i] = i < baseline.size() ? baseline[i] : 0.0f;

    auto& s = slotAt (slot);
    s.hasBaseline = hasBaselineFlag;
    setBaseline (slot, values);
    s.modified = modified;
    notify();
}

bool SettingsSlots::copySlot (int from, int to)
{
    from = index (from);
    to = index (to);

    // Copying a slot onto itself is a no-op that reports success.
    if (from == to)
        return true;

    juce::MemoryBlock blob;
    // Going through getSlotState means an active source contributes its live values, not its older
    // stored copy.
    if (! getSlotState (from, blob))
        return false;

    const auto baseline = getSlotBaseline (from);

    if (! storeSlotState (to, blob))
        return false;

    // The target then takes the source's key, modified flag and baseline, so it reads exactly like
    // the source.
    setSlotInfo (to, getPresetKey (from), isModified (from), hasBaseline (from),
                 juce::Array<float> (baseline.data(), (int) baseline.size()));
    return true;
}

void SettingsSlots::resetTreeToDefaults (juce::ValueTree& tree) const
{
    // Recurses into every child, so PARAM elements at any depth are reset; ids without a live
    // parameter are left untouched.
    for (auto child : tree)
    {
        if (child.hasType ("PARAM"))
        {
            if (auto* parameter = parameters.getParameter (child.getProperty ("id").toString()))
                child.setProperty ("value", parameter->convertFrom0to1 (clampUnit (parameter->getDefaultValue())), nullptr);
        }

        resetTreeToDefaults (child);
    }
}

bool SettingsSlots::resetSlotToDefault (int slot)
{
    slot = index (slot);

    // Starting from the live tree keeps its structure and non-parameter content; only PARAM values
    // change.
    auto tree = parameters.copyState();
    resetTreeToDefaults (tree);

    const auto blob = encodeStripped (tree);
    if (blob.isEmpty() || ! storeSlotState (slot, blob))
        return false;

    // For the active slot the live values are now the defaults, so the baseline comes from them;
    // an inactive slot loses its baseline so ensureBaseline retakes it on the next switch.
    if (slot == getActiveSlot())
        captureBaselineFromLive (slot);
    else
        slotAt (slot).hasBaseline = false;

    setPresetKey (slot, defaultPresetKey);
    slotAt (slot).modified = false;
    notify();
    return true;
}

void SettingsSlots::switchToA() { switchTo (0); }
void SettingsSlots::switchToB() { switchTo (1); }

void SettingsSlots::switchTo (int target)
{
    // Switching to the slot already active does nothing, not even a notify.
    if (getActiveSlot() == target)
        return;

    const int leaving = 1 - target;

    {
        // The lock covers only capturing the leaving slot; the incoming tree is copied out and
        // applied after release.
        const juce::SpinLock::ScopedLockType lock (slotLock);
        captureLiveState (slotAt (leaving).storedState);
    }

    // The slot being left must keep the modified flag it had: the parameter callbacks caused by
    // applying the other slot's values would otherwise compare them against its baseline.
    suppressDirtyFor (baselineGuardMs);

    // An empty stored state leaves the live values as they are, so the target takes over the
    // leaving slot's settings.
    if (const auto incoming = copyStoredState (target); ! incoming.isEmpty())
        applyStateToLive (incoming);

    // The active index changes only after the incoming values are live; a baseline taken next
    // leaves the slot unmodified.
    stateA = (target == 0);
    ensureBaseline (target);
    recomputeModified (target);

    endDirtySuppression();
    notify();
}

//==============================================================================
void SettingsSlots::ensureBaseline (int slot)
{
    slot = index (slot);

    // An existing baseline is never replaced here.
    if (hasBaseline (slot))
        return;

    // The active slot's baseline comes from the live values; an inactive one comes from its stored
    // tree, falling back to live values when that tree is unreadable.
    if (slot == getActiveSlot() || ! captureBaselineFromSlot (slot))
        captureBaselineFromLive (slot);
}

void SettingsSlots::takeBaselineFrom (int slot, const std::function<float (int)>& normalisedValueOf)
{
    auto& s = slotAt (slot);
    suppressDirtyFor (baselineGuardMs);

    for (int i = 0; i < TrackedParameters::count; ++i)
        s.baseline[(size_t) i] = tracked[(size_t) i] != nullptr ? clampUnit (normalisedValueOf (i)) : 0.0f;

    s.hasBaseline = true;
    s.modified = false;
    endDirtySuppression();
}

void SettingsSlots::captureBaselineFromLive (int slot)
{
    takeBaselineFrom (slot, [this] (int i) { return tracked[(size_t) i]->getValue(); });
}

bool SettingsSlots::captureBaselineFromSlot (int slot)
{
    // Returns false for an unreadable stored state so ensureBaseline can fall back to live values.
    const auto xml = SafeXml::fromBinary (copyStoredState (slot));
    if (xml == nullptr)
        return false;

    takeBaselineFrom (slot, [this, &xml] (int i)
    {
        auto* parameter = tracked[(size_t) i];
        // Stored values are in real units, read leniently and converted to 0..1; a parameter
        // missing from the stored tree takes its default.
        if (auto* element = findParamElement (*xml, TrackedParameters::ids[i]))
            return parameter->convertTo0to1 (parseLenientNumber (element->getStringAttribute ("value")));

        return parameter->getDefaultValue();
    });
    return true;
}

void SettingsSlots::recomputeModified (int slot) noexcept
{
    auto& s = slotAt (slot);

    // A slot without a baseline is never reported as modified.
    if (! s.hasBaseline.load())
    {
        s.modified = false;
        return;
    }

    bool differs = false;

    for (int i = 0; i < TrackedParameters::count && ! differs; ++i)
    {
        auto* parameter = tracked[(size_t) i];
        if (parameter == nullptr)
            continue;

        const auto& id = parameter->paramID;
        // Both sides are snapped and rendered as display text before comparing, so invisible
        // differences don't count: Attack snaps to 0.1 steps, so 10.04 and 10.01 both become
        // "10.0" and compare equal. The loop stops at the first difference.
        const auto live = compareSnap (id, *parameter, parameter->getValue());
        const auto base = compareSnap (id, *parameter, s.baseline[(size_t) i].load());

        differs = compareText (id, parameter->convertFrom0to1 (live)) != compareText (id, parameter->convertFrom0to1 (base));
    }

    // exchange stores the new flag and returns the old one, so notify fires only when the flag
    // actually changes.
    if (s.modified.exchange (differs) != differs)
        notify();
}

void SettingsSlots::parameterChanged (const juce::String& parameterID) noexcept
{
    // Inside the suppression window every callback is dropped; whoever opened it recomputes
    // afterwards.
    if (juce::Time::getMillisecondCounter() < suppressDirtyUntil.load())
        return;

    for (auto* id : TrackedParameters::ids)
    {
        if (parameterID == id)
        {
            // Only the active slot is compared, since only its values are live; untracked
            // parameters never reach this.
            recomputeModified (getActiveSlot());
            return;
        }
    }
}

//==============================================================================
juce::String SettingsSlots::getPresetKey (int slot) const
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    return slotAt (slot).presetKey;
}

void SettingsSlots::setPresetKey (int slot, const juce::String& key)
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    slotAt (slot).presetKey = key;
}

juce::MemoryBlock SettingsSlots::copyStoredState (int slot) const
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    return slotAt (slot).storedState;
}

void SettingsSlots::setStoredState (int slot, const juce::MemoryBlock& blob)
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    slotAt (slot).storedState = blob;
}

void SettingsSlots::fillEmptySlotFromOther()
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    auto& a = slots[0].storedState;
    auto& b = slots[1].storedState;

    // With both empty nothing changes; after the first copy the second test fails, so at most one
    // copy is made.
    if (a.isEmpty() && ! b.isEmpty())
        a = b;
    if (b.isEmpty() && ! a.isEmpty())
        b = a;
}

void SettingsSlots::captureLiveIntoActiveSlot()
{
    const juce::SpinLock::ScopedLockType lock (slotLock);
    // The live tree is captured while the slot lock is held, matching the slot-lock-first nesting.
    captureLiveState (slotAt (getActiveSlot()).storedState);
}

void SettingsSlots::suppressDirtyFor (juce::uint32 milliseconds) noexcept
{
    const auto until = juce::Time::getMillisecondCounter() + milliseconds;
    auto current = suppressDirtyUntil.load();

    // compare_exchange_weak reloads current on failure, so the loop retries until the stored
    // deadline is at least until; a later deadline is kept, e.g. a window ending at now + 300
    // survives a request for 200.
    while (current < until && ! suppressDirtyUntil.compare_exchange_weak (current, until))
    {
    }
}
