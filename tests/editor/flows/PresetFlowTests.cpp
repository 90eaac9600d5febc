/*
 * Runs preset saving, overwriting, deleting and loading through the editor as a user would. It
 * presses rows of the browser, reads and answers the dialogs the editor shows, and checks the
 * results against real files in the test's user folder, the processor's two slots and the top
 * bar's display. homeSnapshot records everything under the test's home folder, so a test can prove
 * that a save wrote exactly one file or nothing at all. The last tests drive PresetSelection
 * directly, one of them through a parameter listener that asks for a load during a load.
 */
#include "PresetMenuTesting.h"

#include "parameters/ParameterIDs.h"
#include "presets/PresetSaveResult.h"
#include "presets/PresetTestSupport.h"

// Saving and deleting presets from the browser, with real files in the test's own library.
namespace
{
using component_testing::click;

class PresetFlows : public PresetMenuTest
{
protected:
    // A preset file sits directly in the user folder, named after the preset plus
    // PresetPaths::extension.
    juce::File userFile (const juce::String& name) { return userFolder().getChildFile (name + PresetPaths::extension); }

    /** Everything in the test's home folder, to prove where a save wrote. */
    static juce::File home() { return juce::File::getSpecialLocation (juce::File::userHomeDirectory); }
    // The keys are paths relative to home, which the erase in the name test relies on.
    std::map<juce::String, juce::String> homeSnapshot() { return snapshotFolder (home()); }

    // The delete row closes the browser, and settle lets the editor put up its question for the
    // caller to answer.
    void startDeleteFromTheBrowser()
    {
        openBrowser();
        pressRow (rowOfKind (Kind::deleteCurrentPreset));
        settle();
    }
};

TEST_F (PresetFlows, SavingANewPresetMakesItTheCleanCurrentPreset)
{
    // Changing a parameter marks the default preset as modified, which the display shows with an
    // asterisk.
    setNatural (ParamIDs::threshold, -27.0f);
    editor->handleAsyncUpdate();
    ASSERT_EQ (display(), " Default * ");

    openBrowser();
    pressRow (rowOfKind (Kind::savePreset));
    EXPECT_EQ (browser(), nullptr);
    settle();
    auto* entry = shownDialog<OrloDialog::TextInputContent>();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getTitleLabel().getText(), "Save Preset");
    EXPECT_EQ (entry->getPromptLabel().getText(), "Enter a name for the new preset");
    EXPECT_EQ (entry->getText(), "My Preset") << "the default preset offers no name of its own";

    // With true, setText sends the change notification, as typing would.
    entry->getEditor().setText ("Warm Bus", true);
    answer (true);

    EXPECT_TRUE (userFile ("Warm Bus").existsAsFile());
    EXPECT_EQ (activeKey(), "User/Warm Bus");
    EXPECT_FALSE (processor.getSlots().isModified (0));
    EXPECT_EQ (display(), " Warm Bus ");
    // The save keeps the edited value of -27 instead of reloading an older one.
    EXPECT_EQ (natural (ParamIDs::threshold), -27.0f);
    EXPECT_GE (listIndexOf ("User/Warm Bus"), 0) << "the list was refreshed";
}

TEST_F (PresetFlows, TheSaveQuestionOffersTheCurrentPresetsName)
{
    const auto factoryKey = presetList()[4].key;
    // Index 4 must not be the default preset, which offers "My Preset" instead of a name of its
    // own.
    ASSERT_NE (factoryKey, PresetPaths::defaultPresetKey);
    editor->getPresetSelection().setCachedKey (0, factoryKey);
    openBrowser();
    pressRow (rowOfKind (Kind::savePreset));
    settle();
    auto* entry = shownDialog<OrloDialog::TextInputContent>();
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getText(), PresetPaths::presetNameOf (factoryKey));

    answer (false);
    EXPECT_FALSE (editor->isDialogShowing());
    EXPECT_FALSE (userFile (PresetPaths::presetNameOf (factoryKey)).exists()) << "cancel saves nothing";
}

