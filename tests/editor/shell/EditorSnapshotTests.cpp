#include "editor/EditorTesting.h"
#include "support/GoldenImages.h"

#include "dialogs/PresetCalloutContent.h"
#include "dialogs/TextInputContent.h"
#include "parameters/ParameterIDs.h"

// Pictures of the whole editor, compared with their references and written to out/editor/ for
// a person to compare with the artwork previews (out/preview-modern.png and
// out/preview-vintage.png). And the user's manual's pictures, taken from the editor in a real
// window.
namespace
{
using testing_helpers::runTimerToEnd;

class EditorSnapshots : public EditorTest
{
protected:
    juce::Image takePicture()
    {
        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (picture.getWidth(), EditorLayout::width);
        EXPECT_EQ (picture.getHeight(), EditorLayout::height);
        return picture;
    }

    void snapshot (const juce::String& name)
    {
        EXPECT_TRUE (testing_helpers::matchesGolden (takePicture(), name, 3, "editor"));
    }

    void switchLook (float mod)
    {
        setNatural (ParamIDs::mod, mod);
        editor->handleAsyncUpdate();
        runTimerToEnd (editor->getVintageAnimation());
        runTimerToEnd (editor->getBackgroundLayer());
    }

    /** Runs a command and lets its panel fade finish at once. */
    void command (EditorCommand id, juce::Component& panel)
    {
        editor->handleCommandMessage (id);
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&panel, true);
    }
};

TEST_F (EditorSnapshots, ModernAndVintage)
{
    snapshot ("editor-modern");
    switchLook (1.0f);
    snapshot ("editor-vintage");
}

TEST_F (EditorSnapshots, InfoPanelInBothLooks)
{
    command (ToggleInfoPanel, editor->getInfoPanel());
    ASSERT_TRUE (editor->getInfoPanel().isVisible());
    snapshot ("editor-info-panel-modern");
    switchLook (1.0f);
    snapshot ("editor-info-panel-vintage");
}

TEST_F (EditorSnapshots, AboutPanelAndBypassShade)
{
    component_testing::click (editor->getLogoHitbox());
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&editor->getAboutPanel(), true);
    ASSERT_TRUE (editor->getAboutPanel().isVisible());
    setNatural (ParamIDs::bypass, 1.0f);
    editor->handleAsyncUpdate();
    runTimerToEnd (editor->getBypassShade());
    runTimerToEnd (editor->getClickFlash());
    snapshot ("editor-about-panel-bypassed");
}

TEST_F (EditorSnapshots, DeveloperPages)
{
    command (ToggleDeveloperPanel, editor->getDeveloperPanel());
    for (int page = 0; page < DevPanelKnobs::numPages; ++page)
    {
        editor->getDeveloperPanel().setPage (page);
        snapshot ("editor-developer-page-" + juce::String (page + 1));
    }
}

// The manual shows the editor as a musician sees it: in its window, with music playing. Each
// test puts the editor in a host-like window in one state the manual pictures, runs a steady
// tone through the processor while the meters poll it as their timer would, and compares what
// the window shows with the manual's picture. BRISA_UPDATE_GOLDEN=1 retakes the pictures into
// resources/manual/images.
class ManualPictures : public EditorSnapshots
{
protected:
    void SetUp() override
    {
        EditorSnapshots::SetUp();
        window = std::make_unique<juce::DocumentWindow> ("Brisa", juce::Colours::black, 0);
        window->setUsingNativeTitleBar (true);
        window->setContentNonOwned (editor.get(), true);
        window->setVisible (true);
        ASSERT_TRUE (testing_helpers::pumpUntil ([this] { return editor->isShowing(); }));
    }

    void TearDown() override
    {
        window.reset();
        EditorSnapshots::TearDown();
    }

    /** A second of a 220 Hz tone at full scale, with the gain drift's seed fixed so the meters
        come to the same light every time. */
    void playTone()
    {
        constexpr double sampleRate = 48000.0;
        constexpr int blockSize = 512;
        processor.setFixedDriftSeed (1);
        processor.prepareToPlay (sampleRate, blockSize);

        juce::AudioBuffer<float> buffer (2, blockSize);
        juce::MidiBuffer midi;
        for (int block = 0; block * blockSize < (int) sampleRate; ++block)
        {
            for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
                for (int i = 0; i < blockSize; ++i)
                    buffer.setSample (channel, i, (float) std::sin (juce::MathConstants<double>::twoPi * 220.0
                                                                    * (block * blockSize + i) / sampleRate));
            processor.processBlock (buffer, midi);
            editor->getGainReductionMeter().pollMeters();
            editor->getPeakMeter().pollMeters();
        }
    }

