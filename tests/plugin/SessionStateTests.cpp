/*
 * Checks how the processor saves and restores its session: a BrisaState XML envelope with two slot
 * payloads and a UI-state child. Blocks come from getStateInformation and are fed to
 * setStateInformation, sometimes after being decoded to XML and edited to remove, corrupt or
 * replace parts. The tests cover the envelope layout, full round trips, per-slot field separation,
 * older and partial forms, rebuilt baselines, and damaged input that must leave the saved state
 * byte-identical. The fixture keeps a source processor and a reference to its slot manager.
 */
#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "support/ProcessorHelpers.h"

#include <random>

using namespace testing_helpers;

namespace
{
// Wraps getStateInformation so a block can be compared whole, byte for byte.
juce::MemoryBlock saveState (BrisaAudioProcessor& p)
{
    juce::MemoryBlock block;
    p.getStateInformation (block);
    return block;
}

void restoreState (BrisaAudioProcessor& p, const juce::MemoryBlock& block)
{
    p.setStateInformation (block.getData(), (int) block.getSize());
}

// getXmlFromBinary returns null for a block it cannot read. The envelope test asserts non-null
// before using the result.
std::unique_ptr<juce::XmlElement> decode (const juce::MemoryBlock& block)
{
    return juce::AudioProcessor::getXmlFromBinary (block.getData(), (int) block.getSize());
}

// Re-encodes an edited document into the binary form setStateInformation reads, so the tests can
// feed it modified envelopes.
juce::MemoryBlock encode (const juce::XmlElement& xml)
{
    juce::MemoryBlock block;
    juce::AudioProcessor::copyXmlToBinary (xml, block);
    return block;
}

// Records the host-visible gestures and changes of one parameter.
struct HostRecorder : juce::AudioProcessorListener
{
    // Only events for this parameter index are recorded; index 0 is the one the round-trip test
    // observes.
    int targetIndex = 0;
    juce::StringArray events;

    void audioProcessorParameterChanged (juce::AudioProcessor*, int index, float value) override
    {
        if (index == targetIndex)
            events.add ("value " + juce::String (value));
    }
    void audioProcessorParameterChangeGestureBegin (juce::AudioProcessor*, int index) override
    {
        if (index == targetIndex)
            events.add ("begin");
    }
    void audioProcessorParameterChangeGestureEnd (juce::AudioProcessor*, int index) override
    {
        if (index == targetIndex)
            events.add ("end");
    }
    // Required override with nothing to record.
    void audioProcessorChanged (juce::AudioProcessor*, const ChangeDetails&) override {}
};

class SessionStateTest : public ::testing::Test
{
protected:
    BrisaAudioProcessor source;
    // Binds to source's slots. It is declared after source, so source is constructed first and the
    // reference is valid.
    SettingsSlots& slots = source.getSlots();

    void set (const char* id, float value) { setNatural (source, id, value); }
};
} // namespace

TEST_F (SessionStateTest, DocumentHasTheEnvelopeAttributesInOrder)
{
    auto xml = decode (saveState (source));
    ASSERT_NE (xml, nullptr);
    EXPECT_EQ (xml->getTagName(), "BrisaState");

    const char* names[] = { "isStateA", "globalBypassOn", "presetAPath", "presetBPath", "presetA", "presetB",
                            "infoPanelVisible", "uiShortcutsEnabled", "pluginVersion" };
    // The count is checked first, so the loop below reads attribute names only at indices that
    // exist.
    ASSERT_EQ (xml->getNumAttributes(), 9);
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ (xml->getAttributeName (i), names[i]);
    EXPECT_EQ (xml->getStringAttribute ("pluginVersion"), BRISA_VERSION_STRING);
    // A fresh instance saves with slot A active.
    EXPECT_EQ (xml->getStringAttribute ("isStateA"), "1");

    ASSERT_EQ (xml->getNumChildElements(), 3);
    EXPECT_EQ (xml->getChildElement (0)->getTagName(), "STATE_A");
    EXPECT_EQ (xml->getChildElement (1)->getTagName(), "STATE_B");
    auto* ui = xml->getChildElement (2);
    EXPECT_EQ (ui->getTagName(), "UISTATE");

    const char* uiNames[] = { "dirtyA", "dirtyB", "hasBaselineA", "hasBaselineB", "baselineA", "baselineB" };
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ (ui->getAttributeName (i), uiNames[i]);

    const auto baseline = juce::StringArray::fromTokens (ui->getStringAttribute ("baselineA"), ",", {});
    // Each baseline list has 17 entries. Entry 4 must have exactly 9 digits after the decimal
    // point, which sets the precision baselines are written with.
    ASSERT_EQ (baseline.size(), 17);
    EXPECT_EQ (baseline[4].fromFirstOccurrenceOf (".", false, false).length(), 9);
}

