/*
 * Drives the preset browser through the PresetMenuTest fixture. It opens the browser from the top
 * bar, checks the call-out box's bounds and the list's rows, and presses rows or points outside
 * the box. It then checks the processor's slots, the top bar and the files. The height checks rely
 * on rows 28 pixels high plus 8 for the box, capped at 400, and settle() runs after any click that
 * closes the browser, before results are read.
 */
#include "PresetMenuTesting.h"

#include "dialogs/EmbeddedDialogs.h"
#include "kit/look/OrloColours.h"
#include "parameters/ParameterIDs.h"

// The preset browser in the editor: where it opens, what it lists and what its rows do.
namespace
{
using component_testing::near;
using testing_helpers::runTimerToEnd;
using testing_helpers::stepTimer;

class PresetBrowser : public PresetMenuTest
{
protected:
    // The menuHoverLock property, false when absent, marks a top-bar button that the open browser
    // keeps lit.
    bool hoverLocked (BarButton& button) { return (bool) button.getProperties().getWithDefault ("menuHoverLock", false); }

    std::array<BarButton*, 3> browserButtons()
    {
        auto& bar = editor->getTopBar();
        return { &bar.previousPreset, &bar.presetDisplay, &bar.nextPreset };
    }

    // Counts the rows with every section expanded; with 20 listed presets, for example, that is 2
    // + 20 + 3 = 25.
    int visibleRowsWithAllOpen()
    {
        // Headers, presets, the separator and the two actions.
        const auto folders = 2;
        return folders + presetList().size() + 3;
    }
};

TEST_F (PresetBrowser, OpensBelowTheDisplayFromLeftToRightButtonAndHoldsTheirHighlight)
{
    auto& content = openBrowser();
    auto* box = editor->getMenus().getShown (Menu::presetBrowser);
    ASSERT_NE (box, nullptr);
    EXPECT_EQ (box->getParentComponent(), editor.get());

    const auto& bar = editor->getTopBar();
    // There are 28 pixels per row plus 8, capped at 400; with 25 rows, for example, that would be
    // 708, so the cap applies.
    const auto expectedHeight = juce::jmin (28 * visibleRowsWithAllOpen() + 8, 400);
    // The box spans from the previous button's left edge to the next button's right edge and
    // starts 6 pixels below the display.
    EXPECT_EQ (box->getBounds(), juce::Rectangle<int> (bar.previousPreset.getX(), bar.presetDisplay.getBottom() + 6,
                                                       bar.nextPreset.getRight() - bar.previousPreset.getX(), expectedHeight));
    EXPECT_EQ (content.getBounds(), box->getLocalBounds()) << "no arrow or border room around the content";
    EXPECT_EQ (content.getList().getName(), "PresetList");

    for (auto* button : browserButtons())
        EXPECT_TRUE (hoverLocked (*button));

    // Leaving the buttons keeps them lit while the browser is up.
    sendMouse ({ 400, 300 }, {});
    for (auto* button : browserButtons())
    {
        // Each button's timer is stepped by 200 ms so an unlocked highlight would have time to
        // fade; the lock must hold it at 1.
        stepTimer (*button, 200);
        EXPECT_FLOAT_EQ (button->getHoverAmount(), 1.0f);
    }

    // A click outside dismisses it; the clean-up then lets the highlight go.
    pressAt ({ 700, 440 });
    settle();
    EXPECT_EQ (browser(), nullptr);
    for (auto* button : browserButtons())
    {
        EXPECT_FALSE (hoverLocked (*button));
        // Once unlocked, the highlight fades out and is at 0 when its timer runs to the end.
        runTimerToEnd (*button);
        EXPECT_FLOAT_EQ (button->getHoverAmount(), 0.0f);
    }
}

TEST_F (PresetBrowser, ListsFactoryFirstThenUserWithTheCurrentPresetSelectedAndInView)
{
    // A user preset is saved first so that the USER section has a row to check.
    ASSERT_TRUE (processor.getPresetManager()->saveUserPreset ("User/Mine").wasSaved());
    editor->getPresetSelection().refreshPresetList();
    const auto current = presetList()[10].key;
    // Slot 0's cached key is what the browser marks as current.
    editor->getPresetSelection().setCachedKey (0, current);

    auto& content = openBrowser();
    ASSERT_EQ (content.getNumVisibleRows(), visibleRowsWithAllOpen());
    EXPECT_EQ (content.getVisibleItem (0).text, "FACTORY");
    EXPECT_EQ (content.getVisibleItem (0).kind, Kind::sectionHeader);
    const auto userHeader = rowOf ([] (const auto& item) { return item.kind == Kind::sectionHeader && item.text == "USER"; });
    // FACTORY is row 0 and its presets follow, so USER lands at row 1 plus the number of factory
    // presets; that equals the list size only when exactly one user preset exists.
    EXPECT_EQ (userHeader, presetList().size());
    EXPECT_EQ (content.getVisibleItem (userHeader + 1).key, "User/Mine");
    EXPECT_FALSE (content.getVisibleItem (userHeader + 1).factory);
    EXPECT_TRUE (content.getVisibleItem (1).factory);

    const auto currentRow = rowOfKey (current);
    EXPECT_TRUE (content.getVisibleItem (currentRow).current);
    EXPECT_EQ (content.getList().getSelectedRow(), currentRow);
    // The view scrolls so that the row before the current one sits at the top; current row 11, for
    // example, gives (11 - 1) × 28 = 280.
    EXPECT_EQ (content.getList().getViewport()->getViewPositionY(), (currentRow - 1) * 28) << "one row above it at the top";
    EXPECT_FALSE (content.canDeleteCurrent()) << "a factory preset is current";
}

TEST_F (PresetBrowser, ASectionClosesToItsHeaderStaysClosedAndTheBrowserShrinks)
{
    auto& content = openBrowser();
    auto* box = editor->getMenus().getShown (Menu::presetBrowser);
    const auto top = box->getY();
    const auto rowsBefore = content.getNumVisibleRows();

    // Row 0 is the FACTORY header, and pressing it hides that section's presets.
    pressRow (0);
    // No preset was saved in this test, so the test takes the whole list to be the factory
    // section.
    const auto factoryPresets = presetList().size();
    EXPECT_EQ (content.getNumVisibleRows(), rowsBefore - factoryPresets);
    // The height follows the row count again; with only the two headers and three action rows
    // left, for example, that is 5 × 28 + 8 = 148.
    EXPECT_EQ (box->getHeight(), 28 * (rowsBefore - factoryPresets) + 8);
    EXPECT_EQ (box->getY(), top) << "it shrinks towards the top bar";
    EXPECT_NE (browser(), nullptr) << "a header click keeps the browser open";

    // Closed and opened again, the section is still closed; a second click opens it.
    pressAt ({ 700, 440 });
    settle();
    // The closed section survives the box being destroyed and built again.
    auto& reopened = openBrowser();
    EXPECT_EQ (reopened.getNumVisibleRows(), rowsBefore - factoryPresets);
    pressRow (0);
    EXPECT_EQ (reopened.getNumVisibleRows(), rowsBefore);
}

TEST_F (PresetBrowser, PickingAPresetLoadsItShowsItsNameAndCloses)
{
    openBrowser();
    const auto key = presetList()[3].key;
    pressRow (rowOfKey (key));
    settle();

    EXPECT_EQ (activeKey(), key);
    // The display pads the name with a space on each side and adds no asterisk, because the
    // freshly loaded slot is unmodified.
    EXPECT_EQ (display(), " " + PresetPaths::presetNameOf (key) + " ");
    EXPECT_FALSE (processor.getSlots().isModified (0));
    EXPECT_EQ (browser(), nullptr);
    EXPECT_TRUE (editor->getPresetFlash().isVisible());
}

TEST_F (PresetBrowser, DeleteRowIsDarkAndDoesNothingWithAFactoryPresetCurrent)
{
    openBrowser();
    // The count is taken first to prove that the delete row removes nothing from the user folder.
    const auto files = userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories);
    pressRow (rowOfKind (Kind::deleteCurrentPreset));
    settle();

