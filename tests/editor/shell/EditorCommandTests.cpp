/*
 * Tests the editor's commands end to end: keyboard shortcuts, top-bar and panel buttons, the
 * flashes and fades they trigger, preset stepping, missing-preset handling, and embedded dialogs
 * that take over input. The fixture's press helper returns whether the editor consumed a key,
 * which tells a command apart from a key passed on to the host. handleAsyncUpdate is called
 * directly wherever the editor must catch up with a parameter change before a check. Timer
 * animations are advanced with stepTimer or runTimerToEnd. Panel fades run in real time and are
 * waited on with pumpUntil.
 */
#include "editor/EditorTesting.h"

#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/EmbeddedDialogs.h"
#include "kit/look/OrloColours.h"
#include "parameters/ParameterIDs.h"
#include "presets/PresetPaths.h"
#include "support/TempFolder.h"

// The editor's commands, through its keyboard shortcuts and its buttons, with the editor on
// screen so keys and presses take the same way as in a host's window.
namespace
{
using component_testing::click;
using testing_helpers::runTimerToEnd;
using testing_helpers::stepTimer;

// Builds a key press with no modifiers whose key code and text character are both c, as typing
// that letter would. 'i' and 'I' are therefore different presses.
juce::KeyPress letter (juce::juce_wchar c)
{
    return { (int) c, {}, c };
}

// Shift with an arrow steps through presets; the plain right arrow is not a command.
const juce::KeyPress shiftRight (juce::KeyPress::rightKey, juce::ModifierKeys::shiftModifier, 0);
const juce::KeyPress shiftLeft (juce::KeyPress::leftKey, juce::ModifierKeys::shiftModifier, 0);


//==============================================================================
TEST_F (OnScreenEditor, EachShortcutRunsItsCommandAndIsConsumed)
{
    auto& slots = processor.getSlots();

    EXPECT_TRUE (press (letter ('i')));
    EXPECT_TRUE (editor->getInfoPanel().isVisible());
    EXPECT_TRUE (press (letter ('I')));
    EXPECT_FALSE (editor->getInfoPanel().isVisible());

    // B turns on bypass and shows the shade over the controls.
    EXPECT_TRUE (press (letter ('b')));
    EXPECT_EQ (natural (ParamIDs::bypass), 1.0f);
    EXPECT_TRUE (editor->getBypassShade().isVisible());

    EXPECT_TRUE (press (letter ('m')));
    EXPECT_EQ (natural (ParamIDs::mod), 1.0f);

    EXPECT_TRUE (press (letter ('g')));
    EXPECT_TRUE (editor->getDeveloperPanel().isVisible());

    EXPECT_TRUE (press (letter ('p')));
    EXPECT_NE (editor->getMenus().getShown (MenuCallouts::Menu::presetBrowser), nullptr);
    editor->getMenus().closeAll();

    // A changed threshold makes the copy visible. C copies slot A into B and flashes over B's
    // button, then A switches to B, which now holds -20.
    setNatural (ParamIDs::threshold, -20.0f);
    EXPECT_TRUE (press (letter ('c')));
    EXPECT_TRUE (editor->getSlotFlash().isVisible());
    EXPECT_EQ (editor->getSlotFlash().getBounds(), editor->getTopBar().slotB.getBounds());

    EXPECT_TRUE (press (letter ('a')));
    EXPECT_EQ (slots.getActiveSlot(), 1);
    EXPECT_TRUE (editor->getTopBar().slotB.isLit());
    EXPECT_FALSE (editor->getTopBar().slotA.isLit());
    EXPECT_NEAR (natural (ParamIDs::threshold), -20.0f, 1.0e-4) << "B holds the copy of A";
    EXPECT_EQ (display(), " Default ") << "a fresh copy is not modified";

    // Shift+right moves to the next list entry, with the modulo wrapping at the end; Shift+left
    // returns to the default.
    const auto defaultIndex = listIndexOf (PresetPaths::defaultPresetKey);
    ASSERT_GE (defaultIndex, 0);
    EXPECT_TRUE (press (shiftRight));
    EXPECT_EQ (activeKey(), presetList()[(defaultIndex + 1) % presetList().size()].key);
    EXPECT_TRUE (press (shiftLeft));
    EXPECT_EQ (activeKey(), PresetPaths::defaultPresetKey);
    EXPECT_EQ (natural (ParamIDs::bypass), 1.0f) << "presets never switch the bypass";

    // Unbound keys return false so the host can handle them.
    EXPECT_FALSE (press (letter ('x')));
    EXPECT_FALSE (press (juce::KeyPress (juce::KeyPress::rightKey)));
}

TEST_F (OnScreenEditor, ShortcutsStayOffWhileTypingOrWhenSwitchedOff)
{
    const auto bypassUntouched = [this] { return natural (ParamIDs::bypass) == 0.0f; };

    // A value typed into a knob: the letters are the text's, not commands.
    auto& inputKnob = editor->getMainControls().get (MainControls::inputGain);
    // A double-click opens the knob's text field and gives it focus, so the typed letters go into
    // the field.
    component_testing::doubleClick (inputKnob);
    ASSERT_TRUE (inputKnob.isEditing());
    auto* field = dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent());
    ASSERT_NE (field, nullptr);
    press (letter ('b'));
    press (letter ('i'));
    EXPECT_EQ (field->getText(), "bi");
    EXPECT_TRUE (bypassUntouched());
    EXPECT_FALSE (editor->getInfoPanel().isVisible());
    // Moving focus away ends the edit, which finishes asynchronously; hence the pump.
    editor->grabKeyboardFocus(); // leaving the field ends the edit
    ASSERT_TRUE (testing_helpers::pumpUntil ([&] { return ! inputKnob.isEditing(); }));

