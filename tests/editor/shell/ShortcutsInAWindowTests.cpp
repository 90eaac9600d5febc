#include <gtest/gtest.h>

#include "dialogs/EmbeddedDialogs.h"
#include "editor/shell/BrisaAudioProcessorEditor.h"
#include "plugin/BrisaAudioProcessor.h"
#include "parameters/ParameterIDs.h"
#include "support/EditorHosting.h"
#include "support/MessageLoop.h"
#include "support/XInput.h"

using namespace testing_helpers;

// The shortcuts as a user meets them: the editor in a real window that the X server gives the
// keyboard without a click (as a window manager does when a window opens), keys typed through
// the server; and the keys while a question is up, when only the question may answer them.
namespace
{
class ShortcutsInAWindow : public ::testing::TestWithParam<EditorPlacement>
{
protected:
    BrisaAudioProcessorEditor& editor() { return *dynamic_cast<BrisaAudioProcessorEditor*> (open.get()); }
    float mod() { return processor.getValueTreeState().getParameter (ParamIDs::mod)->getValue(); }
    int activeSlot() { return processor.getSlots().getActiveSlot(); }

    BrisaAudioProcessor processor;
    OpenEditor open { processor, GetParam() };
    XInput input;
};

TEST_P (ShortcutsInAWindow, KeysActOnceTheWindowHasTheKeyboardAndNeverBehindAQuestion)
{
    if (! input.isAvailable())
        GTEST_SKIP() << "the X server offers no XTest extension";

    auto* window = open.getWindow()->getPeer();
    ASSERT_TRUE (pumpUntil ([&] { return input.isViewable (window->getNativeHandle())
                                         && input.isViewable (editor().getPeer()->getNativeHandle()); }));

    if (GetParam() == EditorPlacement::embedded)
    {
        // A host keeping the keyboard on its own window keeps it: the plug-in does not take it.
        input.focusWindow (window->getNativeHandle());
        pumpMessages (300);
        EXPECT_EQ (input.focusedWindow(), window->getNativeHandle());
        // Hosts hand it on to the plug-in's own window.
        window = editor().getPeer();
    }

    input.focusWindow (window->getNativeHandle());
    ASSERT_TRUE (pumpUntil ([&] { return editor().hasKeyboardFocus (true); })) << "the editor takes the keyboard";

    input.type ("i", false);
    EXPECT_TRUE (pumpUntil ([&] { return editor().getInfoPanel().isVisible(); })) << "I shows the info panel";
    input.type ("m", false);
    EXPECT_TRUE (pumpUntil ([&] { return mod() > 0.5f; })) << "M switches to the vintage look";

    // Under a question the editor's keys are off; Escape and Return answer it.
    int answer = -1;
    const auto ask = [&]
    {
        OrloDialog::showMessageBox (&editor(), "Overwrite Preset", "\"Mine\" already exists. Overwrite it?",
                                    "OVERWRITE", "CANCEL", [&answer] (int result) { answer = result; });
        ASSERT_TRUE (pumpUntil ([&] { return editor().getLatestDialog() != nullptr; }));
    };

    ask();
    input.type ("amgip", false);
    pumpMessages (300);
    EXPECT_EQ (activeSlot(), 0) << "A switched the slot behind the question";
    EXPECT_GT (mod(), 0.5f) << "M acted behind the question";
    EXPECT_FALSE (editor().getDeveloperPanel().isVisible()) << "G acted behind the question";
    EXPECT_TRUE (editor().getInfoPanel().isVisible()) << "I acted behind the question";
    EXPECT_FALSE (editor().getMenus().isShowing (MenuCallouts::Menu::presetBrowser)) << "P opened the browser behind the question";
    EXPECT_EQ (answer, -1);

    input.press (XInput::Key::escape);
    EXPECT_TRUE (pumpUntil ([&] { return answer == 0; })) << "Escape cancels";
    EXPECT_FALSE (editor().isDialogShowing());

    ask();
    input.press (XInput::Key::enter);
    EXPECT_TRUE (pumpUntil ([&] { return answer == 1; })) << "Return confirms";

    // The question gone, the keys work again.
    input.type ("a", false);
    EXPECT_TRUE (pumpUntil ([&] { return activeSlot() == 1; }));
}

INSTANTIATE_TEST_SUITE_P (Hosts, ShortcutsInAWindow,
                          ::testing::Values (EditorPlacement::windowContent, EditorPlacement::embedded),
                          [] (const auto& testInfo) { return std::string (placementName (testInfo.param)); });
} // namespace
