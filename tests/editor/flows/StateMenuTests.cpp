/*
 * Checks the slot state menu from outside: each test builds one or two plug-in instances whose
 * editors sit in desktop windows of their own, opens the menu with a right-click sent through the
 * window's peer, picks rows with left-clicks, then delivers posted messages before reading the
 * slots back. The state clipboard is shared by the whole process, so the fixture empties it before
 * and after every test, and one test runs itself again in a child process to see a clipboard
 * nothing has touched. Slot flashes are checked by stepping their timer and counting opacity
 * peaks, and reference pictures cover the menu alone and inside the editor.
 */
#include "editor/EditorTesting.h"
#include "support/GoldenImages.h"

#include "dialogs/OrloStateMenu.h"
#include "dialogs/TransparentCalloutLaf.h"
#include "kit/look/OrloFonts.h"
#include "parameters/ParameterIDs.h"
#include "parameters/ParameterLayout.h"
#include "plugin/StateClipboard.h"

#include <cstdlib>
#include <vector>

// A slot's state menu, opened by a real right-click on the slot button of an editor on screen
// and used through real clicks on its rows, with one or two plug-in instances in the process.
namespace
{
using OrloDialog::OrloStateMenu;
using Row = OrloDialog::OrloStateMenu::Row;

/** One plug-in instance with its editor in a window of its own, driven through the window. */
struct OnScreenInstance
{
    /** Windows of several instances must not overlap: a press goes to the window on top. */
    explicit OnScreenInstance (juce::Point<int> windowPosition = {})
    {
        // The position is set before the editor gets a window of its own (no style flags) and is
        // shown, so the window appears at that spot and its peer exists before any press is sent.
        editor->setTopLeftPosition (windowPosition);
        editor->addToDesktop (0);
        editor->setVisible (true);
    }

    SettingsSlots& slots() { return processor.getSlots(); }
    MenuCallouts& menus() { return editor->getMenus(); }
    juce::String display() { return editor->getTopBar().presetDisplay.getButtonText(); }
    // Any slot other than 0 gives slot B's button.
    BarButton& slotButton (int slot) { return slot == 0 ? editor->getTopBar().slotA : editor->getTopBar().slotB; }

    /** A press and release at a point of the editor, as the window gets them. */
    void pressAt (juce::Point<int> position, juce::ModifierKeys button)
    {
        // Events go in through the peer, so they reach whatever component lies at the point,
        // including a callout box over the editor, as a real click would; the peer exists only
        // because the constructor put the editor on the desktop.
        auto* peer = editor->getPeer();
        const auto at = position.toFloat();
        // Each call moves the time on by 1000 ms more than the last: the first press is stamped
        // now + 1000, the next now + 2000, so two presses are never close enough to count as a
        // double-click.
        const auto now = juce::Time::currentTimeMillis() + (eventTime += 1000);
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, button,
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now);
        // No modifier keys means every button is up, so this is the release 5 ms after the press,
        // which completes the click.
        peer->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, at, {},
                                juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation, now + 5);
    }

    void rightClickSlot (int slot) { pressAt (slotButton (slot).getBounds().getCentre(), component_testing::rightButton); }

    // Returns nullptr when no state-menu box is shown or when none of its children is an
    // OrloStateMenu.
    OrloStateMenu* shownMenu()
    {
        if (auto* box = menus().getShown (MenuCallouts::Menu::stateMenu))
            for (auto* child : box->getChildren())
                if (auto* menu = dynamic_cast<OrloStateMenu*> (child))
                    return menu;
        return nullptr;
    }

    /** Opens slot's menu and clicks one of its rows, as a user does. */
    void chooseFromMenu (int slot, Row row)
    {
        // An ASSERT here returns from this helper only; the calling test goes on, and its own
        // checks then fail on the missing menu.
        rightClickSlot (slot);
        auto* menu = shownMenu();
        ASSERT_NE (menu, nullptr);
        auto& button = menu->getRow (row);
        // pressAt takes editor coordinates, so the row's centre is converted from the row button's
        // own space.
        pressAt (editor->getLocalPoint (&button, button.getLocalBounds().getCentre()), component_testing::leftButton);
    }

    /** The parameter tree a slot holds, as XML text (the active slot's is the live one). */
    juce::String slotStateText (int slot)
    {
        // An empty string means either the slot gave no state or the blob did not parse as XML, so
        // two slots that both fail compare equal.
        juce::MemoryBlock blob;
        if (! slots().getSlotState (slot, blob))
            return {};
        auto xml = juce::AudioProcessor::getXmlFromBinary (blob.getData(), (int) blob.getSize());
        return xml != nullptr ? xml->toString() : juce::String();
    }

    float natural (const char* id) { return testing_helpers::natural (processor, id); }
    void setNatural (const char* id, float value) { testing_helpers::setNatural (processor, id, value); }

    /** Loads a factory preset into the active slot and moves one control off it. */
    void loadPresetAndChangeIt (const juce::String& key, float threshold)
    {
        // The load must report loaded, so the key has to exist in the factory library.
        ASSERT_EQ (editor->getPresetSelection().loadPresetByKey (key), PresetSelection::LoadResult::loaded);
        setNatural (ParamIDs::threshold, threshold);
        // This holds only when the given threshold differs from the preset's own value.
        ASSERT_TRUE (slots().isModified (slots().getActiveSlot()));
    }

    // The editor is built from the processor, so the processor has to be declared first: members
    // are built in order and destroyed in reverse, so the editor goes before it.
    BrisaAudioProcessor processor;
    std::unique_ptr<BrisaAudioProcessorEditor> editor = std::make_unique<BrisaAudioProcessorEditor> (processor);
    juce::int64 eventTime = 0; // keeps presses apart, so none is taken for a double-click
};

