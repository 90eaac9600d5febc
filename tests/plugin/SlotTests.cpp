/*
 * Exercises the two A/B settings slots of the processor: each slot holds a stored parameter blob,
 * a preset key, a baseline of normalised values and a modified flag, while the live parameters
 * belong to whichever slot is active. Edits go through the processor's parameters in natural units
 * via the fixture's set and get, and the tests then read the slot state back. A slot counts as
 * modified when a parameter's displayed text differs from its baseline's text, so changes below
 * display resolution stay clean. Switching saves the active slot's live values and applies the
 * other slot's, while Bypass stays live across switches and out of stored blobs. The last test
 * checks the snapping and text formatting that this comparison uses.
 */
#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "plugin/SlotComparison.h"
#include "support/ProcessorHelpers.h"

using namespace testing_helpers;

namespace
{
class SlotTest : public ::testing::Test
{
protected:
    BrisaAudioProcessor processor;
    // Bound after processor is constructed, since members initialise in declaration order; putting
    // this member first would read slots from a processor that is not yet built.
    SettingsSlots& slots = processor.getSlots();

    // Both helpers work in natural units (dB, ms, ratio steps) and convert through each
    // parameter's range inside the shared test helpers.
    void set (const char* id, float value) { setNatural (processor, id, value); }
    float get (const char* id) { return natural (processor, id); }
};
} // namespace

TEST_F (SlotTest, FreshInstanceHasTwoCleanIdenticalSlots)
{
    // A fresh processor starts on slot A, with both slots holding the same stored blob and
    // baseline under the factory default key.
    EXPECT_TRUE (slots.isStateA());
    for (int s = 0; s < 2; ++s)
    {
        EXPECT_EQ (slots.getPresetKey (s), "Factory/Default");
        EXPECT_FALSE (slots.isModified (s));
        EXPECT_TRUE (slots.hasBaseline (s));
        EXPECT_FALSE (slots.copyStoredState (s).isEmpty());
    }
    EXPECT_EQ (slots.getSlotBaseline (0), slots.getSlotBaseline (1));
    EXPECT_EQ (slots.copyStoredState (0), slots.copyStoredState (1));
}

TEST_F (SlotTest, ModifiedRuleFollowsTheVisibleText)
{
    struct Step { const char* id; float value; bool modified; };
    // The steps run in order, so each starts from the state the previous one left, and each
    // tracked parameter returns to its default text before the next one moves. -10.004 and -10.0
    // both print "-10.00", so only -10.01 sets the flag. Mix is shown as a whole percent, so 0.996
    // rounds to 100 like 1.0, while 0.98 shows 98.
    const Step steps[] = {
        { "threshold", -10.004f, false }, // still reads -10.00
        { "threshold", -10.0f, false },
        { "threshold", -10.01f, true },
        { "threshold", -10.0f, false },
        { "Attack", 25.04f, false },       // under 0.05 ms
        { "Attack", 24.96f, false },
        { "Attack", 25.0f, false },
        { "Attack", 25.1f, true },
        { "Attack", 25.0f, false },
        { "ratio", 4.0f, true },           // "8:1"
        { "ratio", 2.0f, false },          // back to "4:1"
        { "Bypass", 1.0f, false },         // never tracked
        { "kneeType", 0.0f, false },
        { "Release", 100.4f, false },
        { "Release", 101.0f, true },
        { "Release", 100.0f, false },
        { "HPF_SC", 111.0f, true },
        { "HPF_SC", 0.0f, false },
        { "Mix", 0.996f, false },
        { "Mix", 0.98f, true },
        { "Mix", 1.0f, false },
        { "outputGain", -0.001f, false },  // "-0.00" reads as "0.00"
        { "outputGain", 0.0f, false },
    };

    for (const auto& step : steps)
    {
        set (step.id, step.value);
        // The streamed id and value name the failing step, since the loop reports every mismatch
        // instead of stopping.
        EXPECT_EQ (slots.isModified (0), step.modified) << step.id << " = " << step.value;
    }
    // Only the active slot follows live edits, so slot B stays clean throughout.
    EXPECT_FALSE (slots.isModified (1));
}

TEST_F (SlotTest, ChangesDuringTheBaselineGuardAreIgnored)
{
    // Capturing the baseline first makes it equal to the live values, so any flag after the guard
    // comes from the edit alone.
    slots.captureBaselineFromLive (0);
    // While the guard is active, edits change live values without setting the flag; ending it
    // early lets the next edit count without waiting for the given span to run out.
    slots.suppressDirtyFor (10000);
    set ("threshold", -20.0f);
    EXPECT_FALSE (slots.isModified (0));
    slots.endDirtySuppression();
    set ("threshold", -21.0f);
    EXPECT_TRUE (slots.isModified (0));
}