TEST_F (SessionStateTest, RoundTripIntoAFreshInstanceReproducesEverything)
{
    set ("threshold", -31.5f);
    set ("EvenSaturation", 42.0f);
    slots.setPresetKey (0, "User/Vocals");
    slots.switchToB();
    set ("ratio", 7.0f);
    set ("Mix", 0.4f);
    slots.setPresetKey (1, "Factory/Kick Snappy");
    set ("Bypass", 1.0f);
    source.setInfoPanelVisible (true);
    source.setShortcutsEnabled (false);

    const auto block = saveState (source);

    BrisaAudioProcessor restored;
    HostRecorder recorder;
    restored.addListener (&recorder);
    restoreState (restored, block);
    restored.removeListener (&recorder);

    auto& r = restored.getSlots();
    EXPECT_FALSE (r.isStateA());
    EXPECT_FLOAT_EQ (natural (restored, "ratio"), 7.0f);
    EXPECT_FLOAT_EQ (natural (restored, "Mix"), 0.4f);
    // Threshold was changed only in slot A. With B live, it reads the default -10.
    EXPECT_FLOAT_EQ (natural (restored, "threshold"), -10.0f);
    EXPECT_FLOAT_EQ (natural (restored, "Bypass"), 1.0f);
    // Restoring reports the watched parameter to the host as one gesture: a begin, a single change
    // to 1, and an end.
    EXPECT_EQ (recorder.events.joinIntoString (","), "begin,value 1,end");

    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ (r.getPresetKey (s), slots.getPresetKey (s));
        EXPECT_EQ (r.isModified (s), slots.isModified (s));
        EXPECT_EQ (r.hasBaseline (s), slots.hasBaseline (s));
        const auto a = r.getSlotBaseline (s), b = slots.getSlotBaseline (s);
        for (size_t i = 0; i < a.size(); ++i)
            EXPECT_NEAR (a[i], b[i], 1e-9f);
    }
    EXPECT_TRUE (r.isModified (0));
    EXPECT_TRUE (r.isModified (1));
    EXPECT_TRUE (restored.isInfoPanelVisible());
    EXPECT_FALSE (restored.areShortcutsEnabled());

    r.switchToA();
    EXPECT_FLOAT_EQ (natural (restored, "threshold"), -31.5f);
    EXPECT_FLOAT_EQ (natural (restored, "EvenSaturation"), 42.0f);
    // Bypass belongs to the session rather than to a slot, so it reads 1 after switching slots
    // too.
    EXPECT_FLOAT_EQ (natural (restored, "Bypass"), 1.0f);

    // Saving the restored instance gives the same document.
    slots.switchToA();
    EXPECT_EQ (decode (saveState (restored))->toString(), decode (saveState (source))->toString());
}