/** Delivers what the editor and its menus have posted: updates, dismissals, deletions. */
void deliverMessages()
{
    // As with any ASSERT inside a helper, a failure returns from this function only.
    ASSERT_TRUE (testing_helpers::deliverPostedMessages());
}

/** The opacities a flash goes through, frame by frame on the manual clock, until it ends. */
std::vector<float> runFlash (EphemeralOverlay& flash)
{
    std::vector<float> opacities;
    // At most 200 frames of 16 ms, about 3.2 s, so a flash whose timer never stops cannot hang the
    // test. Opacity is read after each step, so the value before the first step is not recorded.
    for (int frame = 0; frame < 200 && flash.isTimerRunning(); ++frame)
    {
        testing_helpers::stepTimer (flash, 16.0);
        opacities.push_back (flash.getOpacity());
    }
    return opacities;
}

int countPeaks (const std::vector<float>& opacities, float peak)
{
    int peaks = 0;
    // A peak is an entry into the band at or above peak − 0.001, counted when the value before it
    // was below that band; for example {0.1, 0.4, 0.4, 0.2, 0.4, 0} gives 2, since the plateau
    // counts once. A sequence that starts at the peak counts at index 0.
    for (size_t i = 0; i < opacities.size(); ++i)
        if (opacities[i] >= peak - 0.001f && (i == 0 || opacities[i - 1] < peak - 0.001f))
            ++peaks;
    return peaks;
}

// Factory keys used by several tests; the display text later drops the folder part, as in " Bass
// Thicker * ".
const juce::String presetX { "Factory/Bass Thicker" };
const juce::String presetY { "Factory/Drum Rooms Huuuuge" };

class StateMenuTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        ManualTimeTest::SetUp();
        // A copy made by an earlier test would otherwise leave the paste row enabled here.
        StateClipboard::getShared().clear();
    }

    void TearDown() override
    {
        StateClipboard::getShared().clear();
        ManualTimeTest::TearDown();
    }

    /** The slot flash runs over the slot's button and pulses twice, then hides. */
    static void expectSlotFlash (OnScreenInstance& instance, int slot)
    {
        auto& flash = instance.editor->getSlotFlash();
        ASSERT_TRUE (flash.isVisible()) << "slot " << slot << " flashes";
        // Bounds are compared directly, so the flash and the slot button must share a parent.
        EXPECT_EQ (flash.getBounds(), instance.slotButton (slot).getBounds());
        // Two rises to 0.4 over the whole run; the flash must also be hidden once its timer has
        // stopped.
        EXPECT_EQ (countPeaks (runFlash (flash), 0.4f), 2);
        EXPECT_FALSE (flash.isVisible());
    }

    // Google Test builds the fixture again for each test, so every test starts with a new
    // processor and editor.
    OnScreenInstance first;
};
} // namespace