TEST_F (SlotTest, SwitchingRoundTripRestoresValuesAndLeavesBypassAlone)
{
    set ("threshold", -22.5f);
    set ("Attack", 3.3f);
    // Bypass is set here to show that it survives both switches as a live value and is not saved
    // into slot A.
    set ("Bypass", 1.0f);
    EXPECT_TRUE (slots.isModified (0));

    slots.switchToB();
    EXPECT_FALSE (slots.isStateA());
    // Slot B still holds the default blob, so threshold returns to -10 while Bypass keeps the 1.0
    // set under slot A.
    EXPECT_FLOAT_EQ (get ("threshold"), -10.0f);
    EXPECT_FLOAT_EQ (get ("Bypass"), 1.0f);
    EXPECT_FALSE (slots.isModified (1));
    EXPECT_TRUE (slots.isModified (0)) << "the slot being left keeps its flag";

    set ("ratio", 6.0f);
    // Turning Bypass off under B must carry back to A, because no slot stores it.
    set ("Bypass", 0.0f);
    EXPECT_TRUE (slots.isModified (1));

    slots.switchToA();
    EXPECT_TRUE (slots.isStateA());
    EXPECT_FLOAT_EQ (get ("threshold"), -22.5f);
    EXPECT_FLOAT_EQ (get ("Attack"), 3.3f);
    // Slot A never touched ratio, so its stored value is the default 2 ("4:1"), not B's 6.
    EXPECT_FLOAT_EQ (get ("ratio"), 2.0f);
    EXPECT_FLOAT_EQ (get ("Bypass"), 0.0f);
    EXPECT_TRUE (slots.isModified (0));
    // Both flags survive the round trip because each slot's baseline and flag travel with it.
    EXPECT_TRUE (slots.isModified (1));

    slots.switchToB();
    EXPECT_FLOAT_EQ (get ("ratio"), 6.0f);

    // Switching to the slot that is already active does nothing.
    slots.switchToB();
    EXPECT_FLOAT_EQ (get ("ratio"), 6.0f);
}

TEST_F (SlotTest, UneditedRoundTripEndsClean)
{
    // With no edits, the blob saved on each switch matches its baseline text, so both flags stay
    // clear.
    slots.switchToB();
    slots.switchToA();
    EXPECT_FALSE (slots.isModified (0));
    EXPECT_FALSE (slots.isModified (1));
}

TEST_F (SlotTest, CopyFromActiveToInactiveAndBack)
{
    set ("threshold", -30.0f);
    // copySlot carries the preset key, flag and baseline along with the values, as the next three
    // checks show.
    slots.setPresetKey (0, "User/Loud");
    ASSERT_TRUE (slots.copySlot (0, 1));
    EXPECT_EQ (slots.getPresetKey (1), "User/Loud");
    EXPECT_EQ (slots.isModified (1), slots.isModified (0));
    EXPECT_EQ (slots.getSlotBaseline (1), slots.getSlotBaseline (0));

    slots.switchToB();
    EXPECT_FLOAT_EQ (get ("threshold"), -30.0f);

    // Copying onto the active slot applies the values live.
    set ("threshold", -5.0f);
    slots.switchToA();
    // Slot 1's blob holds the -5 saved on the switch back, and slot 0 is active, so the copy lands
    // in the live parameters at once.
    ASSERT_TRUE (slots.copySlot (1, 0));
    EXPECT_FLOAT_EQ (get ("threshold"), -5.0f);
}

TEST_F (SlotTest, CopyOntoItselfAndOutOfRangeIndicesAreHarmless)
{
    set ("threshold", -12.0f);
    const auto stored = slots.copyStoredState (1);
    // Copying a slot onto itself returns true and changes nothing.
    EXPECT_TRUE (slots.copySlot (0, 0));
    EXPECT_TRUE (slots.copySlot (-3, -7)); // both limit to A
    // Neither call reached slot B, whose blob still matches the copy taken before.
    EXPECT_EQ (slots.copyStoredState (1), stored);
    EXPECT_FLOAT_EQ (get ("threshold"), -12.0f);

    EXPECT_TRUE (slots.copySlot (-1, 9)); // A -> B
    slots.switchToB();
    // Indices are clamped, not rejected: -1 becomes 0 and 9 becomes 1, so the copy reached B.
    EXPECT_FLOAT_EQ (get ("threshold"), -12.0f);
}

