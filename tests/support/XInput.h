#pragma once

#include <juce_graphics/juce_graphics.h>

#include <memory>

// The pointer and keyboard as the X server sees them (the XTest extension): events from here
// reach whichever window lies under the pointer or holds the keyboard focus, also windows that
// belong to a plug-in's own copy of JUCE, as a user's would.
class XInput
{
public:
    XInput();
    ~XInput();

    bool isAvailable() const noexcept { return display != nullptr; }

    /** Moves the pointer to a point of the screen and clicks there (1 left, 3 right). */
    void clickAt (juce::Point<int> screenPosition, int button = 1);
    /** Turns the wheel under the pointer: positive steps scroll down. */
    void scroll (juce::Point<int> screenPosition, int steps);
    /** Gives the keyboard to the innermost window under the pointer, as a window manager would
        when that window is clicked. */
    void focusWindowUnderPointer();
    /** Gives the keyboard to a window (a peer's native handle) without a click, as a window
        manager gives it to a window it has just put up. */
    void focusWindow (void* nativeWindow);
    /** The window that holds the keyboard (a native handle), or nullptr for none. */
    void* focusedWindow();
    /** True once the server shows the window (mapped, and its parents too): only such a window
        can be given the keyboard. */
    bool isViewable (void* nativeWindow);
    /** What the screen shows in an area, as the X server composed it. */
    juce::Image capture (juce::Rectangle<int> screenArea);
    /** Types plain text, then Return when asked. */
    void type (const juce::String& text, bool thenReturn);

    enum class Key { escape, enter };
    /** Presses and releases a key that types no text. */
    void press (Key key);

private:
    void pressAndRelease (unsigned int keycode, bool shifted);

    struct _XDisplay* display = nullptr;
};