//==============================================================================
TEST_F (StateMenuTest, ARightClickOpensTheSlotsMenuBesideItsButton)
{
    struct Case
    {
        int slot;
        const char* firstRow;
    };
    // Each slot's first row names its own copy direction.
    for (const auto& c : { Case { 0, "Copy A to B" }, Case { 1, "Copy B to A" } })
    {
        first.rightClickSlot (c.slot);
        auto* menu = first.shownMenu();
        ASSERT_NE (menu, nullptr) << c.slot;
        EXPECT_EQ (first.slots().getActiveSlot(), 0) << "a right-click never switches slots";

        // The box sits right under the button's bounds lifted by 12, centred on the button.
        auto* box = first.menus().getShown (MenuCallouts::Menu::stateMenu);
        // The box's top sits at the lifted area's bottom, so it overlaps the button by 12 pixels:
        // a button spanning y 20 to 52 gives an area of 8 to 40 and a box top of 40.
        const auto area = first.slotButton (c.slot).getBounds().translated (0, -12);
        EXPECT_EQ (box->getParentComponent(), first.editor.get());
        EXPECT_EQ (&box->getLookAndFeel(), &OrloDialog::TransparentCalloutLaf::getShared()) << "the process's one transparent look";
        // 128 high is four rows of 32.
        EXPECT_EQ (box->getBounds().getWidth(), 160);
        EXPECT_EQ (box->getBounds().getHeight(), 128);
        EXPECT_EQ (box->getY(), area.getBottom());
        EXPECT_EQ (box->getBounds().getCentreX(), area.getCentreX());
        EXPECT_EQ (menu->getBounds(), box->getLocalBounds()) << "nothing around the rows";

        const char* texts[] = { c.firstRow, "Copy state", "Paste state", "Reset to default" };
        // Only the first row rounds its top corners and only the last rounds its bottom ones, so
        // the stack reads as one rounded box.
        const CornerRadii corners[] = { { 12.0f, 12.0f, 0.0f, 0.0f }, CornerRadii::all (0.0f), CornerRadii::all (0.0f),
                                        { 0.0f, 0.0f, 12.0f, 12.0f } };
        for (int i = 0; i < OrloStateMenu::numRows; ++i)
        {
            auto& row = menu->getRow ((Row) i);
            EXPECT_EQ (row.getButtonText(), texts[i]);
            // Row i fills y 32·i to 32·i + 32, so row 3 ends at 128, the box's bottom.
            EXPECT_EQ (row.getBounds(), juce::Rectangle<int> (0, 32 * i, 160, 32));
            EXPECT_EQ (row.getCornerRadii(), corners[i]) << i;
            EXPECT_TRUE ((bool) row.getProperties()["orloStateMenuButton"]);
            EXPECT_EQ (row.getFont(), OrloFonts::montserratMedium (18.0f));
            // SetUp emptied the clipboard, so only paste is disabled.
            EXPECT_EQ (row.isEnabled(), i != Row::pasteStateRow) << "nothing copied yet";
        }
        // Closing and delivering the posted messages leaves no box behind before the next case's
        // right-click.
        first.menus().closeAll();
        deliverMessages();
    }
}

