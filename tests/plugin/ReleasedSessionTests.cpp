#include <gtest/gtest.h>

#include "plugin/BrisaAudioProcessor.h"
#include "support/ProcessorHelpers.h"
#include "support/TestNames.h"

#include <array>
#include <algorithm>

using namespace testing_helpers;

// Sessions that hosts stored with released versions, and the older forms of the block, kept as
// fixed files: what they restore must never change, whatever the current build writes. Each
// row is what the user saw when the session was saved.
namespace
{
// The parameters a slot holds, in host order ("Bypass" belongs to the session, not to a slot).
const char* const slotParameterIds[] = { "inputGain", "outputGain", "Attack", "Release", "ratio", "threshold",
                                         "SafeLimiterMode", "kneeType", "DualMono", "ReleaseShape", "MOD", "HPF_SC",
                                         "LPF_SC", "Mix", "EvenSaturation", "OddSaturation", "TRAFO1", "TRAFO2" };
using SlotValues = std::array<float, std::size (slotParameterIds)>;

struct ReleasedSession
{
    const char* file;
    bool slotAActive, bypass;
    const char* presetKeys[2];
    bool modified[2];
    bool infoPanelVisible, shortcutsEnabled;
    SlotValues values[2];
};

//                                  in    out   att    rel   ratio thr    lim knee dual shape mod hpf  lpf mix    even odd   tr1 tr2
constexpr SlotValues defaults       { 0,    0,    25,    100,  2,    -10,   1,  1,   0,   0,    0,  0,   0,  1,     0,   0,    1,  1 };
constexpr SlotValues drums          { 0,    0,    25,    100,  7,    -24,   1,  1,   0,   0,    0,  60,  0,  1,     0,   0,    1,  1 };
constexpr SlotValues vintageHalfMix { 0,    0,    25,    100,  2,    -10,   1,  1,   0,   0,    1,  0,   0,  0.5f,  0,   0,    1,  1 };
constexpr SlotValues everyValueA    { 4.5f, -2.5f, 12.34f, 250, 4,   -18.5f, 2, 0,   1,   0.25f, 0, 71,  1,  0.75f, 30,  65,   0,  1 };
constexpr SlotValues everyValueB    { -6,   3,    0.5f,  40,   6,    -42,   0,  1,   0,   0.8f, 1,  191, 0,  0.35f, 80,  12.5f, 1, 0 };

const ReleasedSession sessions[] = {
    { "1.3.4-defaults.bin", true, false, { "Factory/Default", "Factory/Default" }, { false, false }, false, true,
      { defaults, defaults } },
    { "1.3.4-slot-b-active-bypassed.bin", false, true, { "User/Drums", "Factory/Default" }, { true, true }, true, false,
      { drums, vintageHalfMix } },
    { "1.3.4-every-value-set.bin", true, false, { "User/Mix Bus/Glue", "Factory/Kick Snappy" }, { true, false }, true, true,
      { everyValueA, everyValueB } },
    // Without the UI state (flags and baselines) both slots restore unmodified.
    { "older-without-ui-state.bin", false, true, { "User/Drums", "Factory/Default" }, { false, false }, true, false,
      { drums, vintageHalfMix } },
    // Preset keys under their first names, no editor flags: shortcuts stay enabled, the info panel closed.
    { "older-preset-keys-without-paths.bin", true, false, { "User/Drums", "Factory/Default" }, { false, false }, false, true,
      { drums, vintageHalfMix } },
    // A bare parameter tree fills both slots; the "Bypass" it holds is not taken.
    { "older-bare-parameter-tree.bin", true, false, { "Factory/Default", "Factory/Default" }, { false, false }, false, true,
      { vintageHalfMix, vintageHalfMix } },
};

juce::File fixtureFolder()
{
    return juce::File (BRISA_SESSION_FIXTURE_DIR);
}

class ReleasedSessions : public ::testing::TestWithParam<ReleasedSession>
{
};
} // namespace

TEST_P (ReleasedSessions, RestoreWhatTheUserSaved)
{
    const auto& expected = GetParam();
    juce::MemoryBlock block;
    ASSERT_TRUE (fixtureFolder().getChildFile (expected.file).loadFileAsData (block)) << expected.file;

    BrisaAudioProcessor p;
    p.setStateInformation (block.getData(), (int) block.getSize());
    auto& slots = p.getSlots();

    EXPECT_EQ (slots.isStateA(), expected.slotAActive);
    EXPECT_EQ (natural (p, "Bypass"), expected.bypass ? 1.0f : 0.0f);
    EXPECT_EQ (p.isInfoPanelVisible(), expected.infoPanelVisible);
    EXPECT_EQ (p.areShortcutsEnabled(), expected.shortcutsEnabled);
    for (int slot = 0; slot < 2; ++slot)
    {
        EXPECT_EQ (slots.getPresetKey (slot), expected.presetKeys[slot]) << "slot " << slot;
        EXPECT_EQ (slots.isModified (slot), expected.modified[slot]) << "slot " << slot;
    }

    // The active slot's values are live; switching shows the other slot's.
    for (const int slot : { slots.getActiveSlot(), 1 - slots.getActiveSlot() })
    {
        slot == 0 ? slots.switchToA() : slots.switchToB();
        for (size_t i = 0; i < std::size (slotParameterIds); ++i)
            EXPECT_NEAR (natural (p, slotParameterIds[i]), expected.values[slot][i], 1.0e-3f)
                << slotParameterIds[i] << " in slot " << (slot == 0 ? "A" : "B");
    }
}

INSTANTIATE_TEST_SUITE_P (Fixtures, ReleasedSessions, ::testing::ValuesIn (sessions),
                          [] (const auto& testInfo)
                          { return testNameOf (juce::File (testInfo.param.file).getFileNameWithoutExtension().toStdString()); });

TEST (ReleasedSessionFixtures, EveryStoredBlockHasItsExpectations)
{
    for (const auto& file : fixtureFolder().findChildFiles (juce::File::findFiles, false, "*.bin"))
        EXPECT_TRUE (std::any_of (std::begin (sessions), std::end (sessions),
                                  [&file] (const ReleasedSession& s) { return file.getFileName() == s.file; }))
            << file.getFileName() << " is not in the table";
}
