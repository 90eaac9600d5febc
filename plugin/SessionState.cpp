/*
 * Writes and reads the host session block for the two settings slots. save first folds the live
 * values into the active slot, then writes root attributes, one base-64 child per slot and a
 * UISTATE child with modified flags and baselines, all wrapped by copyXmlToBinary. restore accepts
 * either that session document or a bare parameter tree, matched by tag in any letter case. Each
 * restore path rewrites the slots, applies the active slot to the live parameters while
 * modified-flag updates are held off, settles baselines and modified flags, and calls the notify
 * callback last.
 */
#include "plugin/SessionState.h"

#include "parameters/ParameterIDs.h"
#include "parameters/ParameterLayout.h"
#include "parameters/ParameterText.h"
#include "parameters/SafeXml.h"
#include "plugin/SlotTree.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace
{
// How long, in milliseconds, parameter callbacks caused by applying restored values are kept from
// updating modified flags; both restore paths also end the guard themselves once they are done.
constexpr juce::uint32 restoreGuardMs = 300;
const char* const stateTag = "BrisaState";
const char* const slotTags[2] = { "STATE_A", "STATE_B" };
const char* const pluginVersion = BRISA_VERSION_STRING; // the project version of this build

// Integer attributes are read like the C library's decimal conversion: leading blanks and a
// sign are allowed, reading stops at the first non-digit, and no digits at all gives 0.
long readDecimal (const juce::XmlElement& element, const char* attribute)
{
    const auto text = element.getStringAttribute (attribute);
    // errno is cleared first so a leftover ERANGE from an earlier call cannot be read as an
    // overflow of this text.
    errno = 0;
    const long value = std::strtol (text.toRawUTF8(), nullptr, 10);
    // Overflowing text saturates to LONG_MAX or LONG_MIN by its sign; every caller here only tests
    // the result against zero.
    return errno == ERANGE ? (value < 0 ? LONG_MIN : LONG_MAX) : value;
}

// Boolean attributes are written as "1" or "0", which readDecimal reads back as 1 and 0.
const char* flag (bool on)
{
    return on ? "1" : "0";
}
} // namespace

SessionState::SessionState (SettingsSlots& s, juce::AudioProcessorValueTreeState& p, EditorFlags& f,
                            std::function<void()> notifyStateChanged)
    : slots (s), parameters (p), flags (f), notify (std::move (notifyStateChanged))
{
}

//==============================================================================
juce::String SessionState::formatBaseline (const SettingsSlots::Baseline& values)
{
    // Each value goes through double with nine decimal places and the list keeps tracked-parameter
    // order, which parseBaseline relies on when it reads entry i back into slot i.
    juce::StringArray texts;
    for (auto v : values)
        texts.add (juce::String ((double) v, 9));
    return texts.joinIntoString (",");
}

std::optional<SettingsSlots::Baseline> SessionState::parseBaseline (const juce::String& text)
{
    // Every comma separates two pieces, empty ones included.
    juce::StringArray pieces;
    // Splitting stops once there is one piece more than TrackedParameters::count, so an oversized
    // text costs at most count + 1 substrings before it is rejected.
    for (int start = 0;;)
    {
        const auto comma = text.indexOfChar (start, ',');
        pieces.add (text.substring (start, comma < 0 ? text.length() : comma));
        if (comma < 0 || pieces.size() > TrackedParameters::count)
            break;
        start = comma + 1;
    }

    // Exactly count pieces means exactly count − 1 commas; one comma more or fewer returns nullopt
    // and the caller treats the slot as having no baseline.
    if (pieces.size() != TrackedParameters::count)
        return std::nullopt;

    SettingsSlots::Baseline values {};
    for (int i = 0; i < TrackedParameters::count; ++i)
        values[(size_t) i] = juce::jlimit (0.0f, 1.0f, parseLenientNumber (pieces[i]));

    return values;
}

juce::MemoryBlock SessionState::decodeSlotText (const juce::String& text)
{
    juce::MemoryBlock decoded;
    // The text must hold a dot between the declared byte count and the base-64 characters; without
    // one an empty block is returned.
    const auto dot = text.indexOfChar ('.');
    if (dot < 0)
        return decoded;

    // The size before the dot is trusted by JUCE's decoder; a damaged or hostile session could
    // declare gigabytes (or a negative size). Accept only what the encoded characters can hold.
    const auto declared = text.substring (0, dot).trim();
    const auto payloadChars = (juce::int64) (text.length() - dot - 1);
    // Each base-64 character carries six bits, so n characters hold at most (6n + 7) / 8 bytes;
    // for 8 characters that is (48 + 7) / 8 = 6. An empty count, a non-digit, more than 12 digits
    // or a larger declared size gives an empty block.
    if (declared.isEmpty() || ! declared.containsOnly ("0123456789") || declared.length() > 12
        || declared.getLargeIntValue() > (payloadChars * 6 + 7) / 8)
        return decoded;

    // A failed decode is reset to empty, which normaliseSlotState then treats as an unreadable
    // slot.
    if (! decoded.fromBase64Encoding (text))
        decoded.reset();

    return decoded;
}