TEST_F (SlotTest, ResetInactiveSlotLeavesLiveValuesAlone)
{
    set ("threshold", -40.0f);
    // Slot B now carries A's -40 and a user key, so the reset has something to undo.
    slots.copySlot (0, 1);
    slots.setPresetKey (1, "User/X");

    // Resetting the inactive slot only rewrites its stored data and leaves it without a baseline;
    // the live -40 belongs to slot A.
    ASSERT_TRUE (slots.resetSlotToDefault (1));
    EXPECT_FLOAT_EQ (get ("threshold"), -40.0f);
    EXPECT_EQ (slots.getPresetKey (1), "Factory/Default");
    EXPECT_FALSE (slots.hasBaseline (1));
    EXPECT_FALSE (slots.isModified (1));

    // The missing baseline is captured when the slot becomes active, and it matches the default
    // values just applied.
    slots.switchToB();
    EXPECT_FLOAT_EQ (get ("threshold"), -10.0f);
    EXPECT_TRUE (slots.hasBaseline (1));
    EXPECT_FALSE (slots.isModified (1));
}

TEST_F (SlotTest, ResetActiveSlotRestoresDefaultsExceptBypass)
{
    set ("threshold", -40.0f);
    set ("Attack", 1.0f);
    // MOD and HPF_SC are edited to check that switch and filter parameters reset too, and Bypass
    // is set to show that it is kept.
    set ("MOD", 1.0f);
    set ("HPF_SC", 50.0f);
    set ("Bypass", 1.0f);
    slots.setPresetKey (0, "User/Y");

    // Resetting the active slot applies the defaults live, restores the default key and recaptures
    // the baseline, so the slot ends clean.
    ASSERT_TRUE (slots.resetSlotToDefault (0));
    EXPECT_FLOAT_EQ (get ("threshold"), -10.0f);
    EXPECT_FLOAT_EQ (get ("Attack"), 25.0f);
    EXPECT_FLOAT_EQ (get ("MOD"), 0.0f);
    EXPECT_FLOAT_EQ (get ("HPF_SC"), 0.0f);
    EXPECT_FLOAT_EQ (get ("Bypass"), 1.0f);
    EXPECT_EQ (slots.getPresetKey (0), "Factory/Default");
    EXPECT_FALSE (slots.isModified (0));
    EXPECT_TRUE (slots.hasBaseline (0));
}

TEST_F (SlotTest, StoreRefusesForeignOrUnreadableBlobs)
{
    const auto before = slots.copyStoredState (1);

    // Fourteen bytes of plain text, with no binary XML wrapper around them.
    juce::MemoryBlock garbage ("not xml at all", 14);
    // Each refusal returns false and leaves the stored blob as it was, which the last check
    // confirms.
    EXPECT_FALSE (slots.storeSlotState (1, garbage));
    EXPECT_FALSE (slots.storeSlotState (1, {}));

    juce::MemoryBlock foreign;
    // A readable wrapper whose root tag is not the parameter tree's.
    juce::AudioProcessor::copyXmlToBinary (juce::XmlElement ("SOMETHING_ELSE"), foreign);
    EXPECT_FALSE (slots.storeSlotState (1, foreign));
    EXPECT_FALSE (slots.applyStateToLive (foreign));
    // A refused apply must not replace the live tree, whose type stays PARAMETERS_V2.
    EXPECT_EQ (processor.getValueTreeState().state.getType().toString(), "PARAMETERS_V2");

    EXPECT_EQ (slots.copyStoredState (1), before);
}

TEST_F (SlotTest, StoredStatesNeverCarryBypassOrIsStateA)
{
    // Bypass is turned on so that a stored blob carrying it would show an element for it.
    set ("Bypass", 1.0f);
    juce::MemoryBlock blob;
    ASSERT_TRUE (slots.getSlotState (0, blob));
    // getSlotState writes the binary XML form, so the blob is parsed back to inspect its elements.
    auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
    ASSERT_NE (xml, nullptr);
    EXPECT_FALSE (xml->hasAttribute ("isStateA"));
    for (auto* child : xml->getChildIterator())
        EXPECT_NE (child->getStringAttribute ("id"), "Bypass");
    // The 18 children are one fewer than the 19 elements of a saved preset document, the absent
    // one being Bypass, as the loop above checks.
    EXPECT_EQ (xml->getNumChildElements(), 18);
}

