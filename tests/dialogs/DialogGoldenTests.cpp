/*
 * Shows each dialog kind over a DialogBench through the public show functions, then compares a
 * render of the whole bench with a stored golden picture named after the case. The fixture hides
 * the bench's test button so it never appears in the pictures. The hover case first moves the
 * mouse over a button through the window and runs its glide to the end, so the picture holds the
 * final hover fill.
 */
#include "DialogBench.h"
#include "dialogs/EmbeddedDialogs.h"
#include "support/ComponentTesting.h"
#include "support/GoldenImages.h"

#include <gtest/gtest.h>

// Each dialog as the user sees it over the editor, compared with its reference picture and
// written to out/dialogs for a person to look at.
namespace
{
class DialogPicture : public dialog_testing::DialogTest
{
protected:
    DialogPicture() { bench.underneath.setVisible (false); }

    ::testing::AssertionResult matchesGolden (const juce::String& name)
    {
        // Names get the dialog- prefix and are filed under dialogs. The whole bench is rendered,
        // so the dim and the editor background are part of each picture.
        return testing_helpers::matchesGolden (component_testing::render (bench), "dialog-" + name, 3, "dialogs");
    }
};
} // namespace

TEST_F (DialogPicture, MessageWithOneButton)
{
    OrloDialog::showMessageBox (&bench, "Invalid Name",
                                "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces.",
                                "OK", "", nullptr);
    EXPECT_TRUE (matchesGolden ("message-one-button"));
}

TEST_F (DialogPicture, QuestionWithTheMouseOverTheConfirmButton)
{
    OrloDialog::showMessageBox (&bench, "Overwrite Preset", "\"Warm Bus\" already exists. Overwrite it?", "OVERWRITE", "CANCEL", nullptr);
    auto& confirm = bench.latestContent<OrloDialog::ConfirmContent>().getConfirmButton();
    bench.moveMouseTo (bench.getLocalPoint (&confirm, confirm.getLocalBounds().getCentre()));
    testing_helpers::runTimerToEnd (confirm);

    EXPECT_TRUE (matchesGolden ("message-two-buttons-hover"));
}

TEST_F (DialogPicture, QuestionOverTwoLines)
{
    OrloDialog::showMessageBox (&bench, "Delete Preset", "Are you sure you want to permanently delete\n\"Warm Bus\"?",
                                "Delete", "Cancel", nullptr);
    EXPECT_TRUE (matchesGolden ("message-two-buttons"));
}

TEST_F (DialogPicture, PresetNameEntry)
{
    OrloDialog::showTextEntry (&bench, "Save Preset", "Enter a name for the new preset", "My Preset", nullptr);
    EXPECT_TRUE (matchesGolden ("text-entry"));
}