// The two slots made different in every field a session keeps, so that a field written from, or
// read into, the other slot shows: one slot clean and the other modified, either slot active,
// each with its own preset key, values and baseline.
TEST_F (SessionStateTest, EachSlotComesBackWithItsOwnFieldsWhenTheSlotsDiffer)
{
    struct SlotSetting { const char* key; float threshold; float attack; bool modified; };
    struct Case { SlotSetting a, b; int active; };
    const Case cases[] {
        { { "Factory/Kick Snappy", -20.0f, 3.0f, false }, { "User/Vocals Lead", -40.0f, 12.0f, true }, 0 },
        { { "Factory/Kick Snappy", -20.0f, 3.0f, true }, { "User/Vocals Lead", -40.0f, 12.0f, false }, 0 },
        { { "Factory/Kick Snappy", -20.0f, 3.0f, false }, { "User/Vocals Lead", -40.0f, 12.0f, true }, 1 },
        { { "User/Bass/Round", -8.0f, 0.5f, true }, { "Factory/Default", -33.0f, 25.0f, false }, 1 },
    };

    for (const auto& c : cases)
    {
        const auto label = juce::String (c.a.modified ? "A modified" : "A clean") + (c.b.modified ? ", B modified" : ", B clean")
                           + ", " + (c.active == 0 ? "A" : "B") + " active";
        SCOPED_TRACE (label.toStdString());

        BrisaAudioProcessor original;
        auto& originalSlots = original.getSlots();
        for (int slot = 0; slot < 2; ++slot)
        {
            const auto& setting = slot == 0 ? c.a : c.b;
            slot == 0 ? originalSlots.switchToA() : originalSlots.switchToB();
            // Called after each switch, before setting values, so that the edits and the
            // recomputeModified call below are tracked for this slot.
            originalSlots.endDirtySuppression();
            setNatural (original, "threshold", setting.threshold);
            setNatural (original, "Attack", setting.attack);
            originalSlots.setPresetKey (slot, setting.key);
            // Taking the baseline from the live values and recomputing makes the slot clean. A Mix
            // change afterwards is the only thing that marks it modified.
            originalSlots.captureBaselineFromLive (slot);
            originalSlots.recomputeModified (slot);
            if (setting.modified)
                setNatural (original, "Mix", 0.25f + 0.5f * (float) slot);
        }
        c.active == 0 ? originalSlots.switchToA() : originalSlots.switchToB();
        ASSERT_EQ (originalSlots.isModified (0), c.a.modified);
        ASSERT_EQ (originalSlots.isModified (1), c.b.modified);

        BrisaAudioProcessor restored;
        restoreState (restored, saveState (original));
        auto& r = restored.getSlots();
        EXPECT_EQ (r.getActiveSlot(), c.active);

        for (int slot = 0; slot < 2; ++slot)
        {
            const auto& setting = slot == 0 ? c.a : c.b;
            SCOPED_TRACE (slot == 0 ? "slot A" : "slot B");
            EXPECT_EQ (r.getPresetKey (slot), setting.key);
            EXPECT_EQ (r.isModified (slot), setting.modified);
            EXPECT_TRUE (r.hasBaseline (slot));
            const auto restoredBaseline = r.getSlotBaseline (slot), originalBaseline = originalSlots.getSlotBaseline (slot);
            for (size_t i = 0; i < restoredBaseline.size(); ++i)
                EXPECT_NEAR (restoredBaseline[i], originalBaseline[i], 1e-6f) << "baseline entry " << i;

            slot == 0 ? r.switchToA() : r.switchToB();
            EXPECT_FLOAT_EQ (natural (restored, "threshold"), setting.threshold);
            EXPECT_FLOAT_EQ (natural (restored, "Attack"), setting.attack);
            // An unmodified slot keeps the default Mix of 1.
            EXPECT_FLOAT_EQ (natural (restored, "Mix"), setting.modified ? 0.25f + 0.5f * (float) slot : 1.0f);
        }
    }
}

TEST_F (SessionStateTest, WithoutUiStateBothSlotsAreCleanAndBaselinedFromValues)
{
    set ("threshold", -25.0f);
    auto xml = decode (saveState (source));
    // Without UISTATE there are no dirty flags or baselines, so both slots must be baselined again
    // from their stored values.
    xml->removeChildElement (xml->getChildByName ("UISTATE"), true);

    BrisaAudioProcessor restored;
    restoreState (restored, encode (*xml));
    auto& r = restored.getSlots();
    EXPECT_FLOAT_EQ (natural (restored, "threshold"), -25.0f);
    EXPECT_FALSE (r.isModified (0));
    EXPECT_FALSE (r.isModified (1));
    // Slot A's baseline entry 4 equals the live normalised threshold. Slot B's equals -10, the
    // default, converted to 0..1.
    EXPECT_FLOAT_EQ (r.getSlotBaseline (0)[4], param (restored, "threshold").getValue());
    EXPECT_FLOAT_EQ (r.getSlotBaseline (1)[4], param (restored, "threshold").convertTo0to1 (-10.0f));
}

TEST_F (SessionStateTest, IsStateAZeroPutsSlotBLive)
{
    slots.switchToB();
    set ("threshold", -44.0f);
    slots.switchToA();
    auto xml = decode (saveState (source));
    // Only the attribute is edited; the slot payloads stay the same, so B's -44 must become the
    // live value.
    xml->setAttribute ("isStateA", "0");

    BrisaAudioProcessor restored;
    restoreState (restored, encode (*xml));
    EXPECT_FALSE (restored.getSlots().isStateA());
    EXPECT_FLOAT_EQ (natural (restored, "threshold"), -44.0f);
}

