#include <X11/Xlib.h>

// A bare X server (Xvfb without a window manager) has not yet interned the window-manager
// atoms. JUCE looks some of them up with "only if it exists" and then sets a property under
// the atom it got, which is None there, and Xlib aborts the program with BadAtom the first time
// a window opens. Interning them once when the server starts gives every test window the
// server a desktop session would be. The atoms outlive this client as long as the server does not
// reset when its last client leaves (Xvfb -noreset).
int main()
{
    Display* display = XOpenDisplay (nullptr);
    if (display == nullptr)
        return 1;

    const char* const names[] { "WM_PROTOCOLS", "WM_TAKE_FOCUS", "WM_DELETE_WINDOW", "_NET_WM_PING",
                                "WM_CHANGE_STATE", "WM_STATE" };
    for (const char* name : names)
        XInternAtom (display, name, False);

    XSync (display, False);
    XCloseDisplay (display);
    return 0;
}