//==============================================================================
void SessionState::save (juce::MemoryBlock& destination)
{
    juce::XmlElement root (stateTag);

    // Bypass is written once as a session value from the live parameter; if the parameter is not
    // found it is saved as off.
    const auto* bypass = parameters.getParameter (ParamIDs::bypass);
    const auto keyA = slots.getPresetKey (0);
    const auto keyB = slots.getPresetKey (1);

    root.setAttribute ("isStateA", flag (slots.isStateA()));
    root.setAttribute ("globalBypassOn", flag (bypass != nullptr && bypass->getValue() > 0.5f));
    // Each preset key is written under two attribute names; restoreSession takes the first of the
    // pair that exists.
    root.setAttribute ("presetAPath", keyA);
    root.setAttribute ("presetBPath", keyB);
    root.setAttribute ("presetA", keyA);
    root.setAttribute ("presetB", keyB);
    root.setAttribute ("infoPanelVisible", flag (flags.infoPanelVisible.load()));
    root.setAttribute ("uiShortcutsEnabled", flag (flags.shortcutsEnabled.load()));
    root.setAttribute ("pluginVersion", pluginVersion);

    // This must come before the slot children are written, or the active slot would be saved with
    // the values it held when last left rather than the live ones.
    slots.captureLiveIntoActiveSlot();

    for (int slot = 0; slot < 2; ++slot)
        root.createNewChildElement (slotTags[slot])->addTextElement (slots.copyStoredState (slot).toBase64Encoding());

    auto* ui = root.createNewChildElement ("UISTATE");
    ui->setAttribute ("dirtyA", flag (slots.isModified (0)));
    ui->setAttribute ("dirtyB", flag (slots.isModified (1)));
    ui->setAttribute ("hasBaselineA", flag (slots.hasBaseline (0)));
    ui->setAttribute ("hasBaselineB", flag (slots.hasBaseline (1)));
    ui->setAttribute ("baselineA", formatBaseline (slots.getSlotBaseline (0)));
    ui->setAttribute ("baselineB", formatBaseline (slots.getSlotBaseline (1)));

    juce::AudioProcessor::copyXmlToBinary (root, destination);
}

void SessionState::restore (const void* data, int sizeInBytes)
{
    // A null or empty block leaves every slot and flag as it is.
    if (data == nullptr || sizeInBytes <= 0)
        return;

    const auto xml = SafeXml::fromBinary (data, sizeInBytes);
    if (xml == nullptr)
        return;

    // A root tag matching neither form is ignored and the current state stays unchanged.
    if (xml->getTagName().equalsIgnoreCase (stateTag))
        restoreSession (*xml);
    else if (xml->getTagName().equalsIgnoreCase (parameterTreeType().toString()))
        restoreBareParameterTree (*xml);
}

juce::MemoryBlock SessionState::normaliseSlotState (const juce::MemoryBlock& decoded) const
{
    // Only a readable parameter tree survives; anything else becomes an empty block that
    // fillEmptySlotFromOther may replace. The kept tree is stripped and re-encoded into the same
    // form SettingsSlots stores.
    if (decoded.isEmpty())
        return {};

    const auto xml = SafeXml::fromBinary (decoded);
    if (xml == nullptr)
        return {};

    auto tree = juce::ValueTree::fromXml (*xml);
    if (! tree.hasType (parameterTreeType()))
        return {};

    stripSlotTree (tree);
    juce::MemoryBlock normalised;
    if (auto stripped = tree.createXml())
        juce::AudioProcessor::copyXmlToBinary (*stripped, normalised);
    return normalised;
}