TEST_F (SessionStateTest, BaselineListsOfTheWrongLengthAreRetaken)
{
    auto xml = decode (saveState (source));
    auto* ui = xml->getChildByName ("UISTATE");
    auto pieces = juce::StringArray::fromTokens (ui->getStringAttribute ("baselineA"), ",", {});
    // Drops entry 16, leaving 16 of the 17 entries.
    pieces.remove (16);
    ui->setAttribute ("baselineA", "0.9," + pieces.joinIntoString (",").fromFirstOccurrenceOf (",", false, false));
    // The slot is marked dirty so that a restored clean state shows the flag was recomputed
    // against a fresh baseline.
    ui->setAttribute ("dirtyA", "1");

    // Each list is the wrong length: 16 entries, 3 entries (one empty), or none. Each must be
    // replaced by a baseline taken from the live values, with entry 0 matching inputGain.
    for (auto list : { pieces.joinIntoString (","), juce::String ("0.5,,0.5"), juce::String() })
    {
        ui->setAttribute ("baselineA", list);
        BrisaAudioProcessor restored;
        restoreState (restored, encode (*xml));
        auto& r = restored.getSlots();
        EXPECT_TRUE (r.hasBaseline (0)) << "a fresh baseline was taken";
        EXPECT_FALSE (r.isModified (0));
        EXPECT_FLOAT_EQ (r.getSlotBaseline (0)[0], param (restored, "inputGain").getValue());
    }

    // Sixteen commas give 17 empty fields, which parse, with empty entries read as 0. Seventeen
    // commas give 18 fields, which are rejected.
    EXPECT_EQ (SessionState::parseBaseline (",,,,,,,,,,,,,,,,")->at (3), 0.0f);
    EXPECT_FALSE (SessionState::parseBaseline (",,,,,,,,,,,,,,,,,").has_value());
}

TEST_F (SessionStateTest, BareParameterTreeIsTheOlderSessionForm)
{
    source.setInfoPanelVisible (true);
    source.setShortcutsEnabled (false);
    set ("Bypass", 1.0f);
    slots.setPresetKey (1, "User/Old");
    slots.switchToB();

    BrisaAudioProcessor older;
    setNatural (older, "threshold", -33.0f);
    setNatural (older, "Bypass", 0.0f);
    auto tree = older.getValueTreeState().copyState();
    // An older tree carries the active-slot flag inside the parameter tree itself. It is set to
    // false here so the test can show that restoring ignores it and activates A.
    tree.setProperty ("isStateA", false, nullptr);
    auto xml = tree.createXml();
    // The tag is lowercased, yet the block is still taken as a parameter tree; the live state
    // afterwards is typed PARAMETERS_V2.
    xml->setTagName ("parameters_v2");

    restoreState (source, encode (*xml));
    EXPECT_TRUE (slots.isStateA());
    EXPECT_FLOAT_EQ (natural (source, "threshold"), -33.0f);
    // Both Bypass and the UI flags keep the values set on source before the restore, because the
    // bare tree form does not carry them.
    EXPECT_FLOAT_EQ (natural (source, "Bypass"), 1.0f) << "Bypass is not taken from a slot tree";
    EXPECT_EQ (slots.getPresetKey (0), "Factory/Default");
    EXPECT_EQ (slots.getPresetKey (1), "Factory/Default");
    // The one tree fills both slots, so the stored slot states are equal and the preset keys reset
    // to Factory/Default.
    EXPECT_EQ (slots.copyStoredState (0), slots.copyStoredState (1));
    EXPECT_FALSE (slots.isModified (0));
    EXPECT_TRUE (source.isInfoPanelVisible());
    EXPECT_FALSE (source.areShortcutsEnabled());
    EXPECT_EQ (source.getValueTreeState().state.getType().toString(), "PARAMETERS_V2");
}