TEST_F (SlotTest, BaselineFromSlotUsesDefaultsForMissingParameters)
{
    // A stored state that lacks "threshold" and has an unreadable "Attack" value.
    juce::XmlElement tree ("PARAMETERS_V2");
    auto* ratio = tree.createNewChildElement ("param"); // letter case of the tag is ignored
    ratio->setAttribute ("id", "ratio");
    ratio->setAttribute ("value", "5");
    auto* attack = tree.createNewChildElement ("PARAM");
    attack->setAttribute ("id", "Attack");
    // "fast" holds no number, so it must read as 0 without failing the capture.
    attack->setAttribute ("value", "fast");

    juce::MemoryBlock blob;
    juce::AudioProcessor::copyXmlToBinary (tree, blob);
    slots.setStoredState (1, blob);
    // The capture reads the stored blob, not the live parameters, and fills gaps from parameter
    // defaults.
    ASSERT_TRUE (slots.captureBaselineFromSlot (1));

    const auto baseline = slots.getSlotBaseline (1);
    auto& thresholdParam = param (processor, "threshold");
    // Baseline entries are normalised values in a fixed order: here index 4 is threshold, 5 is
    // ratio and 2 is Attack. The stored ratio 5 is converted through its range before comparing.
    EXPECT_FLOAT_EQ (baseline[4], thresholdParam.getDefaultValue());         // missing: default
    EXPECT_FLOAT_EQ (baseline[5], param (processor, "ratio").convertTo0to1 (5.0f));
    EXPECT_FLOAT_EQ (baseline[2], 0.0f);                                      // "fast" reads as 0
    EXPECT_TRUE (slots.hasBaseline (1));
    EXPECT_FALSE (slots.isModified (1));

    slots.setStoredState (1, {});
    // An empty stored blob leaves nothing to read, so the capture reports failure.
    EXPECT_FALSE (slots.captureBaselineFromSlot (1));
}

TEST_F (SlotTest, SetSlotInfoTrimsKeysAndClampsBaselines)
{
    // A blank key trims to empty and falls back to the default key. Baseline entries are clamped
    // to 0..1, so 2 becomes 1, -1 becomes 0 and NaN becomes 0, and entries past the three given
    // read as 0, as index 16 shows.
    slots.setSlotInfo (1, "   ", true, true, { 2.0f, -1.0f, std::nanf ("") });
    EXPECT_EQ (slots.getPresetKey (1), "Factory/Default");
    const auto baseline = slots.getSlotBaseline (1);
    EXPECT_FLOAT_EQ (baseline[0], 1.0f);
    EXPECT_FLOAT_EQ (baseline[1], 0.0f);
    EXPECT_FLOAT_EQ (baseline[2], 0.0f);
    EXPECT_FLOAT_EQ (baseline[16], 0.0f);
    EXPECT_TRUE (slots.isModified (1));

    // Slot index 7 clamps to 1, and the spaces around the key are trimmed.
    slots.setSlotInfo (7, " User/Trimmed ", false, false, {});
    EXPECT_EQ (slots.getPresetKey (1), "User/Trimmed");
}

// compareSnap rounds a normalised value to the parameter's step, and compareText formats the
// natural value in the form the modified rule compares.
TEST (SlotComparison, SnapAndTextTable)
{
    BrisaAudioProcessor processor;
    struct Case { const char* id; float natural; const char* text; };
    // Each case snaps a natural value, converts it back and checks the text. Gains and threshold
    // keep two decimals and show -0.00 as 0.00, Attack keeps one decimal, Release and
    // EvenSaturation show whole numbers, ReleaseShape and Mix show 0..1 as a whole percent, ratio
    // steps show names, and HPF_SC shows Off at 0.
    const Case cases[] = {
        { "threshold", -10.004f, "-10.00" }, { "threshold", -0.001f, "0.00" }, { "inputGain", 12.345f, "12.35" },
        { "Attack", 25.04f, "25.0" }, { "Attack", 0.01f, "0.0" }, { "Release", 1499.6f, "1500" },
        { "EvenSaturation", 49.5f, "50" }, { "ReleaseShape", 0.5f, "50" }, { "Mix", 0.125f, "13" },
        { "ratio", 7.0f, "SMASH" }, { "ratio", 0.0f, "1.5:1" }, { "MOD", 1.0f, "1" }, { "LPF_SC", 1.0f, "1.00" },
        { "HPF_SC", 0.0f, "Off" }, { "HPF_SC", 1.0f, "10" }, { "HPF_SC", 241.0f, "250" },
    };

    for (const auto& c : cases)
    {
        auto& p = param (processor, c.id);
        const auto snapped = compareSnap (c.id, p, p.convertTo0to1 (c.natural));
        EXPECT_STREQ (compareText (c.id, p.convertFrom0to1 (snapped)).c_str(), c.text) << c.id << " " << c.natural;
    }

    // Values outside a parameter's range are clamped before formatting: 300 shows HPF_SC's top
    // "250", ratio 99 and -3 show the end names, and NaN reads as 0.
    EXPECT_STREQ (compareText ("HPF_SC", 300.0f).c_str(), "250");
    EXPECT_STREQ (compareText ("ratio", 99.0f).c_str(), "SMASH");
    EXPECT_STREQ (compareText ("ratio", -3.0f).c_str(), "1.5:1");
    EXPECT_STREQ (compareText ("Release", std::nanf ("")).c_str(), "0");
}
