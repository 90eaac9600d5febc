#include "editor/EditorTesting.h"

#include "dialogs/EmbeddedDialogs.h"
#include "dialogs/OrloSizeMenu.h"
#include "editor/shell/EditorSizeSetting.h"
#include "kit/controls/ScHpfControl.h"
#include "kit/look/EditorSizes.h"
#include "parameters/ParameterIDs.h"

#include <limits>

// The size the user chooses for the editor: kept in a settings file for the next editor, the
// whole editor scaled with its layout unchanged, a host's window that follows or refuses, the
// menus that offer the sizes, and controls that keep their feel at every size.
namespace
{
using testing_helpers::runTimerToEnd;
using testing_helpers::stepTimer;
using Rect = juce::Rectangle<int>;

//==============================================================================
// The settings file on its own, in a folder of the test's.
class SizeSettingsFile : public ::testing::Test
{
protected:
    void TearDown() override { folder.deleteRecursively(); }

    void write (const juce::String& content)
    {
        ASSERT_TRUE (file.getParentDirectory().createDirectory());
        ASSERT_TRUE (file.replaceWithText (content));
    }

    juce::File folder = testing_helpers::makeUniqueTempFolder ("brisa-size-settings");
    juce::File file = EditorSizeSetting::defaultFile (folder);
};

TEST_F (SizeSettingsFile, LivesInTheMakersFolderUnderTheApplicationData)
{
    EXPECT_EQ (file, folder.getChildFile ("orloDSP").getChildFile ("Brisa").getChildFile ("Editor.settings"));
    EXPECT_EQ (EditorSizeSetting().getFile(), EditorSizeSetting::defaultFile (EditorSizeSetting::userApplicationDataFolder()));
    EXPECT_EQ (EditorSizeSetting::userApplicationDataFolder(), juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
}

TEST_F (SizeSettingsFile, EverySizeIsWrittenAsXmlAndReadBack)
{
    const EditorSizeSetting setting (file);
    EXPECT_FLOAT_EQ (setting.load(), 1.0f) << "no file yet: 100 %";

    for (const auto size : EditorSizes::choices)
    {
        ASSERT_TRUE (setting.save (size));
        EXPECT_FLOAT_EQ (setting.load(), size);

        const auto xml = juce::parseXML (file);
        ASSERT_NE (xml, nullptr);
        EXPECT_TRUE (xml->hasTagName ("PROPERTIES"));
        const auto* value = xml->getChildByAttribute ("name", "scale");
        ASSERT_NE (value, nullptr);
        EXPECT_DOUBLE_EQ (value->getDoubleAttribute ("val"), size);
    }
}

TEST_F (SizeSettingsFile, KeepsWhatElseTheFileHolds)
{
    write (R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="theme" val="dark"/><VALUE name="scale" val="1.25"/></PROPERTIES>)");
    const EditorSizeSetting setting (file);
    EXPECT_FLOAT_EQ (setting.load(), 1.25f);
    ASSERT_TRUE (setting.save (1.75f));

    const auto xml = juce::parseXML (file);
    ASSERT_NE (xml, nullptr);
    ASSERT_NE (xml->getChildByAttribute ("name", "theme"), nullptr);
    EXPECT_EQ (xml->getChildByAttribute ("name", "theme")->getStringAttribute ("val"), "dark");
    EXPECT_FLOAT_EQ (setting.load(), 1.75f);
}

// What a person, another version or a damaged disk may leave, and the size it gives.
struct StoredCase
{
    const char* content;
    float expected;
};

juce::String withScale (const char* text)
{
    return juce::String (R"(<?xml version="1.0" encoding="UTF-8"?><PROPERTIES><VALUE name="scale" val=")") + text + "\"/></PROPERTIES>";
}

TEST_F (SizeSettingsFile, UnusableContentFallsBackSensibly)
{
    const StoredCase numbers[] {
        { "2", 2.0f },      { "1.5", 1.5f },  { " 1.25 ", 1.25f }, { "+1.75", 1.75f }, { "1.3", 1.3f }, // in range: as written
        { "0.5", 0.75f },   { "0.1", 0.75f }, { "3", 2.0f },       { "200", 2.0f },                    // out of range: nearest end
        { "0", 1.0f },      { "-1.5", 1.0f }, { "nan", 1.0f },     { "inf", 1.0f },  { "1e400", 1.0f },
        { "abc", 1.0f },    { "", 1.0f },     { "1,5", 1.0f },     { "1.2.3", 1.0f }, { "150%", 1.0f }, // no number: 100 %
    };
    for (const auto& stored : numbers)
    {
        write (withScale (stored.content));
        EXPECT_FLOAT_EQ (EditorSizeSetting (file).load(), stored.expected) << "scale=\"" << stored.content << "\"";
    }

    const StoredCase files[] {
        { "not xml at all", 1.0f },
        { R"(<PROPERTIES><VALUE name="scale" val="2")", 1.0f },
        { R"(<SETTINGS><VALUE name="scale" val="2"/></SETTINGS>)", 1.0f },
        { R"(<PROPERTIES><VALUE name="size" val="2"/></PROPERTIES>)", 1.0f },
        { "", 1.0f },
    };
    for (const auto& stored : files)
    {
        write (stored.content);
        EXPECT_FLOAT_EQ (EditorSizeSetting (file).load(), stored.expected) << stored.content;
    }

    // A damaged file is replaced by a good one when a size is chosen.
    write ("not xml at all");
    ASSERT_TRUE (EditorSizeSetting (file).save (1.5f));
    EXPECT_FLOAT_EQ (EditorSizeSetting (file).load(), 1.5f);
}

TEST_F (SizeSettingsFile, AFolderThatCannotBeMadeIsReportedAndReadsAsTheStandardSize)
{
    // A file where the maker's folder should be: a barrier that holds even for root.
    ASSERT_TRUE (folder.getChildFile ("orloDSP").replaceWithText ("in the way"));
    const EditorSizeSetting setting (file);
    EXPECT_FALSE (setting.save (2.0f));
    EXPECT_FLOAT_EQ (setting.load(), 1.0f);
}

TEST_F (SizeSettingsFile, WithoutAnApplicationDataFolderNothingIsWritten)
{
    // Asserted first: a path built from no folder would start at the drive's root, and the
    // saving below would make folders there.
    ASSERT_EQ (EditorSizeSetting::defaultFile (juce::File()), juce::File());

    const EditorSizeSetting setting (EditorSizeSetting::defaultFile (juce::File()));
    EXPECT_FALSE (setting.save (1.5f));
    EXPECT_FLOAT_EQ (setting.load(), 1.0f);
}

//==============================================================================
/** A host's window around the editor: it takes the editor's scaled size, as the Standalone
    window and JUCE's VST3 wrapper do, or keeps its own, as a host that refuses a resize. */
class HostWindow : public juce::Component,
                   private juce::ComponentListener
{
public:
    HostWindow (juce::Component& e, bool follows) : editor (&e), following (follows)
    {
        addAndMakeVisible (e);
        e.addComponentListener (this);
        fit();
    }

    ~HostWindow() override
    {
        if (editor != nullptr)
        {
            editor->removeComponentListener (this);
            removeChildComponent (editor);
        }
    }

    /** Takes the size the editor is shown at: a host's answer to the resize request. */
    void fit() { setSize (shownArea().getWidth(), shownArea().getHeight()); }

    /** The host's own size put back onto the editor, as JUCE's VST3 wrapper does when the host
        answers with the window's old size. */
    void squeezeEditor() { editor->setBounds (editor->getLocalArea (this, getLocalBounds()).withPosition (0, 0)); }

    bool showsEditorWhole() const { return getLocalBounds().contains (shownArea()); }

private:
    void componentMovedOrResized (juce::Component&, bool, bool) override
    {
        if (following)
            fit();
    }

    juce::Rectangle<int> shownArea() const { return getLocalArea (editor, editor->getLocalBounds()); }

    juce::Component::SafePointer<juce::Component> editor;
    bool following;
};

class EditorSize : public EditorTest
{
protected:
    void reopenWithStoredSize (float size)
    {
        closeEditor();
        ASSERT_TRUE (EditorSizeSetting (sizeSettingsFile).save (size));
        openEditor();
    }

    float storedSize() const { return EditorSizeSetting (sizeSettingsFile).load(); }

    WindowFollowCheck& followCheck() { return editor->getWindowFollowCheck(); }
};

TEST_F (EditorSize, OpensAtTheStoredSizeWithItsLayoutUnchanged)
{
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 1.0f) << "100 % when nothing was chosen yet";
    EXPECT_TRUE (editor->getTransform().isIdentity());

    for (const auto size : EditorSizes::choices)
    {
        reopenWithStoredSize (size);
        const HostWindow window (*editor, true);

        EXPECT_FLOAT_EQ (editor->getChosenSize(), size);
        EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (size));
        EXPECT_EQ (editor->getBounds(), Rect (0, 0, 832, 480)) << "the layout's own size";
        EXPECT_EQ (window.getBounds(), Rect (0, 0, juce::roundToInt (832.0f * size), juce::roundToInt (480.0f * size)));
        EXPECT_EQ (editor->getMainControls().get (MainControls::threshold).getBounds(), EditorLayout::thresholdSlider);
        EXPECT_EQ (editor->getAboutPanel().size.getButtonText(), "SIZE " + juce::String (juce::roundToInt (size * 100.0f)) + "%");
        EXPECT_FALSE (followCheck().isTimerRunning()) << "opening asks nothing of the host";
    }
}

