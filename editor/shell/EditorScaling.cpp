#include "editor/shell/EditorScaling.h"

#include "kit/look/EditorLayout.h"
#include "kit/look/EditorSizes.h"

#include <cmath>

EditorScaling::EditorScaling (juce::AudioProcessorEditor& e, const juce::File& settingsFile,
                              std::function<void (float)> showSize)
    : editor (e),
      setting (settingsFile),
      chosenSize (setting.load()),
      showChosenSize (std::move (showSize)),
      windowFollowCheck (e, { EditorLayout::width, EditorLayout::height })
{
}

void EditorScaling::setHostScale (float scale)
{
    if (! std::isfinite (scale) || scale <= 0.0f)
        return;

    hostScale = scale;
    apply();
}

void EditorScaling::choose (float size)
{
    size = EditorSizes::sanitised (size);
    if (juce::approximatelyEqual (size, chosenSize))
        return;

    const auto previous = chosenSize;
    chosenSize = size;
    setting.save (chosenSize);
    apply();
    askWrapperToFollow();
    windowFollowCheck.start ([this, previous] { returnTo (previous); });
}

void EditorScaling::returnTo (float size)
{
    // The host kept its window: the editor goes back to fitting it, and so does the setting.
    chosenSize = size;
    setting.save (chosenSize);
    apply();
    editor.setSize (EditorLayout::width, EditorLayout::height);
    askWrapperToFollow();
}

void EditorScaling::apply()
{
    // The wrappers size the host's window from the editor's transformed bounds, so the chosen
    // size travels with the host's scale as one factor. Controls read the chosen size to keep
    // their drag distances on the screen.
    EditorSizes::markChosen (editor, chosenSize);
    showChosenSize (chosenSize);
    editor.juce::AudioProcessorEditor::setScaleFactor (hostScale * chosenSize);

    // An editor that is a window of its own (as some hosts show it) resizes that window too.
    if (auto* peer = editor.isOnDesktop() ? editor.getPeer() : nullptr)
        peer->updateBounds();
}

void EditorScaling::askWrapperToFollow()
{
    // The VST3 wrapper and the Standalone window follow a new scale by themselves. JUCE's LV2
    // wrapper asks its host for a new window size only when the editor's own bounds change:
    // a pixel's step there and back makes it ask, the second time with the final size.
    if (editor.processor.wrapperType != juce::AudioProcessor::wrapperType_LV2)
        return;

    editor.setSize (EditorLayout::width, EditorLayout::height + 1);
    editor.setSize (EditorLayout::width, EditorLayout::height);
}