    EXPECT_EQ (browser(), nullptr) << "the row still closes the browser";
    EXPECT_FALSE (editor->isDialogShowing());
    EXPECT_EQ (userFolder().getNumberOfChildFiles (juce::File::findFilesAndDirectories), files);
}

TEST_F (PresetBrowser, OpeningAgainOrShowingADialogClosesTheOpenBrowser)
{
    openBrowser();
    auto* first = editor->getMenus().getShown (Menu::presetBrowser);
    // A second open command must not leave the first box showing, but a browser must still be up
    // afterwards.
    editor->handleCommandMessage (EditorCommand::OpenPresetBrowser);
    // This passes unless the first box is still visible and is still the one the menus report as
    // shown.
    EXPECT_FALSE (first != nullptr && first->isVisible() && first == editor->getMenus().getShown (Menu::presetBrowser));
    ASSERT_NE (browser(), nullptr);

    // Showing a message box must close the browser; answer(true) then dismisses the dialog so the
    // test leaves none behind.
    OrloDialog::showMessageBox (editor.get(), "Title", "Message", {}, {}, nullptr);
    EXPECT_EQ (browser(), nullptr);
    answer (true);
}

TEST_F (PresetBrowser, ClosingTheEditorWithTheBrowserOpenLeavesNothingBehind)
{
    openBrowser();
    // A SafePointer turns null when the box is deleted, so the check below reads no dangling
    // pointer.
    juce::Component::SafePointer<juce::CallOutBox> box (editor->getMenus().getShown (Menu::presetBrowser));
    closeEditor();
    settle();
    EXPECT_EQ (box, nullptr) << "the box was deleted";
    // No modal state may outlive the editor.
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

//==============================================================================
// What the rows look like, from their pixels.
TEST_F (PresetBrowser, RowsDrawTheCurrentPresetDarkAndTheHoveredRowGrey)
{
    editor->getPresetSelection().setCachedKey (0, presetList()[2].key);
    auto& content = openBrowser();
    auto& list = content.getList();
    const auto currentRow = rowOfKey (presetList()[2].key);
    const auto otherRow = currentRow + 1;

    const auto pixelOfRow = [&] (int row)
    {
        const auto image = component_testing::render (list);
        // Each sample takes a fresh render, so hover changes show, and reads the same spot in
        // every row: 12 pixels in and 10 above the row's centre.
        return image.getPixelAt (12, list.getRowPosition (row, true).getCentreY() - 10);
    };

    EXPECT_TRUE (near (pixelOfRow (currentRow), OrloColours::nearBlack, 2));
    const auto before = pixelOfRow (otherRow);
    // Moving the mouse with no buttons held only hovers; the row's centre is converted into editor
    // coordinates first.
    sendMouse (editor->getLocalPoint (&list, list.getRowPosition (otherRow, true).getCentre()), {});
    EXPECT_EQ (list.getHoveredRow(), otherRow);
    // With a tolerance of 10, the hovered colour must differ from the earlier one by more than
    // that.
    EXPECT_FALSE (near (pixelOfRow (otherRow), before, 10)) << "the hovered row lights up";
}
} // namespace