    // A value typed over a caption.
    auto& ratio = editor->getMainControls().get (MainControls::ratio);
    // The ratio knob is checked the same way, with Shift+arrow as well as a letter.
    component_testing::doubleClick (ratio);
    ASSERT_TRUE (ratio.isEditing());
    press (letter ('b'));
    press (shiftRight);
    EXPECT_TRUE (bypassUntouched());
    EXPECT_EQ (activeKey(), PresetPaths::defaultPresetKey);
    editor->grabKeyboardFocus();
    ASSERT_TRUE (testing_helpers::pumpUntil ([&] { return ! ratio.isEditing(); }));

    // Shortcuts switched off in the about panel: the keys go on to the host.
    click (editor->getAboutPanel().shortcuts);
    // Clicking the about panel's shortcuts switch clears the processor flag, after which every key
    // goes unconsumed.
    EXPECT_FALSE (processor.areShortcutsEnabled());
    EXPECT_FALSE (editor->getAboutPanel().shortcuts.isLit());
    for (const auto& key : { letter ('b'), letter ('i'), letter ('g'), shiftRight })
        EXPECT_FALSE (press (key)) << key.getTextDescription();
    EXPECT_TRUE (bypassUntouched());
    EXPECT_FALSE (editor->getInfoPanel().isVisible());

    // Switching the shortcuts back on makes B act again.
    click (editor->getAboutPanel().shortcuts);
    EXPECT_TRUE (press (letter ('b')));
    EXPECT_FALSE (bypassUntouched());
}

