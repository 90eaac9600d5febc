/*
 * Drives the X server's pointer and keyboard through XTest, and reads back focus, window state and
 * screen pixels, all over the one display connection that the constructor opens. The constructor
 * keeps that connection only when the server offers XTest, and no method checks display for null,
 * so isAvailable must hold before any other call. Each input and focus action ends with XSync, so
 * on return the server has handled its events.
 */
#include "XInput.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/XKBlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

XInput::XInput() : display (XOpenDisplay (nullptr))
{
    int event = 0, error = 0, major = 0, minor = 0;
    // Without XTest the connection is closed at once, which leaves display null so that
    // isAvailable reports false.
    if (display != nullptr && ! XTestQueryExtension (display, &event, &error, &major, &minor))
    {
        XCloseDisplay (display);
        display = nullptr;
    }
}

XInput::~XInput()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

void XInput::clickAt (juce::Point<int> screenPosition, int button)
{
    // The server takes the events in order, so the press lands where the pointer went.
    XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    XTestFakeButtonEvent (display, (unsigned int) button, True, CurrentTime);
    XTestFakeButtonEvent (display, (unsigned int) button, False, CurrentTime);
    XSync (display, False);
}

void XInput::scroll (juce::Point<int> screenPosition, int steps)
{
    XTestFakeMotionEvent (display, -1, screenPosition.x, screenPosition.y, CurrentTime);
    for (int i = 0; i < std::abs (steps); ++i)
    {
        // X reports the wheel as buttons 4 (up) and 5 (down). Steps 3 sends three press and
        // release pairs of button 5, steps -2 sends two of button 4, and steps 0 sends nothing but
        // the move.
        const auto button = steps > 0 ? 5u : 4u;
        XTestFakeButtonEvent (display, button, True, CurrentTime);
        XTestFakeButtonEvent (display, button, False, CurrentTime);
    }
    XSync (display, False);
}

void XInput::focusWindowUnderPointer()
{
    Window window = DefaultRootWindow (display), root = 0, child = 0;
    int rootX = 0, rootY = 0, x = 0, y = 0;
    unsigned int mask = 0;
    // Each query names the child of window that holds the pointer, and descending until there is
    // none ends at the innermost window. A false return stops at the last window found.
    while (XQueryPointer (display, window, &root, &child, &rootX, &rootY, &x, &y, &mask) && child != 0)
        window = child;

    // RevertToParent hands the focus to the window's parent should the window become unviewable.
    XSetInputFocus (display, window, RevertToParent, CurrentTime);
    XSync (display, False);
}

void XInput::focusWindow (void* nativeWindow)
{
    XSetInputFocus (display, (Window) nativeWindow, RevertToParent, CurrentTime);
    XSync (display, False);
}

void* XInput::focusedWindow()
{
    Window focused = 0;
    int revertTo = 0;
    XGetInputFocus (display, &focused, &revertTo);
    // None and PointerRoot are focus states, not windows, so both read as no window.
    return focused == None || focused == PointerRoot ? nullptr : (void*) focused;
}

bool XInput::isViewable (void* nativeWindow)
{
    XWindowAttributes attributes {};
    return XGetWindowAttributes (display, (Window) nativeWindow, &attributes) != 0 && attributes.map_state == IsViewable;
}

juce::Image XInput::capture (juce::Rectangle<int> area)
{
    juce::Image image (juce::Image::RGB, area.getWidth(), area.getHeight(), true);
    auto* shot = XGetImage (display, DefaultRootWindow (display), area.getX(), area.getY(), (unsigned int) area.getWidth(),
                            (unsigned int) area.getHeight(), AllPlanes, ZPixmap);
    // If XGetImage returns nothing, the cleared image is dropped and an invalid one is returned.
    if (shot == nullptr)
        return {};

    for (int y = 0; y < area.getHeight(); ++y)
    {
        for (int x = 0; x < area.getWidth(); ++x)
        {
            const auto pixel = XGetPixel (shot, x, y);
            // The shifts fit a 24-bit layout with red in bits 16 to 23, green in 8 to 15 and blue
            // in 0 to 7: pixel 0x336699 becomes red 0x33, green 0x66, blue 0x99.
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) ((pixel & shot->red_mask) >> 16),
                                                  (juce::uint8) ((pixel & shot->green_mask) >> 8),
                                                  (juce::uint8) (pixel & shot->blue_mask)));
        }
    }

    XDestroyImage (shot);
    return image;
}

void XInput::pressAndRelease (unsigned int keycode, bool shifted)
{
    const auto shift = XKeysymToKeycode (display, XK_Shift_L);
    if (shifted)
        XTestFakeKeyEvent (display, shift, True, CurrentTime);
    XTestFakeKeyEvent (display, keycode, True, CurrentTime);
    XTestFakeKeyEvent (display, keycode, False, CurrentTime);
    if (shifted)
        XTestFakeKeyEvent (display, shift, False, CurrentTime);
    XSync (display, False);
}

void XInput::type (const juce::String& text, bool thenReturn)
{
    for (auto character : text)
    {
        // Latin-1 keysyms share their character codes, so a character is cast to its keysym: 'a'
        // gives XK_a.
        const auto symbol = character == ' ' ? (KeySym) XK_space : (KeySym) character;
        const auto keycode = XKeysymToKeycode (display, symbol);
        // A character that no key of the current keymap produces is skipped without notice.
        if (keycode == 0)
            continue;
        // The keycode's unshifted symbol is the lower-case letter.
        const auto shifted = XkbKeycodeToKeysym (display, keycode, 0, 0) != symbol;
        pressAndRelease (keycode, shifted);
    }

    if (thenReturn)
        press (Key::enter);
}

void XInput::press (Key key)
{
    pressAndRelease (XKeysymToKeycode (display, key == Key::escape ? XK_Escape : XK_Return), false);
}