TEST_F (PresetFlows, SavingOverAnExistingPresetAsksFirst)
{
    // The first save creates Mine without any question.
    saveThroughTheBrowser ("Mine");
    const auto original = userFile ("Mine").loadFileAsString();
    // A new threshold gives the later saves different content, so an overwrite can be told from a
    // cancel by the file's text.
    setNatural (ParamIDs::threshold, -41.0f);

    struct Case { bool overwrite; bool fileChanged; };
    // Cancel runs first, so the file still holds the original text when the overwrite is checked.
    for (const auto c : { Case { false, false }, Case { true, true } })
    {
        SCOPED_TRACE (c.overwrite ? "OVERWRITE" : "CANCEL");
        saveThroughTheBrowser ("Mine");
        auto* question = shownDialog<OrloDialog::ConfirmContent>();
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->getTitleLabel().getText(), "Overwrite Preset");
        EXPECT_EQ (dialogMessage(), "\"Mine\" already exists. Overwrite it?");
        EXPECT_EQ (question->getConfirmButton().getButtonText(), "OVERWRITE");
        EXPECT_EQ (question->getCancelButton().getButtonText(), "CANCEL");

        answer (c.overwrite);
        EXPECT_FALSE (editor->isDialogShowing());
        // The file differs from the first save only when the answer was to overwrite.
        EXPECT_EQ (userFile ("Mine").loadFileAsString() != original, c.fileChanged);
    }

    EXPECT_FALSE (processor.getSlots().isModified (0));
    EXPECT_EQ (display(), " Mine ");
}

TEST_F (PresetFlows, TypedNamesAreCleanedAndNeverWriteOutsideTheUserFolder)
{
    // Each name is either refused with "Invalid Name" and nothing written, or saved as one new
    // file directly in the user folder, under the name the slot then shows.
    struct Case { juce::String typed; juce::String savedAs; };
    // An empty savedAs means the name must be refused; "?" means it must be saved under whatever
    // cleaned name results, checked only by the rules below.
    const Case cases[] = {
        { "Ends With A Dot.", "Ends With A Dot" },
        { "CON", {} },
        { "   ", {} },
        { "../../escape", ".. .. escape" },   // the slashes become spaces: a name, not a path
        { "..", {} },
        { "Sub/Folder", "?" },
        { "back\\slash", "?" },
        { "C:\\evil", "?" },
        { "tab\tand\x01control", "?" },
        { juce::String::repeatedString ("x", 10000), "?" },
        { "nul.txt", {} },
        { "/etc/passwd", "?" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed.substring (0, 40));
        // Taken before each attempt, so a refused name can be shown to have written nothing
        // anywhere under home.
        const auto before = homeSnapshot();
        openBrowser();
        pressRow (rowOfKind (Kind::savePreset));
        settle();
        auto* entry = shownDialog<OrloDialog::TextInputContent>();
        ASSERT_NE (entry, nullptr);
        entry->getEditor().setText (c.typed, true);   // as a paste would put it there
        answer (true);

        auto after = homeSnapshot();
        if (c.savedAs.isEmpty())
        {
            EXPECT_EQ (dialogTitle(), "Invalid Name");
            EXPECT_EQ (dialogMessage(), "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.");
            // Dismisses the Invalid Name message before the next case.
            answer (true);
            EXPECT_EQ (after, before) << "nothing was written";
            EXPECT_EQ (activeKey(), PresetPaths::defaultPresetKey);
            continue;
        }

        EXPECT_FALSE (editor->isDialogShowing()) << dialogTitle();
        ASSERT_TRUE (activeKey().startsWith ("User/"));
        const auto name = activeKey().fromFirstOccurrenceOf ("User/", false, false);
        if (c.savedAs != "?")
        {
            EXPECT_EQ (name, c.savedAs);
        }
        // Even the 10000-character name must come out no longer than maxNameLength.
        EXPECT_LE (name.length(), PresetPaths::maxNameLength);
        // No separator or control character from the typed text may survive in the saved name.
        EXPECT_FALSE (name.containsAnyOf ("/\\:\t\x01"));

        ASSERT_TRUE (userFile (name).existsAsFile());
        // Removing the new file's entry must leave the snapshot as it was before, so no other file
        // was made.
        after.erase (userFile (name).getRelativePathFrom (home()));
        EXPECT_EQ (after, before) << "the one new entry is that file";

        // The file is deleted and the default loaded again, so the next case starts from the same
        // state and meets no overwrite question.
        userFile (name).deleteFile();
        editor->getPresetSelection().refreshPresetList();
        editor->getPresetSelection().loadPresetByKey (PresetPaths::defaultPresetKey);
    }
}