TEST_F (EditorSize, AChoiceIsRememberedForTheNextEditor)
{
    const HostWindow window (*editor, true);
    editor->chooseSize (1.5f);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (1.5f));
    EXPECT_EQ (window.getBounds(), Rect (0, 0, 1248, 720));
    EXPECT_FLOAT_EQ (storedSize(), 1.5f);
    EXPECT_EQ (editor->getAboutPanel().size.getButtonText(), "SIZE 150%");

    closeEditor();
    openEditor();
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 1.5f);

    // A request outside the range is kept within it.
    editor->chooseSize (5.0f);
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 2.0f);
    EXPECT_FLOAT_EQ (storedSize(), 2.0f);
}

TEST_F (EditorSize, TheHostsScaleAndTheChosenSizeMultiply)
{
    editor->chooseSize (2.0f);
    editor->setScaleFactor (1.5f);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (3.0f));
    EXPECT_FLOAT_EQ (editor->getHostScale(), 1.5f);
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 2.0f);
    EXPECT_FLOAT_EQ (storedSize(), 2.0f) << "the host's scale is no choice of the user's";

    editor->chooseSize (1.0f);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (1.5f));

    for (const auto nonsense : { 0.0f, -2.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity() })
    {
        editor->setScaleFactor (nonsense);
        EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (1.5f)) << nonsense;
    }
}