TEST_F (StateMenuTest, OpeningTheMenuAgainClosesTheFirstAndAClickOutsideDismissesIt)
{
    first.rightClickSlot (0);
    // A SafePointer turns null when its component is deleted, so it can be checked after the box
    // may have gone.
    juce::Component::SafePointer<juce::CallOutBox> firstBox (first.menus().getShown (MenuCallouts::Menu::stateMenu));
    ASSERT_NE (firstBox, nullptr);

    first.rightClickSlot (1);
    deliverMessages();
    // Either deletion or hiding counts as closed, since the deletion may still be waiting in the
    // message queue.
    EXPECT_TRUE (firstBox == nullptr || ! firstBox->isVisible());
    ASSERT_NE (first.shownMenu(), nullptr);
    EXPECT_EQ (first.shownMenu()->getRow (Row::copyToOtherRow).getButtonText(), "Copy B to A");

    int boxesShown = 0;
    for (auto* child : first.editor->getChildren())
        boxesShown += dynamic_cast<juce::CallOutBox*> (child) != nullptr && child->isVisible() ? 1 : 0;
    EXPECT_EQ (boxesShown, 1);

    // A press on the bare background, away from every control.
    const juce::Point<int> outside { 10, 470 };
    auto* underMouse = first.editor->getComponentAt (outside);
    // Guards the chosen point: if a control lay there, the press would act on it instead of only
    // dismissing the menu.
    ASSERT_TRUE (underMouse == first.editor.get() || underMouse == &first.editor->getBackgroundLayer());
    juce::Component::SafePointer<juce::CallOutBox> secondBox (first.menus().getShown (MenuCallouts::Menu::stateMenu));
    const auto before = first.slotStateText (1);

    first.pressAt (outside, component_testing::leftButton);
    deliverMessages();
    EXPECT_EQ (first.shownMenu(), nullptr);
    EXPECT_EQ (secondBox, nullptr) << "a dismissed menu is deleted";
    // The menu box must leave nothing modal behind that would keep swallowing clicks.
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    EXPECT_EQ (first.slotStateText (1), before) << "dismissing does nothing to the slot";
    EXPECT_FALSE (first.editor->getSlotFlash().isVisible());
}

TEST_F (StateMenuTest, ClosingTheEditorWithTheMenuOpenLeavesNothingBehind)
{
    // The count taken before includes the editor's own window.
    const auto desktopWindows = juce::Desktop::getInstance().getNumComponents();
    first.rightClickSlot (1);
    juce::Component::SafePointer<juce::CallOutBox> box (first.menus().getShown (MenuCallouts::Menu::stateMenu));
    juce::Component::SafePointer<juce::Component> menu (first.shownMenu());
    ASSERT_NE (box, nullptr);
    ASSERT_NE (menu, nullptr);

    // Destroys the editor while its menu is still shown.
    first.editor.reset();
    deliverMessages();
    EXPECT_EQ (box, nullptr);
    EXPECT_EQ (menu, nullptr);
    EXPECT_EQ (juce::ModalComponentManager::getInstance()->getNumModalComponents(), 0);
    // Exactly one window fewer: the editor's own. The box lived inside the editor, not in a window
    // of its own.
    EXPECT_EQ (juce::Desktop::getInstance().getNumComponents(), desktopWindows - 1) << "only the editor's window went";
}

//==============================================================================
TEST_F (StateMenuTest, CopyToTheOtherSlotCarriesStateKeyAndFlagAndFlashesTheTarget)
{
    first.loadPresetAndChangeIt (presetX, -31.0f);
    // Taken after the change, to show that copying leaves the source untouched.
    const auto liveBefore = first.slotStateText (0);

    first.chooseFromMenu (0, Row::copyToOtherRow);
    EXPECT_EQ (first.shownMenu(), nullptr) << "the menu closes after its action";

    auto& slots = first.slots();
    EXPECT_EQ (first.slotStateText (1), first.slotStateText (0));
    EXPECT_EQ (slots.getPresetKey (1), presetX);
    EXPECT_TRUE (slots.isModified (1)) << "B differs from its preset as A does";
    // The baseline is what modification is judged against, so copying it makes B starred in the
    // same way A is.
    EXPECT_EQ (slots.getSlotBaseline (1), slots.getSlotBaseline (0));
    EXPECT_EQ (slots.getActiveSlot(), 0);
    EXPECT_EQ (first.slotStateText (0), liveBefore) << "the source is left as it was";
    expectSlotFlash (first, 1);

    // Switching to B makes its stored state live, so the copied value −31 and the starred name
    // appear.
    first.editor->getTopBar().slotB.triggerClick();
    deliverMessages();
    EXPECT_EQ (first.display(), " Bass Thicker * ");
    EXPECT_FLOAT_EQ (first.natural (ParamIDs::threshold), -31.0f);
}

