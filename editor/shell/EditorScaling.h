#pragma once

#include "editor/shell/EditorSizeSetting.h"
#include "editor/shell/WindowFollowCheck.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <functional>

// How large the editor is on screen: the host's content scale times the size the user chose (75
// to 200 %, remembered for the user in a settings file). The layout never changes; the whole
// editor is scaled as one transform, which the wrappers size the host's window from. A host that
// does not follow a new size leaves the editor at the size that fits its window. Message thread
// only.
class EditorScaling
{
public:
    /** showChosenSize: told the size in use whenever it is applied (the about panel shows it). */
    EditorScaling (juce::AudioProcessorEditor& editor, const juce::File& settingsFile,
                   std::function<void (float)> showChosenSize);

    /** The host's (or the wrapper's) content scale; anything but a positive number is ignored. */
    void setHostScale (float scale);
    float getHostScale() const noexcept { return hostScale; }

    /** The user's choice (EditorSizes::choices): applied and remembered at once; the host's window
        is asked to follow, and checked to have followed. */
    void choose (float size);
    float getChosenSize() const noexcept { return chosenSize; }

    /** Applies the current host scale times the chosen size to the editor. */
    void apply();

    /** Ends a follow check that is still running (the editor is going). */
    void stop() { windowFollowCheck.stopTimer(); }

    WindowFollowCheck& getWindowFollowCheck() noexcept { return windowFollowCheck; }

private:
    void returnTo (float size);
    void askWrapperToFollow();

    juce::AudioProcessorEditor& editor;
    EditorSizeSetting setting;
    float chosenSize, hostScale = 1.0f;
    std::function<void (float)> showChosenSize;
    WindowFollowCheck windowFollowCheck;
};
