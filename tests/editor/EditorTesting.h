#pragma once

#include "AnimationStepping.h"
#include "ComponentTesting.h"
#include "editor/BrisaAudioProcessorEditor.h"
#include "editor/EditorLayout.h"
#include "plugin/BrisaAudioProcessor.h"
#include "support/ProcessorHelpers.h"

#include <memory>

// A real processor with its editor on manual time. The processor installs its presets into
// the test program's temporary HOME; the editor's browser launcher only records what it was
// asked to open.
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
        ManualTimeTest::TearDown();
    }

    void openEditor()
    {
        editor = std::make_unique<BrisaAudioProcessorEditor> (processor);
        editor->getLinks().launch = [this] (const juce::URL& url) { launched.add (url.toString (false)); };
    }

    void closeEditor() { editor.reset(); }

    /** Runs the editor's posted updates and the message loop for a while. */
    static void pumpMessages (int milliseconds = 20)
    {
        juce::MessageManager::getInstance()->runDispatchLoopUntil (milliseconds);
    }

    float natural (const char* id) { return testing_helpers::natural (processor, id); }
    void setNatural (const char* id, float value) { testing_helpers::setNatural (processor, id, value); }

    BrisaAudioProcessor processor;
    std::unique_ptr<BrisaAudioProcessorEditor> editor;
    juce::StringArray launched;
};
