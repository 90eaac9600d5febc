/*
 * Opens one connection to the default X display for the object's lifetime and closes it on
 * destruction; findMapped uses it to look through the root window's children for a viewable window
 * with an exact name. With no display, isAvailable is false and every search comes back empty.
 */
#include "XWindows.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

XWindows::XWindows() : display (XOpenDisplay (nullptr))
{
}

XWindows::~XWindows()
{
    if (display != nullptr)
        XCloseDisplay (display);
}

std::optional<juce::Rectangle<int>> XWindows::findMapped (const juce::String& name)
{
    if (display == nullptr)
        return {};

    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // Only the root's direct children are listed, so a window nested deeper than that is never
    // looked at.
    if (XQueryTree (display, DefaultRootWindow (display), &root, &parent, &children, &count) == 0)
        return {};

    std::optional<juce::Rectangle<int>> found;
    for (unsigned int i = 0; i < count && ! found.has_value(); ++i)
    {
        // JUCE names its windows in UTF-8, which XFetchName does not read: take the bytes as they are.
        XTextProperty windowName {};
        if (XGetWMName (display, children[i], &windowName) == 0 || windowName.value == nullptr)
            continue;

        const auto matches = name == juce::String::fromUTF8 (reinterpret_cast<const char*> (windowName.value), (int) windowName.nitems);
        XFree (windowName.value);

        XWindowAttributes attributes {};
        // Only a viewable window counts, and the loop stops at the first match; the area is read
        // from the window's own attributes.
        if (matches && XGetWindowAttributes (display, children[i], &attributes) != 0 && attributes.map_state == IsViewable)
            found = juce::Rectangle<int> (attributes.x, attributes.y, attributes.width, attributes.height);
    }

    if (children != nullptr)
        XFree (children);
    return found;
}
