#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "support/MessageLoop.h"

#include <memory>
#include <ostream>

namespace testing_helpers
{
/** Where a host puts a plug-in's editor. */
enum class EditorPlacement
{
    notShown,       // built and never put on screen (a host preparing its window, a format's build step)
    ownWindow,      // a top-level window of its own on the desktop
    embedded,       // a child of the host's native window, as the plug-in formats embed it (added first, then shown)
    windowContent   // the content of a document window, as the Standalone app and JUCE's host show it
};

inline const char* placementName (EditorPlacement placement)
{
    switch (placement)
    {
        case EditorPlacement::notShown:      return "notShown";
        case EditorPlacement::ownWindow:     return "ownWindow";
        case EditorPlacement::embedded:      return "embedded";
        case EditorPlacement::windowContent: return "windowContent";
    }
    return "";
}

/** Names a placement in test output. */
inline void PrintTo (EditorPlacement placement, std::ostream* os)
{
    *os << placementName (placement);
}

/** One open editor of a processor, opened as hosts open it (createEditorIfNeeded) and closed as
    they close it: off the screen first, the processor told (editorBeingDeleted), then deleted. */
class OpenEditor
{
public:
    OpenEditor (juce::AudioProcessor& p, EditorPlacement placement) : processor (p)
    {
        editor.reset (processor.createEditorIfNeeded());
        if (editor == nullptr)
            return;

        switch (placement)
        {
            case EditorPlacement::notShown:
                break;

            case EditorPlacement::ownWindow:
                editor->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
                editor->setVisible (true);
                break;

            case EditorPlacement::embedded:
                hostWindow = std::make_unique<juce::Component>();
                hostWindow->setSize (editor->getWidth(), editor->getHeight());
                hostWindow->addToDesktop (juce::ComponentPeer::windowHasTitleBar);
                hostWindow->setVisible (true);
                // The VST3 and LV2 wrappers' order: into the host's window first, visible after.
                editor->addToDesktop (0, hostWindow->getWindowHandle());
                editor->setVisible (true);
                break;

            case EditorPlacement::windowContent:
                documentWindow = std::make_unique<juce::DocumentWindow> (processor.getName(), juce::Colours::black,
                                                                         juce::DocumentWindow::closeButton);
                documentWindow->setContentNonOwned (editor.get(), true);
                documentWindow->setVisible (true);
                break;
        }
    }

    ~OpenEditor() { close(); }

    void close()
    {
        if (editor == nullptr)
            return;

        if (documentWindow != nullptr)
            documentWindow->clearContentComponent();
        editor->removeFromDesktop();
        documentWindow.reset();
        hostWindow.reset();

        processor.editorBeingDeleted (editor.get());
        editor.reset();
    }

    juce::AudioProcessorEditor* get() const noexcept { return editor.get(); }
    juce::AudioProcessorEditor* operator->() const noexcept { return editor.get(); }

    /** The top-level window the user sees: the host's, or the editor itself in its own window. */
    juce::Component* getWindow() const noexcept
    {
        if (documentWindow != nullptr)
            return documentWindow.get();
        return hostWindow != nullptr ? hostWindow.get() : editor.get();
    }

private:
    juce::AudioProcessor& processor;
    std::unique_ptr<juce::Component> hostWindow;
    std::unique_ptr<juce::DocumentWindow> documentWindow;
    std::unique_ptr<juce::AudioProcessorEditor> editor;

    JUCE_DECLARE_NON_COPYABLE (OpenEditor)
};
} // namespace testing_helpers