TEST_F (StateMenuTest, CopyOntoTheActiveSlotNeverMarksItModified)
{
    // B holds a clean preset with other values; copying it onto the live slot A moves every
    // control, and none of those moves may count as the user's change.
    first.slots().switchToB();
    // Loaded while B is active, so the preset goes into B.
    ASSERT_EQ (first.editor->getPresetSelection().loadPresetByKey (presetY), PresetSelection::LoadResult::loaded);
    first.slots().switchToA();
    first.setNatural (ParamIDs::attack, 7.0f);
    deliverMessages();
    ASSERT_TRUE (first.slots().isModified (0));

    // Slot 1's menu, so its copy row writes B onto the live slot A.
    first.chooseFromMenu (1, Row::copyToOtherRow);
    deliverMessages();

    EXPECT_EQ (first.slotStateText (0), first.slotStateText (1));
    EXPECT_EQ (first.slots().getPresetKey (0), presetY);
    EXPECT_FALSE (first.slots().isModified (0));
    EXPECT_EQ (first.display(), " Drum Rooms Huuuuge ");
    expectSlotFlash (first, 0);

    // The copied baseline is A's now: a change still marks it.
    first.setNatural (ParamIDs::attack, first.natural (ParamIDs::attack) + 5.0f);
    deliverMessages();
    EXPECT_EQ (first.display(), " Drum Rooms Huuuuge * ");
}

TEST_F (StateMenuTest, CopyAndPasteCarrySettingsAcrossInstances)
{
    // Placed 40 pixels below the first window so the two never overlap.
    OnScreenInstance second { { 0, EditorLayout::height + 40 } };
    first.loadPresetAndChangeIt (presetX, -33.0f);
    // Bypass is set only to show that it does not travel with the copy.
    first.setNatural (ParamIDs::bypass, 1.0f);

    first.chooseFromMenu (0, Row::copyStateRow);
    expectSlotFlash (first, 0);
    const auto copied = first.slotStateText (0);
    const auto copiedBaseline = first.slots().getSlotBaseline (0);

    // Into the other instance's inactive slot: stored, the live settings untouched.
    const auto secondLive = second.slotStateText (0);
    // Pastes into B, which is inactive in the second instance, so only the stored state changes.
    second.chooseFromMenu (1, Row::pasteStateRow);
    deliverMessages();
    EXPECT_EQ (second.slotStateText (1), copied);
    EXPECT_EQ (second.slots().getPresetKey (1), presetX);
    EXPECT_TRUE (second.slots().isModified (1));
    EXPECT_EQ (second.slots().getSlotBaseline (1), copiedBaseline);
    EXPECT_EQ (second.slotStateText (0), secondLive);
    expectSlotFlash (second, 1);

    // Into its active slot: live, with the preset name and its star, bypass left alone.
    second.chooseFromMenu (0, Row::pasteStateRow);
    deliverMessages();
    EXPECT_EQ (second.slotStateText (0), copied);
    EXPECT_FLOAT_EQ (second.natural (ParamIDs::threshold), -33.0f);
    // The second instance's bypass stays at its own 0, although the first had 1 when it copied.
    EXPECT_FLOAT_EQ (second.natural (ParamIDs::bypass), 0.0f) << "bypass belongs to neither slot";
    EXPECT_EQ (second.slots().getPresetKey (0), presetX);
    EXPECT_TRUE (second.slots().isModified (0));
    EXPECT_EQ (second.slots().getSlotBaseline (0), copiedBaseline);
    EXPECT_EQ (second.display(), " Bass Thicker * ");
    expectSlotFlash (second, 0);

    // Back at the preset's own value the star goes, against the pasted baseline.
    ASSERT_EQ (first.editor->getPresetSelection().loadPresetByKey (presetX), PresetSelection::LoadResult::loaded);
    second.setNatural (ParamIDs::threshold, first.natural (ParamIDs::threshold));
    deliverMessages();
    EXPECT_FALSE (second.slots().isModified (0));
    EXPECT_EQ (second.display(), " Bass Thicker ");
}