TEST_F (PresetFlows, ASaveThatCannotWriteSaysWhyAndKeepsTheOldFile)
{
    saveThroughTheBrowser ("Keep");
    const auto oldText = userFile ("Keep").loadFileAsString();
    setNatural (ParamIDs::threshold, -44.0f);
    editor->handleAsyncUpdate();

    // When the user folder cannot be barred from writing, the test is skipped with the barrier's
    // description.
    WriteBarrier barrier (userFolder());
    if (! barrier.isActive())
        GTEST_SKIP() << barrier.describe();

    // Over the old file the temporary copy cannot be made (on a read-only mount the file itself
    // cannot be written either); a new file cannot be made at all.
    const auto overTheOldFile = barrier.barsTheFolderContents() ? PresetSaveResult::noWriteAccess
                                                                : PresetSaveResult::temporaryNotOpened;
    struct Case { const char* name; bool exists; PresetSaveResult::Code expected; };
    // Keep goes through the overwrite question first and Fresh does not, so the two expect
    // different failure codes.
    for (const auto c : { Case { "Keep", true, overTheOldFile }, Case { "Fresh", false, PresetSaveResult::noWriteAccess } })
    {
        SCOPED_TRACE (c.name);
        saveThroughTheBrowser (c.name);
        if (c.exists)
            answer (true);   // OVERWRITE

        // The expected texts come from a result built with the expected code, so the test follows
        // whatever wording PresetSaveResult gives.
        const PresetSaveResult failure { c.expected, {} };
        EXPECT_EQ (dialogTitle(), failure.getUserTitle());
        EXPECT_EQ (dialogMessage(), failure.getUserMessage());
        answer (true);
        EXPECT_EQ (activeKey(), "User/Keep") << "the slot keeps its preset";
        // Slot 0 stays modified because the -44 change was never stored.
        EXPECT_TRUE (processor.getSlots().isModified (0));
    }

    EXPECT_EQ (userFile ("Keep").loadFileAsString(), oldText);
    EXPECT_FALSE (userFile ("Fresh").exists());
}

//==============================================================================
TEST_F (PresetFlows, DeletingTheCurrentUserPresetAsksThenShowsTheDefault)
{
    saveThroughTheBrowser ("Short Lived");
    ASSERT_TRUE (userFile ("Short Lived").existsAsFile());

    // Cancel runs first, so the file still exists for the confirmed delete.
    for (const auto confirm : { false, true })
    {
        SCOPED_TRACE (confirm ? "Delete" : "Cancel");
        startDeleteFromTheBrowser();
        auto* question = shownDialog<OrloDialog::ConfirmContent>();
        ASSERT_NE (question, nullptr);
        EXPECT_EQ (question->getTitleLabel().getText(), "Delete Preset");
        EXPECT_EQ (dialogMessage(), "Are you sure you want to permanently delete\n\"Short Lived\"?");
        EXPECT_EQ (question->getConfirmButton().getButtonText(), "DELETE");
        EXPECT_EQ (question->getCancelButton().getButtonText(), "CANCEL");
        answer (confirm);
        EXPECT_EQ (userFile ("Short Lived").existsAsFile(), ! confirm);
    }

    // After the delete, the slot falls back to the default preset and the list no longer holds the
    // deleted one.
    EXPECT_EQ (activeKey(), PresetPaths::defaultPresetKey);
    EXPECT_EQ (display(), " Default ");
    EXPECT_LT (listIndexOf ("User/Short Lived"), 0);
}

TEST_F (PresetFlows, DeleteExplainsWhatCannotBeDeleted)
{
    // The factory key and the empty key each produce their own refusal under the same Delete
    // Preset title.
    struct Case { const char* cachedKey; const char* message; };
    const Case cases[] = {
        { "Factory/Default", "Factory presets cannot be deleted." },
        { "", "No preset selected. Select a preset to delete." },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.message);
        const auto before = homeSnapshot();
        // An empty key leaves slot 0 with no preset.
        editor->getPresetSelection().setCachedKey (0, c.cachedKey);
        // The browser offers no delete then, so the flow is started as the editor would.
        editor->handleCommandMessage (EditorCommand::OpenPresetBrowser);
        EXPECT_FALSE (browser()->canDeleteCurrent());
        // The browser is closed before the flow is started directly.
        editor->getMenus().closeAll();
        editor->startDeleteFlow();
        settle();

        EXPECT_EQ (dialogTitle(), "Delete Preset");
        EXPECT_EQ (dialogMessage(), c.message);
        answer (true);
        // Neither refusal touches any file under home.
        EXPECT_EQ (homeSnapshot(), before);
    }
}