TEST_F (OnScreenEditor, PlusShowsMinusWhileAPanelItClosesIsOpen)
{
    auto& plus = editor->getTopBar().info;
    auto& info = editor->getInfoPanel();
    auto& developer = editor->getDeveloperPanel();

    click (plus);
    // The plus button opens the info panel and changes to "-", and the processor records the
    // panel's visibility.
    EXPECT_TRUE (info.isVisible());
    EXPECT_EQ (plus.getButtonText(), "-");
    EXPECT_TRUE (processor.isInfoPanelVisible());
    // The panels fade on the desktop's animator, which runs on real time.
    EXPECT_TRUE (testing_helpers::pumpUntil ([&] { return info.getAlpha() == 1.0f; })) << "faded in";

    click (plus);
    // Closing hides the panel at once while a snapshot of it fades out in its place.
    EXPECT_FALSE (info.isVisible()) << "hidden while a picture of it fades";
    EXPECT_EQ (plus.getButtonText(), "+");
    EXPECT_FALSE (processor.isInfoPanelVisible());

    // G with the info panel open closes it at once and clears its flag.
    press (letter ('i'));
    ASSERT_TRUE (info.isVisible());
    // Opening the developer panel closes the info panel immediately; "-" now stands for closing
    // the developer panel.
    press (letter ('g'));
    EXPECT_FALSE (info.isVisible());
    EXPECT_FALSE (processor.isInfoPanelVisible());
    EXPECT_TRUE (developer.isVisible());
    EXPECT_EQ (plus.getButtonText(), "-");

    // "+" and I close the developer panel whatever else they do.
    click (plus);
    // Plus with the developer panel open closes it without a fade, since its alpha stays 1, and
    // opens the info panel.
    EXPECT_FALSE (developer.isVisible());
    EXPECT_EQ (developer.getAlpha(), 1.0f);
    EXPECT_TRUE (info.isVisible());
    press (letter ('g'));
    press (letter ('i'));
    EXPECT_FALSE (developer.isVisible());
    EXPECT_TRUE (info.isVisible());
    EXPECT_EQ (plus.getButtonText(), "-");
    press (letter ('i'));
    EXPECT_FALSE (info.isVisible()) << "I hides at once";
    EXPECT_EQ (plus.getButtonText(), "+");

    // Two presses of G open and close the developer panel, and the button returns to "+".
    press (letter ('g'));
    press (letter ('g'));
    EXPECT_FALSE (developer.isVisible());
    EXPECT_EQ (plus.getButtonText(), "+");
}

TEST_F (OnScreenEditor, PanelsStackUnderTheTopBarAndTheFlashes)
{
    press (letter ('i'));
    // The info panel is opened and a slot clicked so that a panel and the slot flash are both in
    // the child list.
    click (editor->getTopBar().slotB);

    const auto& children = editor->getChildren();
    const auto indexOf = [&] (juce::Component& c) { return children.indexOf (&c); };

    // Z-order from the bottom: background, meters, bypass shade, info panel, developer panel,
    // top-bar buttons, preset flash, and the slot flash on top.
    EXPECT_EQ (indexOf (editor->getBackgroundLayer()), 0);
    EXPECT_LT (indexOf (editor->getGainReductionMeter()), indexOf (editor->getBypassShade()));
    EXPECT_LT (indexOf (editor->getBypassShade()), indexOf (editor->getInfoPanel()));
    EXPECT_LT (indexOf (editor->getInfoPanel()), indexOf (editor->getDeveloperPanel()));
    EXPECT_LT (indexOf (editor->getDeveloperPanel()), indexOf (editor->getTopBar().previousPreset));
    EXPECT_LT (indexOf (editor->getTopBar().bypass), indexOf (editor->getPresetFlash()));
    EXPECT_EQ (indexOf (editor->getSlotFlash()), children.size() - 1);
}

TEST_F (OnScreenEditor, LimiterSwitchCyclesThroughItsModes)
{
    auto& limiter = editor->getInfoPanel().limiter;
    ASSERT_EQ (natural (ParamIDs::safeLimiterMode), 1.0f);

    // The mode starts at 1 (SAFE), and each click steps to the next: 2 AGGRO, 0 OFF, then 1 SAFE.
    // The button's modeIndex property follows the mode.
    for (auto [choice, text] : { std::pair { 2, "AGGRO" }, std::pair { 0, "OFF" }, std::pair { 1, "SAFE" } })
    {
        click (limiter);
        EXPECT_EQ ((int) natural (ParamIDs::safeLimiterMode), choice);
        EXPECT_EQ (limiter.getButtonText(), text);
        EXPECT_EQ ((int) limiter.getProperties()["modeIndex"], choice);
    }
}