TEST_F (SessionStateTest, OneReadableSlotFillsTheOther)
{
    set ("threshold", -17.0f);
    auto xml = decode (saveState (source));
    xml->getChildByName ("STATE_B")->deleteAllTextElements();
    // STATE_B gets text that cannot be decoded, so slot B is filled from slot A, including A's
    // threshold of -17.
    xml->getChildByName ("STATE_B")->addTextElement ("12.%%%%");

    BrisaAudioProcessor restored;
    restoreState (restored, encode (*xml));
    EXPECT_EQ (restored.getSlots().copyStoredState (1), restored.getSlots().copyStoredState (0));
    restored.getSlots().switchToB();
    EXPECT_FLOAT_EQ (natural (restored, "threshold"), -17.0f);
}

TEST_F (SessionStateTest, DamagedBlocksChangeNothing)
{
    set ("threshold", -13.0f);
    slots.setPresetKey (0, "User/Keep");
    const auto before = saveState (source);
    const auto valid = before;

    // A fixed seed makes the random blocks the same on every run.
    std::mt19937 random (1234);
    std::vector<juce::MemoryBlock> damaged;
    damaged.emplace_back();                                      // empty
    // The cuts at 7 and 8 bytes fall around the 8-byte header that copyXmlToBinary writes. The
    // others cut the document in the middle and just before its end.
    for (size_t cut : { (size_t) 1, (size_t) 7, (size_t) 8, valid.getSize() / 2, valid.getSize() - 2 })
        damaged.emplace_back (valid.getData(), cut);            // truncated
    for (int i = 0; i < 20; ++i)
    {
        // Random lengths from 0 to 4095 bytes.
        juce::MemoryBlock noise ((size_t) (random() % 4096));
        for (size_t b = 0; b < noise.getSize(); ++b)
            noise[b] = (char) random();
        damaged.push_back (noise);                               // random bytes
    }

    for (const auto& block : damaged)
    {
        restoreState (source, block);
        // Every rejected block must leave the saved state byte-identical to the one taken before.
        EXPECT_EQ (saveState (source), before);
    }

    // A null pointer with a positive size, and valid data with a negative size, must both be
    // ignored.
    source.setStateInformation (nullptr, 100);
    source.setStateInformation (valid.getData(), -5);
    EXPECT_EQ (saveState (source), before);
}

TEST_F (SessionStateTest, HostileSlotTextsAreRejectedWithoutHugeAllocations)
{
    // Slot texts use the size-prefixed base64 form of MemoryBlock. Negative, oversized or
    // mismatched sizes, a missing dot, an empty string, or a sign on the size must each decode to
    // an empty block.
    for (auto text : { "-1.AAAA", "99999999999999.AAAA", "4000000000.", "9.AAAA", "abc", "", "+4.AAAAAAAA" })
        EXPECT_TRUE (SessionState::decodeSlotText (text).isEmpty()) << text;

    juce::MemoryBlock original ("hello", 5);
    // A well-formed text decodes back to the exact bytes, but a zero size with no data still
    // yields an empty block.
    EXPECT_EQ (SessionState::decodeSlotText (original.toBase64Encoding()), original);
    EXPECT_TRUE (SessionState::decodeSlotText ("0.").isEmpty());

    // A session whose slot texts are hostile keeps the live values.
    set ("threshold", -9.0f);
    auto xml = decode (saveState (source));
    for (auto* tag : { "STATE_A", "STATE_B" })
    {
        xml->getChildByName (tag)->deleteAllTextElements();
        xml->getChildByName (tag)->addTextElement ("99999999999999.AAAA");
    }
    // Both slot texts are rejected here, so the live threshold of -9 is kept.
    restoreState (source, encode (*xml));
    EXPECT_FLOAT_EQ (natural (source, "threshold"), -9.0f);
}

TEST_F (SessionStateTest, ForeignTreeInsideASlotIsDropped)
{
    auto xml = decode (saveState (source));
    juce::MemoryBlock foreign;
    // The payload is readable binary XML, but its root is not a parameter tree.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("NOT_PARAMETERS"), foreign);
    xml->getChildByName ("STATE_A")->deleteAllTextElements();
    xml->getChildByName ("STATE_A")->addTextElement (foreign.toBase64Encoding());

    BrisaAudioProcessor restored;
    restoreState (restored, encode (*xml));
    EXPECT_EQ (restored.getValueTreeState().state.getType().toString(), "PARAMETERS_V2");
    // The rejected slot A is filled from slot B, and the live tree keeps its PARAMETERS_V2 type.
    EXPECT_EQ (restored.getSlots().copyStoredState (0), restored.getSlots().copyStoredState (1));
}