TEST_F (PresetFlows, BypassStaysOnThroughEveryKindOfLoad)
{
    // Bypass is turned on after this save, and every load below must leave it on.
    saveThroughTheBrowser ("With Bypass Off");
    setNatural (ParamIDs::bypass, 1.0f);
    editor->handleAsyncUpdate();

    // Browser pick, stepping both ways, a save and a delete all load presets.
    openBrowser();
    pressRow (rowOfKey (presetList()[5].key));
    settle();
    EXPECT_EQ (natural (ParamIDs::bypass), 1.0f);

    // Next and previous each load a preset.
    click (editor->getTopBar().nextPreset);
    click (editor->getTopBar().previousPreset);
    EXPECT_EQ (natural (ParamIDs::bypass), 1.0f);

    saveThroughTheBrowser ("Saved While Bypassed");
    EXPECT_EQ (natural (ParamIDs::bypass), 1.0f);
    // Deleting the current preset loads the default, which is one more load that bypass must
    // survive.
    startDeleteFromTheBrowser();
    answer (true);
    EXPECT_EQ (activeKey(), PresetPaths::defaultPresetKey);
    EXPECT_EQ (natural (ParamIDs::bypass), 1.0f);
}

TEST_F (PresetFlows, LoadingIntoSlotBLeavesSlotAAlone)
{
    setNatural (ParamIDs::threshold, -22.0f);
    editor->handleAsyncUpdate();
    // Pressing B makes slot 1 active, so the browser loads into it while slot 0 keeps its modified
    // threshold.
    click (editor->getTopBar().slotB);
    juce::MemoryBlock slotABefore;
    // Slot A's whole state is captured so that it can be compared byte for byte after the load.
    ASSERT_TRUE (processor.getSlots().getSlotState (0, slotABefore));

    openBrowser();
    pressRow (rowOfKey (presetList()[6].key));
    settle();

    EXPECT_EQ (processor.getSlots().getPresetKey (1), presetList()[6].key);
    juce::MemoryBlock slotAAfter;
    ASSERT_TRUE (processor.getSlots().getSlotState (0, slotAAfter));
    EXPECT_EQ (slotAAfter, slotABefore);
    EXPECT_EQ (processor.getSlots().getPresetKey (0), PresetPaths::defaultPresetKey);
    // Slot A is still modified by the -22 threshold, while slot B holds a clean load.
    EXPECT_TRUE (processor.getSlots().isModified (0));
    EXPECT_FALSE (processor.getSlots().isModified (1));
}
} // namespace

namespace
{
// A listener that asks for another preset while a load is still changing the parameters.
struct LoadFromInsideALoad : juce::AudioProcessorValueTreeState::Listener
{
    LoadFromInsideALoad (PresetSelection& s, juce::String k) : selection (s), key (std::move (k)) {}

    // Only the first change asks for a load, so a nested load cannot set off further ones; its
    // result is kept for the test.
    void parameterChanged (const juce::String&, float) override
    {
        if (! asked)
        {
            asked = true;
            result = selection.loadPresetByKey (key);
        }
    }

    PresetSelection& selection;
    juce::String key;
    bool asked = false;
    // It starts as loaded, so an ignored result can only come from the nested call.
    PresetSelection::LoadResult result = PresetSelection::LoadResult::loaded;
};

TEST_F (PresetFlows, ALoadAskedForDuringALoadIsIgnored)
{
    auto& selection = editor->getPresetSelection();
    const auto first = presetList()[7].key, second = presetList()[8].key;
    LoadFromInsideALoad listener (selection, second);
    // The listener hears the threshold changes that the first load makes as it applies its values.
    processor.getValueTreeState().addParameterListener (ParamIDs::threshold, &listener);

    EXPECT_EQ (selection.loadPresetByKey (first), PresetSelection::LoadResult::loaded);
    processor.getValueTreeState().removeParameterListener (ParamIDs::threshold, &listener);

    ASSERT_TRUE (listener.asked) << "the two presets differ in threshold";
    // The nested request must be refused while the outer load is still applying its values.
    EXPECT_EQ (listener.result, PresetSelection::LoadResult::ignored);
    // The outer load wins, and the slot ends on the first key.
    EXPECT_EQ (activeKey(), first);
}
} // namespace