TEST_F (OnScreenEditor, VintageAndBackWithinItsGlideContinuesWithoutAJump)
{
    auto& glide = editor->getVintageAnimation();
    auto& caption = editor->getMainControls().getCaption (MainControls::glowCaption);

    press (letter ('m'));
    // 64 ms of timer steps leaves the glide part way. The knob look and the caption colour follow
    // the same amount.
    stepTimer (glide, 64.0);
    const auto halfway = glide.getAmount();
    EXPECT_GT (halfway, 0.1f);
    EXPECT_LT (halfway, 0.9f);
    EXPECT_NEAR (editor->getKnobLookAndFeel().getVintageAmount(), halfway, 1.0e-6);
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), OrloColours::accentGreen.interpolatedWith (OrloColours::offWhite, halfway));
    const auto layerHalfway = editor->getBackgroundLayer().getAmount();

    // Reversing mid-glide keeps the current amount as the new starting point instead of jumping to
    // either end.
    press (letter ('m'));
    EXPECT_EQ (glide.getAmount(), halfway) << "turning back starts where the glide stands";

    auto previous = halfway;
    float biggestStep = 0.0f;
    // Each 16 ms step must never rise and must fall by less than 0.25, until the timer stops at 0.
    while (glide.isTimerRunning())
    {
        stepTimer (glide, 16.0);
        EXPECT_LE (glide.getAmount(), previous);
        biggestStep = juce::jmax (biggestStep, previous - glide.getAmount());
        previous = glide.getAmount();
    }
    EXPECT_LT (biggestStep, 0.25f);
    EXPECT_EQ (glide.getAmount(), 0.0f);
    EXPECT_EQ (caption.findColour (juce::Label::textColourId), OrloColours::accentGreen);

    // The background layer glides on its own clock-timed curve, from where it stood too.
    EXPECT_NEAR (editor->getBackgroundLayer().getAmount(), layerHalfway, 1.0e-6);
    // runTimerToEnd finishes the layer's separate glide, which ends at 0.
    runTimerToEnd (editor->getBackgroundLayer());
    EXPECT_EQ (editor->getBackgroundLayer().getAmount(), 0.0f);
}

TEST_F (OnScreenEditor, BypassShadeFadesInAndOutWithBypass)
{
    auto& shade = editor->getBypassShade();

    click (editor->getTopBar().bypass);
    // The editor picks up the bypass change on its async update, which is called here directly.
    editor->handleAsyncUpdate();
    EXPECT_TRUE (shade.isVisible());
    EXPECT_EQ (shade.getBounds(), EditorLayout::bypassShade);
    runTimerToEnd (shade);
    // The shade fades up to 0.8 opacity and stays shown while bypassed. After bypass is turned
    // off, the fade ends with the shade hidden.
    EXPECT_NEAR (shade.getOpacity(), 0.8f, 1.0e-6);
    EXPECT_TRUE (shade.isVisible()) << "held while bypassed";

    click (editor->getTopBar().bypass);
    editor->handleAsyncUpdate();
    runTimerToEnd (shade);
    EXPECT_FALSE (shade.isVisible());
}

TEST_F (OnScreenEditor, ClickFlashCoversTheClickedButtonWithItsCorners)
{
    auto& flash = editor->getClickFlash();

    click (editor->getTopBar().slotA);
    EXPECT_TRUE (flash.isVisible());
    // The flash takes the clicked button's bounds in editor coordinates.
    EXPECT_EQ (flash.getBounds(), EditorLayout::slotAButton);

    press (letter ('i'));
    click (editor->getInfoPanel().knee);
    // The knee switch's bounds are relative to the info panel, so the panel's position is added.
    EXPECT_EQ (flash.getBounds(), EditorLayout::Info::kneeSwitch + EditorLayout::infoPanel.getPosition())
        << "a switch in a panel flashes where it is on screen";

    // The earlier flash is run to its end first, so the check after the display click can only see
    // a new flash.
    runTimerToEnd (flash);
    click (editor->getTopBar().presetDisplay);
    EXPECT_FALSE (flash.isVisible()) << "the preset display opens its browser without a flash";
}