TEST_F (EditorSize, AWindowThatFollowsKeepsTheNewSize)
{
    HostWindow window (*editor, true);
    editor->chooseSize (2.0f);
    EXPECT_EQ (window.getBounds(), Rect (0, 0, 1664, 960));

    runTimerToEnd (followCheck());
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 2.0f);
    EXPECT_FLOAT_EQ (storedSize(), 2.0f);
    EXPECT_TRUE (window.showsEditorWhole());
}

TEST_F (EditorSize, AHostThatAnswersOnALaterMessageIsWaitedFor)
{
    HostWindow window (*editor, false);
    editor->chooseSize (2.0f);
    EXPECT_FALSE (window.showsEditorWhole());

    stepTimer (followCheck(), 0.5 * WindowFollowCheck::graceMs);
    window.fit();
    runTimerToEnd (followCheck());
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 2.0f);
    EXPECT_TRUE (window.showsEditorWhole());
}

TEST_F (EditorSize, AHostThatRefusesTheResizeKeepsTheEditorWholeAtItsOldSize)
{
    // The host keeps its window as it was, or puts its old size back onto the editor.
    for (const bool squeezes : { false, true })
    {
        SCOPED_TRACE (squeezes ? "squeezed" : "window kept");
        HostWindow window (*editor, false);
        editor->chooseSize (1.5f);
        if (squeezes)
            window.squeezeEditor();

        stepTimer (followCheck(), WindowFollowCheck::graceMs - 50.0);
        EXPECT_FLOAT_EQ (editor->getChosenSize(), 1.5f) << "the host may still answer";

        runTimerToEnd (followCheck());
        EXPECT_FLOAT_EQ (editor->getChosenSize(), 1.0f);
        EXPECT_TRUE (editor->getTransform().isIdentity());
        EXPECT_EQ (editor->getBounds(), Rect (0, 0, 832, 480));
        EXPECT_TRUE (window.showsEditorWhole());
        EXPECT_EQ (window.getBounds(), Rect (0, 0, 832, 480));
        EXPECT_EQ (editor->getAboutPanel().size.getButtonText(), "SIZE 100%");
        EXPECT_FLOAT_EQ (storedSize(), 1.0f) << "the setting says what is shown";
    }
}