TEST_F (StateMenuTest, PasteIsEnabledInEveryInstanceOnceOneCopies)
{
    OnScreenInstance second { { 0, EditorLayout::height + 40 } };

    // Nothing copied: the row is shown disabled, and a click on it neither pastes nor closes.
    const auto before = second.slotStateText (1);
    // A press on a disabled row reaches no handler, so the menu stays open.
    second.chooseFromMenu (1, Row::pasteStateRow);
    ASSERT_NE (second.shownMenu(), nullptr);
    EXPECT_FALSE (second.shownMenu()->getRow (Row::pasteStateRow).isEnabled());
    EXPECT_EQ (second.slotStateText (1), before);
    EXPECT_FALSE (second.editor->getSlotFlash().isVisible());
    second.menus().closeAll();

    first.chooseFromMenu (1, Row::copyStateRow);
    deliverMessages();

    // Checks both slots of both instances, so paste is enabled in every menu once any instance has
    // copied.
    for (auto* instance : { &first, &second })
    {
        for (int slot = 0; slot < 2; ++slot)
        {
            instance->rightClickSlot (slot);
            ASSERT_NE (instance->shownMenu(), nullptr);
            EXPECT_TRUE (instance->shownMenu()->getRow (Row::pasteStateRow).isEnabled());
            instance->menus().closeAll();
            deliverMessages();
        }
    }
}

TEST (StateMenuInAFreshProcess, PasteStartsDisabled)
{
    // The clipboard lives as long as the process: the test starts the test program again and
    // runs itself there, where nothing has been copied (and nothing was cleared) before.
    static constexpr const char* childMarker = "BRISA_STATE_MENU_FRESH_PROCESS";
    // The marker variable is set only in the child, so this branch runs in the parent.
    if (juce::SystemStats::getEnvironmentVariable (childMarker, {}).isEmpty())
    {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        const auto program = juce::File::getSpecialLocation (juce::File::currentExecutableFile).getFullPathName();
        // The filter names just this test, so the child runs nothing else.
        const auto filter = juce::String ("--gtest_filter=") + test->test_suite_name() + "." + test->name();

        // Under the address sanitizer the child checks for leaks neither: the libraries the
        // display loads leave theirs in a run this short, and the parent run checks the code.
        const auto sanitizerOptions = juce::SystemStats::getEnvironmentVariable ("ASAN_OPTIONS", {});
        ::setenv (childMarker, "1", 1);
        ::setenv ("ASAN_OPTIONS", (sanitizerOptions + " detect_leaks=0").trim().toRawUTF8(), 1);
        juce::ChildProcess child;
        const auto started = child.start (juce::StringArray { program, filter },
                                          juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr);
        ::unsetenv (childMarker);
        if (sanitizerOptions.isEmpty())
            ::unsetenv ("ASAN_OPTIONS");
        else
            ::setenv ("ASAN_OPTIONS", sanitizerOptions.toRawUTF8(), 1);
        ASSERT_TRUE (started);

        // The output is read first and then the exit is awaited, for at most 60 seconds.
        const auto output = child.readAllProcessOutput();
        ASSERT_TRUE (child.waitForProcessToFinish (60000));
        EXPECT_EQ (child.getExitCode(), 0u) << output;
        // The exit code alone is not enough: a filter that matched nothing would also exit with 0
        // without running a test.
        EXPECT_TRUE (output.contains ("[  PASSED  ] 1 test")) << output;
        return;
    }

    // Runs only in the child, where nothing in the process has copied.
    EXPECT_FALSE (StateClipboard::getShared().canPaste (parameterTreeType()));

    OnScreenInstance instance;
    const auto before = instance.slotStateText (0);
    instance.chooseFromMenu (0, Row::pasteStateRow);
    ASSERT_NE (instance.shownMenu(), nullptr) << "a click on the disabled row leaves the menu open";
    EXPECT_FALSE (instance.shownMenu()->getRow (Row::pasteStateRow).isEnabled());
    EXPECT_EQ (instance.slotStateText (0), before);
    instance.menus().closeAll();
    deliverMessages();
}