    void expectManualPicture (const juce::String& name)
    {
        ASSERT_EQ (window->getContentComponent(), editor.get());
        ASSERT_TRUE (editor->isShowing());
        playTone();

        const auto reference = juce::File (BRISA_MANUAL_IMAGE_DIR).getChildFile (name + ".png");
        const auto actual = juce::File (BRISA_GUI_OUT_DIR).getChildFile ("manual").getChildFile (name + ".actual.png");
        EXPECT_TRUE (testing_helpers::matchesReference (takePicture(), reference, actual, 3, "manual"));
    }

    std::unique_ptr<juce::DocumentWindow> window;
};

TEST_F (ManualPictures, Default)
{
    expectManualPicture ("editor");
}

TEST_F (ManualPictures, InfoPanel)
{
    command (ToggleInfoPanel, editor->getInfoPanel());
    expectManualPicture ("info-panel");
}

TEST_F (ManualPictures, VintageLook)
{
    switchLook (1.0f);
    expectManualPicture ("vintage");
}

TEST_F (ManualPictures, AboutPanel)
{
    component_testing::click (editor->getLogoHitbox());
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&editor->getAboutPanel(), true);
    expectManualPicture ("about-panel");
}

TEST_F (ManualPictures, DeveloperPanelFirstPage)
{
    command (ToggleDeveloperPanel, editor->getDeveloperPanel());
    expectManualPicture ("developer-panel");
}
} // namespace

namespace
{
// A user's session with presets in the real window, by mouse and keyboard through the window:
// choose a factory preset in the browser, save a preset of one's own under a typed name, and
// compare it on slot B with the factory preset on slot A. The browser's picture goes into the
// user's manual.
class PresetsInTheWindow : public ManualPictures
{
protected:
    void SetUp() override
    {
        ManualPictures::SetUp();
        ASSERT_TRUE (testing_helpers::pumpUntil ([this] { return window->getPeer()->isFocused(); }));
        pumpMessages (30);
        editor->grabKeyboardFocus();
    }

    void sendMouse (juce::Point<int> inEditor, juce::ModifierKeys mods)
    {
        eventTime += 500;
        const auto inWindow = window->getLocalPoint (editor.get(), inEditor).toFloat();
        window->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, inWindow, mods,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, eventTime);
    }

    /** A click, then the editor's pending update delivered; what comes later by message a
        test waits for with `eventually`. */
    void clickAt (juce::Point<int> inEditor)
    {
        sendMouse (inEditor, {});
        sendMouse (inEditor, juce::ModifierKeys::leftButtonModifier);
        sendMouse (inEditor, {});
        editor->handleAsyncUpdate();
    }

    template <typename Condition>
    static bool eventually (Condition&& condition)
    {
        return testing_helpers::pumpUntil (std::forward<Condition> (condition));
    }

    void clickOn (juce::Component& target)
    {
        clickAt (editor->getLocalPoint (&target, target.getLocalBounds().getCentre()));
    }

    void typeText (const juce::String& text)
    {
        for (auto character : text)
            window->getPeer()->handleKeyPress (juce::KeyPress ((int) character, {}, character));
    }

    OrloDialog::PresetCalloutContent* browser()
    {
        if (auto* box = editor->getMenus().getShown (MenuCallouts::Menu::presetBrowser))
            return dynamic_cast<OrloDialog::PresetCalloutContent*> (box->getChildComponent (0));
        return nullptr;
    }

    /** Clicks the browser's row of a key, scrolled into view as a user would. */
    void clickBrowserRow (const std::function<bool (const OrloDialog::PresetBrowserItem&)>& matches)
    {
        auto* content = browser();
        ASSERT_NE (content, nullptr);
        for (int row = 0; row < content->getNumVisibleRows(); ++row)
        {
            if (! matches (content->getVisibleItem (row)))
                continue;
            auto& list = content->getList();
            list.scrollToEnsureRowIsOnscreen (row);
            clickAt (editor->getLocalPoint (&list, list.getRowPosition (row, true).getCentre()));
            return;
        }
        FAIL() << "no such row";
    }