TEST_F (OnScreenEditor, SlotButtonsSwitchSlotsAndTheDisplayMarksChanges)
{
    // Changing attack marks slot A as modified with an asterisk; slot B shows its own, unchanged
    // state.
    setNatural (ParamIDs::attack, 3.0f);
    editor->handleAsyncUpdate();
    EXPECT_EQ (display(), " Default * ");

    click (editor->getTopBar().slotB);
    EXPECT_EQ (processor.getSlots().getActiveSlot(), 1);
    EXPECT_EQ (display(), " Default ");
    EXPECT_NE (natural (ParamIDs::attack), 3.0f);

    click (editor->getTopBar().slotA);
    EXPECT_EQ (natural (ParamIDs::attack), 3.0f);
    // Returning to A restores both its attack value and its modified mark.
    EXPECT_EQ (display(), " Default * ") << "A kept its change";
    EXPECT_TRUE (editor->getTopBar().slotA.isLit());
}

TEST_F (OnScreenEditor, PresetButtonsStepThroughTheListAndWrapAround)
{
    const auto& list = presetList();
    ASSERT_GT (list.size(), 2);
    const auto last = list.getLast().key;

    // From the first entry "<" wraps to the last.
    processor.getSlots().setPresetKey (0, list[0].key);
    // Both the slot's key and the selection's cached key are set, so stepping starts from the
    // first entry.
    editor->getPresetSelection().setCachedKey (0, list[0].key);
    click (editor->getTopBar().previousPreset);
    editor->handleAsyncUpdate();
    EXPECT_EQ (activeKey(), last);
    // The display shows only the part after the last "/", with one space on each side. A preset
    // reached by stepping is not modified.
    EXPECT_EQ (display(), " " + last.fromLastOccurrenceOf ("/", false, false) + " ");
    EXPECT_TRUE (editor->getPresetFlash().isVisible());
    EXPECT_FALSE (processor.getSlots().isModified (0));

    click (editor->getTopBar().nextPreset);
    EXPECT_EQ (activeKey(), list[0].key);

    // From a preset the list does not hold, ">" takes the second entry and "<" the last.
    editor->getPresetSelection().setCachedKey (0, "User/Not There");
    click (editor->getTopBar().nextPreset);
    EXPECT_EQ (activeKey(), list[1].key);
    editor->getPresetSelection().setCachedKey (0, "User/Not There");
    click (editor->getTopBar().previousPreset);
    EXPECT_EQ (activeKey(), last);
}

TEST_F (OnScreenEditor, APresetGoneFromDiskSaysSoAndLoadsTheDefault)
{
    auto& manager = *processor.getPresetManager();
    setNatural (ParamIDs::threshold, -31.0f);
    // The preset is saved with threshold -31 and listed, then its file is deleted, so the list
    // still names a preset that no longer exists.
    ASSERT_TRUE (manager.saveUserPreset ("User/Brief").wasSaved());
    editor->getPresetSelection().refreshPresetList();
    const auto index = listIndexOf ("User/Brief");
    ASSERT_GE (index, 0);
    manager.resolvePresetFile ("User/Brief").deleteFile();

    // Step onto it from its neighbour: the list still holds it until its next refresh.
    const auto neighbour = presetList()[(index + presetList().size() - 1) % presetList().size()].key;
    // Adding size - 1 before the modulo steps back one entry without going negative when the index
    // is 0.
    editor->getPresetSelection().setCachedKey (0, neighbour);
    click (editor->getTopBar().nextPreset);

    EXPECT_EQ (activeKey(), PresetPaths::defaultPresetKey);
    // The default's threshold of -10 shows that the default was loaded rather than the deleted
    // preset's -31.
    EXPECT_NEAR (natural (ParamIDs::threshold), -10.0f, 1.0e-4) << "the default is live while the message shows";
    editor->handleAsyncUpdate();
    EXPECT_EQ (display(), " Default ");

    auto* message = shownDialog<OrloDialog::ConfirmContent>();
    ASSERT_NE (message, nullptr);
    EXPECT_EQ (message->getTitleLabel().getText(), "Preset Missing");
    EXPECT_EQ (message->getMessageLabel().getText(),
               "The preset \"User/Brief\" could not be found.\n\nLoading \"Factory/Default\" instead.");
    EXPECT_EQ (message->getConfirmButton().getButtonText(), "OK");
    EXPECT_FALSE (message->getCancelButton().isVisible());
    // The message is embedded, not modal, so no component waits on it.
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0) << "nothing waits for the answer";

    pressOn (message->getConfirmButton());
    EXPECT_FALSE (editor->isDialogShowing());
}

