#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

/** Gives the editor the keyboard once it is on screen and its window holds the system's focus,
    so the shortcuts work without a first click. Hosts show an editor in steps (put into a
    window, made visible, the window focused by the window manager some time later), so each step
    is watched. The focus is only taken when nobody has it or the window around the editor has
    it; a control the host keeps it on (or the Standalone's own bar) keeps it, and a window
    without the system's focus is never given it. Message thread only. */
class KeyboardFocusOnShow : private juce::ComponentMovementWatcher,
                            private juce::FocusChangeListener
{
public:
    /** target names what takes the focus: the editor, or a dialog in front of it. */
    KeyboardFocusOnShow (juce::Component& editor, std::function<juce::Component&()> target);
    ~KeyboardFocusOnShow() override;

    /** Takes the focus when it is free. The editor also calls it when it or a child loses the
        focus: a window that receives the system's focus first gives it to itself, and keys typed
        before the focus came back would be lost. */
    void takeFocusIfFree();

    /** Moves the keyboard to the target (a dialog that has just come up) when the editor's window
        holds it and nothing outside the editor does: focus inside the editor, on the editor or on
        the window itself. Host automation reaches the code that calls this, so it must never pull
        the keyboard from a host window the user has clicked into. */
    void moveFocusToTargetIfOurs();

private:
    using juce::ComponentMovementWatcher::componentMovedOrResized;
    using juce::ComponentMovementWatcher::componentVisibilityChanged;
    void componentMovedOrResized (bool, bool) override {}
    void componentPeerChanged() override { takeFocusIfFree(); }
    void componentVisibilityChanged() override { takeFocusIfFree(); }
    void globalFocusChanged (juce::Component*) override { takeFocusIfFree(); }
    bool windowHasTheKeyboard() const;

    juce::Component& editor;
    std::function<juce::Component&()> focusTarget;

    JUCE_DECLARE_NON_COPYABLE (KeyboardFocusOnShow)
};