    juce::String display() { return editor->getTopBar().presetDisplay.getButtonText(); }

    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

TEST_F (PresetsInTheWindow, ChooseSaveAndCompareOnTwoSlots)
{
    const auto user = processor.getPresetManager()->getUserFolder();
    user.deleteRecursively();
    user.createDirectory();
    editor->getPresetSelection().refreshPresetList();

    // The browser opens under the display; a factory preset is picked.
    clickOn (editor->getTopBar().presetDisplay);
    ASSERT_TRUE (eventually ([this] { return browser() != nullptr; }));
    clickBrowserRow ([] (const auto& item) { return item.key == "Factory/Kick Snappy"; });
    EXPECT_TRUE (eventually ([this] { return browser() == nullptr; }));
    EXPECT_TRUE (eventually ([this] { return display() == " Kick Snappy "; })) << display();

    clickOn (editor->getTopBar().presetDisplay);
    ASSERT_TRUE (eventually ([this] { return browser() != nullptr; }));
    // The picture shows where the fades and glides arrive.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (editor->getMenus().getShown (MenuCallouts::Menu::presetBrowser), true);
    runTimerToEnd (editor->getPresetFlash());
    for (auto* button : { &editor->getTopBar().previousPreset, &editor->getTopBar().presetDisplay, &editor->getTopBar().nextPreset })
        runTimerToEnd (*button);
    expectManualPicture ("preset-browser");

    clickAt ({ 700, 440 });
    EXPECT_TRUE (eventually ([this] { return browser() == nullptr; })) << "a click outside closes it";

    // On slot B the same preset, changed, is saved under a typed name.
    clickOn (editor->getTopBar().slotB);
    EXPECT_EQ (processor.getSlots().getActiveSlot(), 1);
    clickOn (editor->getTopBar().presetDisplay);
    ASSERT_TRUE (eventually ([this] { return browser() != nullptr; }));
    clickBrowserRow ([] (const auto& item) { return item.key == "Factory/Kick Snappy"; });
    ASSERT_TRUE (eventually ([this] { return browser() == nullptr; }));
    setNatural (ParamIDs::threshold, -30.0f);
    editor->handleAsyncUpdate();
    EXPECT_TRUE (eventually ([this] { return display() == " Kick Snappy * "; })) << display();

    clickOn (editor->getTopBar().presetDisplay);
    ASSERT_TRUE (eventually ([this] { return browser() != nullptr; }));
    clickBrowserRow ([] (const auto& item) { return item.kind == OrloDialog::PresetBrowserItem::Kind::savePreset; });
    ASSERT_TRUE (eventually ([this] { return editor->getLatestDialog() != nullptr; }));
    auto* entry = dynamic_cast<OrloDialog::TextInputContent*> (&editor->getLatestDialog()->getContent());
    ASSERT_NE (entry, nullptr);
    EXPECT_EQ (entry->getText(), "Kick Snappy");
    clickOn (entry->getEditor());
    window->getPeer()->handleKeyPress (juce::KeyPress ('a', juce::ModifierKeys::commandModifier, 'a'));
    typeText ("Kick Tight");
    window->getPeer()->handleKeyPress (juce::KeyPress (juce::KeyPress::returnKey));

    EXPECT_TRUE (eventually ([this] { return ! editor->isDialogShowing(); }));
    EXPECT_TRUE (user.getChildFile ("Kick Tight.orlo").existsAsFile());
    EXPECT_TRUE (eventually ([this] { return display() == " Kick Tight "; })) << display();

    // Back and forth between the two.
    clickOn (editor->getTopBar().slotA);
    EXPECT_TRUE (eventually ([this] { return display() == " Kick Snappy "; })) << display();
    clickOn (editor->getTopBar().slotB);
    EXPECT_TRUE (eventually ([this] { return display() == " Kick Tight "; })) << display();
    EXPECT_EQ (processor.getSlots().getPresetKey (0), "Factory/Kick Snappy");
    EXPECT_EQ (processor.getSlots().getPresetKey (1), "User/Kick Tight");
    user.deleteRecursively();
}
} // namespace