TEST_F (OnScreenEditor, WithoutTheDefaultAMissingPresetChangesNothing)
{
    auto& manager = *processor.getPresetManager();
    ASSERT_TRUE (manager.saveUserPreset ("User/Brief").wasSaved());
    editor->getPresetSelection().refreshPresetList();
    manager.resolvePresetFile ("User/Brief").deleteFile();
    const auto defaultFile = manager.resolvePresetFile (PresetPaths::defaultPresetKey);
    // With the default file moved away there is no fallback; the file is moved back at the end.
    ASSERT_TRUE (defaultFile.moveFileTo (defaultFile.withFileExtension ("moved")));

    setNatural (ParamIDs::threshold, -31.0f);
    const auto keyBefore = activeKey();
    const auto index = listIndexOf ("User/Brief");
    ASSERT_GT (index, 0);
    editor->getPresetSelection().setCachedKey (0, presetList()[index - 1].key);
    click (editor->getTopBar().nextPreset);

    // Nothing loads and no dialog appears; only the cached key is cleared to empty.
    EXPECT_EQ (natural (ParamIDs::threshold), -31.0f);
    EXPECT_EQ (activeKey(), keyBefore);
    EXPECT_FALSE (editor->isDialogShowing());
    EXPECT_EQ (editor->getPresetSelection().getCachedKey (0), "");
    editor->handleAsyncUpdate();
    EXPECT_EQ (display(), " Default * ") << "an empty key shows the default's name; the change stays marked";
    ASSERT_TRUE (defaultFile.withFileExtension ("moved").moveFileTo (defaultFile));
}

TEST_F (OnScreenEditor, WebsiteOpensTheHomePageAndManualFallsBackToIt)
{
    click (editor->getAboutPanel().website);
    // Each opened link is appended to launched, so the list gets one entry per click.
    EXPECT_EQ (launched, juce::StringArray ("https://orlodsp.com"));

    // No manual ships beside the test program: the home page opens instead.
    click (editor->getAboutPanel().manual);
    // Without a manual, the home page opens a second time.
    EXPECT_EQ (launched, juce::StringArray ("https://orlodsp.com", "https://orlodsp.com"));
}

TEST (ExternalLinks, FindsTheManualBesideTheBinaryOrInTheBundleResources)
{
    const auto root = testing_helpers::makeUniqueTempFolder ("brisa-manual");

    const auto standalone = root.getChildFile ("Standalone/Brisa");
    standalone.create();
    // With no manual next to the binary, findManual returns a default-constructed File.
    EXPECT_EQ (ExternalLinks::findManual (standalone), juce::File());
    // A manual/index.html in a folder next to the binary is found.
    const auto besideIt = standalone.getSiblingFile ("manual").getChildFile ("index.html");
    besideIt.create();
    EXPECT_EQ (ExternalLinks::findManual (standalone), besideIt);

    const auto vst3 = root.getChildFile ("Brisa.vst3/Contents/x86_64-linux/Brisa.so");
    vst3.create();
    const auto resources = root.getChildFile ("Brisa.vst3/Contents/Resources/manual/index.html");
    resources.create();
    // For a binary inside a .vst3 bundle, the search looks in Contents/Resources/manual.
    EXPECT_EQ (ExternalLinks::findManual (vst3), resources);

    // Removes the temporary tree.
    root.deleteRecursively();
}