//==============================================================================
TEST_F (StateMenuTest, ResettingTheActiveSlotPutsTheLiveControlsToTheirDefaults)
{
    first.loadPresetAndChangeIt (presetX, -27.0f);
    first.setNatural (ParamIDs::bypass, 1.0f);

    first.chooseFromMenu (0, Row::resetRow);
    deliverMessages();

    // Every parameter must be a ranged one; the check is made in natural units with a tolerance of
    // 1e-4.
    for (auto* parameter : first.processor.getParameters())
    {
        auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        ASSERT_NE (ranged, nullptr);
        // getValue is normalised, so 1 is bypass on, the value set before the reset.
        if (ranged->paramID == ParamIDs::bypass)
            EXPECT_FLOAT_EQ (ranged->getValue(), 1.0f) << "bypass belongs to neither slot";
        else
            EXPECT_NEAR (ranged->convertFrom0to1 (ranged->getValue()), ranged->convertFrom0to1 (ranged->getDefaultValue()), 1.0e-4f)
                << ranged->paramID;
    }
    // A reset takes the Default factory key and an unmodified flag, not a bare set of defaults.
    EXPECT_EQ (first.slots().getPresetKey (0), "Factory/Default");
    EXPECT_FALSE (first.slots().isModified (0));
    EXPECT_EQ (first.display(), " Default ");
    expectSlotFlash (first, 0);
}

TEST_F (StateMenuTest, ResettingTheInactiveSlotLeavesTheLiveControlsAlone)
{
    first.slots().switchToB();
    first.loadPresetAndChangeIt (presetY, -19.0f);
    first.slots().switchToA();
    first.loadPresetAndChangeIt (presetX, -27.0f);
    const auto live = first.slotStateText (0);

    first.chooseFromMenu (1, Row::resetRow);
    deliverMessages();

    // The live slot A is compared as a whole, so the reset of B changed none of it.
    EXPECT_EQ (first.slotStateText (0), live);
    EXPECT_EQ (first.slots().getPresetKey (1), "Factory/Default");
    EXPECT_FALSE (first.slots().isModified (1));
    EXPECT_EQ (first.display(), " Bass Thicker * ");
    expectSlotFlash (first, 1);

    // Only after switching does B's reset state become live, so the threshold must then equal its
    // default.
    first.editor->getTopBar().slotB.triggerClick();
    deliverMessages();
    EXPECT_FLOAT_EQ (first.natural (ParamIDs::threshold),
                     testing_helpers::param (first.processor, ParamIDs::threshold)
                         .convertFrom0to1 (testing_helpers::param (first.processor, ParamIDs::threshold).getDefaultValue()));
    EXPECT_EQ (first.display(), " Default ");
}

//==============================================================================
TEST_F (StateMenuTest, MenuMatchesItsReferencePictures)
{
    for (const auto canPaste : { true, false })
    {
        // The menu is built without an editor for slot 0, once with each paste state, and drawn on
        // a transparent background.
        OrloStateMenu menu (0, canPaste);
        const auto name = juce::String ("state-menu-") + (canPaste ? "paste-enabled" : "paste-disabled");
        EXPECT_TRUE (testing_helpers::matchesGolden (component_testing::render (menu, juce::Colours::transparentBlack), name));
    }

    // The menu where it is used.
    first.rightClickSlot (1);
    auto* box = first.menus().getShown (MenuCallouts::Menu::stateMenu);
    ASSERT_NE (box, nullptr);
    // Passing true moves the box straight to where its animation would end, so the picture shows
    // its final place.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (box, true);
    // The picture covers the box and slot A's button with 24 pixels of margin around them.
    const auto area = box->getBounds().getUnion (EditorLayout::slotAButton).expanded (24);
    EXPECT_TRUE (testing_helpers::matchesGolden (first.editor->createComponentSnapshot (area), "state-menu-in-editor"));
}