TEST_F (EditorSize, ClosingWhileTheHostIsAskedLeavesNothingRunning)
{
    const HostWindow window (*editor, false);
    editor->chooseSize (2.0f);
    ASSERT_TRUE (followCheck().isTimerRunning());
    closeEditor();
    pumpMessages (50);
    EXPECT_FLOAT_EQ (storedSize(), 2.0f);
}

//==============================================================================
// Controls measured in screen pixels: at 200 % the same hand movement covers half as many of
// the editor's own pixels.
TEST_F (EditorSize, DragsAndWheelStepsKeepTheirFeelAtEverySize)
{
    auto& attack = editor->getMainControls().get (MainControls::attack);
    auto& ratio = editor->getMainControls().get (MainControls::ratio);
    auto& highPass = editor->getInfoPanel().sidechainHighPass;

    for (const auto size : { 1.0f, 2.0f, 0.75f, 1.25f })
    {
        SCOPED_TRACE (size);
        editor->chooseSize (size);
        const auto onScreen = [size] (float screenPixels) { return screenPixels / size; };

        // A knob: 250 screen pixels up is half its range, 500 the whole (give or take the
        // rounding of the distance to whole pixels of the control's).
        attack.setValue (attack.getMinimum());
        const auto start = attack.getLocalBounds().getCentre().toFloat();
        component_testing::dragBy (attack, start, { 0.0f, -onScreen (250.0f) });
        EXPECT_NEAR (attack.valueToProportionOfLength (attack.getValue()), 0.5, 0.01);
        component_testing::dragBy (attack, start, { 0.0f, -onScreen (250.0f) });
        EXPECT_NEAR (attack.valueToProportionOfLength (attack.getValue()), 1.0, 0.002);

        // The ratio slider covers its range in 250 screen pixels.
        ratio.setValue (ratio.getMinimum());
        component_testing::dragBy (ratio, ratio.getLocalBounds().getCentre().toFloat(), { 0.0f, -onScreen (250.0f) });
        EXPECT_EQ (ratio.getValue(), ratio.getMaximum());

        // The sidechain high-pass: 25 screen pixels up from 100 Hz is 110 Hz; one wheel step 1 Hz.
        highPass.setFrequency (100.0f);
        const auto centre = highPass.getLocalBounds().getCentre().toFloat();
        component_testing::dragBy (highPass, centre, { 0.0f, -onScreen (25.0f) });
        EXPECT_EQ (natural (ParamIDs::hpfSidechain), 101.0f) << "index 101 is 110 Hz";
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = 0.1f;
        highPass.mouseWheelMove (component_testing::mouseEvent (highPass, centre, {}, centre), wheel);
        EXPECT_EQ (natural (ParamIDs::hpfSidechain), 102.0f);
    }
}

//==============================================================================
// The sizes as the user reaches them: a right-click on the background, or the about panel. The
// editor sits in a window of the host's, as the plug-in formats and the Standalone put it, and
// is used through that window.
class SizeMenus : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        window = std::make_unique<HostWindow> (*editor, true);
        window->addToDesktop (0);
        window->setVisible (true);
        pumpMessages (30);
    }

    void TearDown() override
    {
        window.reset();
        EditorTest::TearDown();
    }

    /** A press and release at a point of the editor, as its window gets them. */
    void pressAt (juce::Point<int> position, juce::ModifierKeys button = component_testing::leftButton)
    {
        const auto inWindow = window->getLocalPoint (editor.get(), position).toFloat();
        for (const auto& mods : { juce::ModifierKeys(), button, juce::ModifierKeys() })
        {
            // Far enough apart that no two presses make a double-click.
            eventTime += 500;
            window->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, mods,
                                                 juce::MouseInputSource::defaultPressure,
                                                 juce::MouseInputSource::defaultOrientation, eventTime);
        }
    }

    void pressOn (juce::Component& target, juce::ModifierKeys button = component_testing::leftButton)
    {
        pressAt (editor->getLocalPoint (&target, target.getLocalBounds().getCentre()), button);
    }

    OrloDialog::OrloSizeMenu* sizeMenu()
    {
        auto* box = editor->getMenus().getShown (MenuCallouts::Menu::sizeMenu);
        return box != nullptr ? dynamic_cast<OrloDialog::OrloSizeMenu*> (box->getChildComponent (0)) : nullptr;
    }

    juce::Rectangle<int> sizeMenuArea() { return editor->getMenus().getShown (MenuCallouts::Menu::sizeMenu)->getBounds(); }

    /** The row that is lit: the size in use. */
    int litRow()
    {
        int lit = -1;
        for (int row = 0; row < OrloDialog::OrloSizeMenu::numRows; ++row)
            if (sizeMenu()->getRow (row).getToggleState())
                lit = (lit == -1 ? row : -2);
        return lit;
    }

    std::unique_ptr<HostWindow> window;
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

