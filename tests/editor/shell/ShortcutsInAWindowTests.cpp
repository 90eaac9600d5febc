#include <gtest/gtest.h>

#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/EmbeddedDialogs.h"
#include "editor/shell/BrisaAudioProcessorEditor.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "support/ComponentTesting.h"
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

// A question that is up keeps off the keyboard once the user has clicked into the host: the
// host's automation reaches the code that puts the question in front (Bypass, the vintage look),
// and must not pull the typing into the question's field.
TEST_P (ShortcutsInAWindow, AQuestionLeftOpenNeverTakesTheKeyboardBackFromTheHost)
{
    if (! input.isAvailable())
        GTEST_SKIP() << "the X server offers no XTest extension";

    auto* window = open.getWindow()->getPeer();
    ASSERT_TRUE (pumpUntil ([&] { return input.isViewable (window->getNativeHandle())
                                         && input.isViewable (editor().getPeer()->getNativeHandle()); }));
    input.focusWindow (editor().getPeer()->getNativeHandle());
    ASSERT_TRUE (pumpUntil ([&] { return editor().hasKeyboardFocus (true); }));

    editor().startSaveFlow();
    ASSERT_TRUE (pumpUntil ([&] { return editor().getLatestDialog() != nullptr
                                         && editor().getLatestDialog()->hasKeyboardFocus (true); }))
        << "the name field takes the keyboard as the question opens";
    auto* nameField = component_testing::findInside<juce::TextEditor> (*editor().getLatestDialog());
    ASSERT_NE (nameField, nullptr);
    const auto nameBefore = nameField->getText();

    // The user clicks into a field of the host's own (a track's name).
    juce::TextEditor trackName;
    trackName.setBounds (40, 40, 240, 28);
    trackName.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    trackName.setVisible (true);
    ASSERT_TRUE (pumpUntil ([&] { return input.isViewable (trackName.getPeer()->getNativeHandle()); }));
    input.focusWindow (trackName.getPeer()->getNativeHandle());
    ASSERT_TRUE (pumpUntil ([&] { return trackName.hasKeyboardFocus (false); }));

    // Automation moves Bypass and the vintage look while the question stays up.
    for (auto* id : { ParamIDs::bypass, ParamIDs::mod, ParamIDs::bypass })
    {
        auto* parameter = processor.getValueTreeState().getParameter (id);
        parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);
        pumpMessages (100);
    }

    input.type ("drums", false);
    EXPECT_TRUE (pumpUntil ([&] { return trackName.getText() == "drums"; })) << "the host's field kept the keyboard";
    EXPECT_EQ (input.focusedWindow(), trackName.getPeer()->getNativeHandle());
    EXPECT_EQ (nameField->getText(), nameBefore) << "the typing went into the question's field";
    EXPECT_TRUE (editor().isDialogShowing());

    trackName.removeFromDesktop();
}

INSTANTIATE_TEST_SUITE_P (Hosts, ShortcutsInAWindow,
                          ::testing::Values (EditorPlacement::windowContent, EditorPlacement::embedded),
                          [] (const auto& testInfo) { return std::string (placementName (testInfo.param)); });
} // namespace
