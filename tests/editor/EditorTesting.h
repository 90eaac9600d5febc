#pragma once

#include "dialogs/ConfirmContent.h"
#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/TextInputContent.h"
#include "editor/shell/BrisaAudioProcessorEditor.h"
#include "kit/look/EditorLayout.h"
#include "plugin/BrisaAudioProcessor.h"
#include "support/AnimationStepping.h"
#include "support/ComponentTesting.h"
#include "support/MessageLoop.h"
#include "support/ProcessorHelpers.h"
#include "support/TempFolder.h"

#include <memory>

// A real processor with its editor on manual time. The processor installs its presets into
// the test program's temporary HOME; the editor keeps its size in a settings file of the
// test's own (100 % unless the test chooses another), and its browser launcher only records
// what it was asked to open.
class EditorTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        ManualTimeTest::SetUp();
        openEditor();
    }

    void TearDown() override
    {
        closeEditor();
        settingsFolder.deleteRecursively();
        ManualTimeTest::TearDown();
    }

    void openEditor()
    {
        editor = std::make_unique<BrisaAudioProcessorEditor> (processor, sizeSettingsFile);
        editor->getLinks().launch = [this] (const juce::URL& url) { launched.add (url.toString (false)); };
    }

    void closeEditor() { editor.reset(); }

    /** Runs the editor's posted updates and the message loop for a while, for what needs no
        checking; what a test expects to happen it waits for with testing_helpers::pumpUntil. */
    static void pumpMessages (int milliseconds = 20) { testing_helpers::pumpMessages (milliseconds); }

    float natural (const char* id) { return testing_helpers::natural (processor, id); }
    void setNatural (const char* id, float value) { testing_helpers::setNatural (processor, id, value); }

    juce::File settingsFolder = testing_helpers::makeUniqueTempFolder ("brisa-editor-settings");
    juce::File sizeSettingsFile = settingsFolder.getChildFile ("Editor.settings");
    BrisaAudioProcessor processor;
    std::unique_ptr<BrisaAudioProcessorEditor> editor;
    juce::StringArray launched;
};

/** The editor in a window of its own, so keys and presses take the same way as in a host's. */
class OnScreenEditor : public EditorTest
{
protected:
    void SetUp() override
    {
        EditorTest::SetUp();
        editor->addToDesktop (0);
        editor->setVisible (true);
        editor->toFront (true);
        // The X server's focus events for the new window arrive later and would move the focus
        // back to the editor in the middle of a test: let them arrive first.
        ASSERT_TRUE (testing_helpers::pumpUntil ([this] { return editor->getPeer()->isFocused(); }));
        pumpMessages (30);
        editor->grabKeyboardFocus();
    }

    /** A key as the window gets it: to the focused component and up through its parents. */
    bool press (const juce::KeyPress& key)
    {
        const auto consumed = editor->getPeer()->handleKeyPress (key);
        editor->handleAsyncUpdate();
        return consumed;
    }

    /** A press and release at a point of the editor, as the window gets them. */
    void pressAt (juce::Point<int> position, juce::ModifierKeys button = component_testing::leftButton)
    {
        sendMouse (position, {});
        sendMouse (position, button);
        sendMouse (position, {});
    }

    void pressOn (juce::Component& target, juce::ModifierKeys button = component_testing::leftButton)
    {
        pressAt (editor->getLocalPoint (&target, target.getLocalBounds().getCentre()), button);
    }

    void sendMouse (juce::Point<int> position, juce::ModifierKeys mods)
    {
        // Each event later than the last and far enough apart that no two presses make a double-click.
        eventTime += 500;
        editor->getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                             juce::MouseInputSource::defaultPressure,
                                             juce::MouseInputSource::defaultOrientation, eventTime);
    }

    juce::String activeKey() { return processor.getSlots().getPresetKey (processor.getSlots().getActiveSlot()); }
    juce::String display() { return editor->getTopBar().presetDisplay.getButtonText(); }

    const juce::Array<PresetSelection::Entry>& presetList() { return editor->getPresetSelection().getList(); }
    int listIndexOf (const juce::String& key)
    {
        for (int i = 0; i < presetList().size(); ++i)
            if (presetList().getReference (i).key == key)
                return i;
        return -1;
    }

    /** The content of the dialog on top, or nullptr when none of that kind is up. */
    template <typename Content>
    Content* shownDialog()
    {
        auto* host = editor->getLatestDialog();
        return host != nullptr ? dynamic_cast<Content*> (&host->getContent()) : nullptr;
    }

    juce::String dialogTitle()
    {
        if (auto* message = shownDialog<OrloDialog::ConfirmContent>())
            return message->getTitleLabel().getText();
        if (auto* entry = shownDialog<OrloDialog::TextInputContent>())
            return entry->getTitleLabel().getText();
        return {};
    }

private:
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};