TEST_F (OnScreenEditor, LogoTogglesTheAboutPanelAndAPressElsewhereClosesIt)
{
    auto& about = editor->getAboutPanel();
    const auto logoCentre = EditorLayout::logo.getCentre();

    // A press on the logo toggles the about panel, and a press inside the panel keeps it open.
    pressAt (logoCentre);
    EXPECT_TRUE (about.isVisible());
    pressAt (EditorLayout::aboutPanel.getCentre());
    EXPECT_TRUE (about.isVisible()) << "a press inside the panel keeps it";
    pressAt (logoCentre);
    EXPECT_FALSE (about.isVisible());

    pressAt (logoCentre);
    ASSERT_TRUE (about.isVisible());
    // A press on the threshold slider, outside the panel, closes it.
    pressAt (EditorLayout::thresholdSlider.getCentre());
    EXPECT_FALSE (about.isVisible());
}

TEST_F (OnScreenEditor, AnEmbeddedDialogStaysOnTopWithTheKeyboardAndTheClicks)
{
    auto& about = editor->getAboutPanel();
    pressAt (EditorLayout::logo.getCentre());
    ASSERT_TRUE (about.isVisible());

    int answer = -1;
    // The callback records the result, so the answer given on dismissal can be checked.
    OrloDialog::showMessageBox (editor.get(), "Preset Missing", "Gone.", "OK", {}, [&] (int result) { answer = result; });
    ASSERT_TRUE (editor->isDialogShowing());
    // The dialog host must be the editor's last, topmost child.
    const auto dialogOnTop = [this] { return dynamic_cast<OrloDialog::EmbeddedDialogHost*> (editor->getChildren().getLast()) != nullptr; };
    EXPECT_TRUE (dialogOnTop());

    // Flashes and the bypass shade come and go beneath it.
    click (editor->getTopBar().slotB);
    // Flashes and the bypass shade change the child list, and the host must stay last through
    // those changes.
    setNatural (ParamIDs::bypass, 1.0f);
    editor->handleAsyncUpdate();
    EXPECT_TRUE (dialogOnTop());

    // A press anywhere is the dialog's: the about panel stays open.
    pressAt (EditorLayout::thresholdSlider.getCentre());
    // The dialog takes the press, so the about panel stays open.
    EXPECT_TRUE (about.isVisible());

    // Escape dismisses the dialog with result 0. After that, presses reach the editor again and
    // close the about panel.
    press (juce::KeyPress (juce::KeyPress::escapeKey));
    EXPECT_EQ (answer, 0);
    EXPECT_FALSE (editor->isDialogShowing());
    pressAt (EditorLayout::thresholdSlider.getCentre());
    EXPECT_FALSE (about.isVisible());
}

TEST_F (OnScreenEditor, ATextFieldInADialogKeepsTheKeyboardWhileTheEditorRearranges)
{
    OrloDialog::showTextEntry (editor.get(), "Save Preset", "Enter a name for the new preset", "My Preset",
                               [] (int, const juce::String&) {});
    ASSERT_NE (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()), nullptr);

    // A bypass change and toggling the info panel rearrange the editor's children; the dialog's
    // text field must keep keyboard focus through both.
    setNatural (ParamIDs::bypass, 1.0f);
    editor->handleAsyncUpdate();
    editor->handleCommandMessage (ToggleInfoPanel);

    EXPECT_NE (dynamic_cast<juce::TextEditor*> (juce::Component::getCurrentlyFocusedComponent()), nullptr);
}
} // namespace