TEST_F (SizeMenus, ARightClickOnTheBackgroundOffersEverySizeAndARowChoosesOne)
{
    // On a control a right-click offers nothing.
    pressOn (editor->getMainControls().get (MainControls::threshold), component_testing::rightButton);
    EXPECT_EQ (sizeMenu(), nullptr);

    const juce::Point<int> background { 20, 100 };
    pressAt (background, component_testing::rightButton);
    ASSERT_NE (sizeMenu(), nullptr);
    EXPECT_EQ (sizeMenuArea(), Rect (20, 100, OrloDialog::OrloSizeMenu::menuWidth, 6 * 32)) << "opens where the click was";
    for (int row = 0; row < OrloDialog::OrloSizeMenu::numRows; ++row)
        EXPECT_EQ (sizeMenu()->getRow (row).getButtonText(), EditorSizes::percentText (EditorSizes::choices[(size_t) row]));
    EXPECT_EQ (litRow(), 1) << "100 % is in use";

    pressOn (sizeMenu()->getRow (5));
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 2.0f);
    EXPECT_EQ (editor->getTransform(), juce::AffineTransform::scale (2.0f));
    EXPECT_EQ (sizeMenu(), nullptr) << "the menu closes with the choice";
    EXPECT_EQ (window->getPeer()->getBounds().getWidth(), 1664) << "the window follows";
    EXPECT_FLOAT_EQ (EditorSizeSetting (sizeSettingsFile).load(), 2.0f);
    ASSERT_TRUE (testing_helpers::deliverPostedMessages()) << "the closed menu goes";

    // Near the bottom right the menu stays inside the editor; it now marks 200 %.
    pressAt ({ 820, 470 }, component_testing::rightButton);
    ASSERT_NE (sizeMenu(), nullptr);
    EXPECT_EQ (sizeMenuArea(), Rect (832 - OrloDialog::OrloSizeMenu::menuWidth, 480 - 6 * 32, OrloDialog::OrloSizeMenu::menuWidth, 6 * 32));
    EXPECT_EQ (litRow(), 5);
    pressOn (sizeMenu()->getRow (1));
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 1.0f);
}

TEST_F (SizeMenus, TheAboutPanelsSizeButtonOpensTheSizesBesideItAndThePanelStays)
{
    auto& about = editor->getAboutPanel();
    pressOn (editor->getLogoHitbox());
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&about, true);
    ASSERT_TRUE (about.isVisible());
    EXPECT_EQ (about.size.getButtonText(), "SIZE 100%");

    pressOn (about.size);
    ASSERT_NE (sizeMenu(), nullptr);
    const auto button = editor->getLocalArea (&about, about.size.getBounds());
    EXPECT_EQ (sizeMenuArea().getX(), button.getRight() + 8);
    EXPECT_EQ (sizeMenuArea().getY() + 32, button.getY()) << "the 100 % row is level with the button";

    pressOn (sizeMenu()->getRow (2));
    EXPECT_FLOAT_EQ (editor->getChosenSize(), 1.25f);
    EXPECT_TRUE (about.isVisible()) << "choosing from the panel's menu keeps the panel";
    EXPECT_EQ (about.size.getButtonText(), "SIZE 125%");
    ASSERT_TRUE (testing_helpers::deliverPostedMessages()) << "the closed menu goes";

    // Opened again, the 125 % row sits on the button.
    pressOn (about.size);
    ASSERT_NE (sizeMenu(), nullptr);
    EXPECT_EQ (sizeMenuArea().getY() + 2 * 32, button.getY());
    EXPECT_EQ (litRow(), 2);

    // A press elsewhere closes the menu.
    pressAt (EditorLayout::thresholdSlider.getCentre());
    EXPECT_TRUE (testing_helpers::pumpUntil ([this] { return sizeMenu() == nullptr; }));
}

TEST_F (SizeMenus, ADialogTakesTheRightClickToo)
{
    OrloDialog::showMessageBox (editor.get(), "Preset Missing", "Gone.", "OK", {}, nullptr);
    ASSERT_TRUE (editor->isDialogShowing());
    pressAt ({ 20, 100 }, component_testing::rightButton);
    EXPECT_EQ (sizeMenu(), nullptr);
}
} // namespace