void SessionState::restoreSession (const juce::XmlElement& root)
{
    // Bypass is read now but set only after the active slot is applied, because applying a tree
    // carries over the current live Bypass.
    const bool bypassOn = readDecimal (root, "globalBypassOn") != 0;

    for (int slot = 0; slot < 2; ++slot)
        if (auto* element = root.getChildByName (slotTags[slot]))
            slots.setStoredState (slot, normaliseSlotState (decodeSlotText (element->getAllSubText())));

    // If only one slot decoded, the other takes a copy of it so both sides hold settings.
    slots.fillEmptySlotFromOther();

    // For each slot the first present attribute of its pair wins; a slot with neither keeps its
    // current key.
    const char* keyAttributes[2][2] = { { "presetAPath", "presetA" }, { "presetBPath", "presetB" } };
    for (int slot = 0; slot < 2; ++slot)
        for (auto* attribute : keyAttributes[slot])
            if (root.hasAttribute (attribute))
            {
                slots.setPresetKey (slot, root.getStringAttribute (attribute));
                break;
            }

    // A missing infoPanelVisible keeps the current flag, while a missing uiShortcutsEnabled turns
    // shortcuts on; a missing isStateA below makes A active.
    if (root.hasAttribute ("infoPanelVisible"))
        flags.infoPanelVisible = readDecimal (root, "infoPanelVisible") != 0;
    flags.shortcutsEnabled = root.hasAttribute ("uiShortcutsEnabled") ? readDecimal (root, "uiShortcutsEnabled") != 0 : true;

    slots.setStateA (root.getBoolAttribute ("isStateA", true));

    const auto* ui = root.getChildByName ("UISTATE");
    if (ui != nullptr)
    {
        const char* suffix[2] = { "A", "B" };
        for (int slot = 0; slot < 2; ++slot)
        {
            const juce::String s (suffix[slot]);
            slots.setModified (slot, readDecimal (*ui, ("dirty" + s).toRawUTF8()) != 0);

            // The baseline stays empty when hasBaseline is off or the list fails to parse; the
            // slot is then marked as having none, and ensureBaseline below captures one.
            std::optional<SettingsSlots::Baseline> baseline;
            if (readDecimal (*ui, ("hasBaseline" + s).toRawUTF8()) != 0)
                baseline = parseBaseline (ui->getStringAttribute ("baseline" + s));

            if (baseline)
                slots.setBaseline (slot, *baseline);
            slots.setHasBaseline (slot, baseline.has_value());
        }
    }

    // From here, callbacks raised by applying values must not overwrite the modified flags just
    // restored.
    slots.suppressDirtyFor (restoreGuardMs);

    const int active = slots.getActiveSlot();
    const int inactive = 1 - active;
    slots.applyStateToLive (slots.copyStoredState (active));
    setBypassAsHostGesture (bypassOn);

    // With UISTATE present, saved baselines are kept and only missing ones are captured; without
    // it, the active slot's baseline comes from the live values and the other's from its stored
    // tree.
    if (ui != nullptr)
    {
        slots.ensureBaseline (active);
        slots.ensureBaseline (inactive);
    }
    else
    {
        slots.captureBaselineFromLive (active);
        slots.captureBaselineFromSlot (inactive);
    }

    // Only the active slot is recomputed, since the comparison reads live values; the inactive
    // slot keeps its restored flag unless a baseline capture cleared it.
    slots.recomputeModified (active);
    slots.endDirtySuppression();
    notify();
}

void SessionState::restoreBareParameterTree (const juce::XmlElement& root)
{
    slots.suppressDirtyFor (restoreGuardMs);

    // The tag may differ in letter case; the live tree keeps its own type.
    juce::ValueTree tree (parameterTreeType());
    tree.copyPropertiesAndChildrenFrom (juce::ValueTree::fromXml (root), nullptr);
    slots.applyTreeToLive (tree);

    // A bare tree carries no preset keys, so both slots get the factory default key.
    for (int slot = 0; slot < 2; ++slot)
        slots.setPresetKey (slot, "Factory/Default");

    slots.setStateA (true);
    // Both slots receive the same captured live state, so A and B start identical.
    for (int slot = 0; slot < 2; ++slot)
    {
        juce::MemoryBlock captured;
        slots.captureLiveState (captured);
        slots.setStoredState (slot, captured);
    }

    // Both baselines come from the live values, so neither slot starts out modified.
    slots.captureBaselineFromLive (0);
    slots.captureBaselineFromLive (1);
    slots.recomputeModified (0);
    slots.endDirtySuppression();
    notify();
}

void SessionState::setBypassAsHostGesture (bool on)
{
    if (auto* bypass = parameters.getParameter (ParamIDs::bypass))
    {
        // The change is wrapped in a gesture so the host records it as one edit of Bypass.
        bypass->beginChangeGesture();
        bypass->setValueNotifyingHost (on ? 1.0f : 0.0f);
        bypass->endChangeGesture();
    }
}
