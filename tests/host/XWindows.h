#pragma once

#include <juce_graphics/juce_graphics.h>

#include <optional>

// The windows on the X server, as a window manager sees them: lets a test find the window that
// another process (the Standalone app) opened, with its place and size on the screen.
class XWindows
{
public:
    XWindows();
    ~XWindows();

    bool isAvailable() const noexcept { return display != nullptr; }

    /** The screen area of a mapped top-level window whose name is exactly name, if any. */
    std::optional<juce::Rectangle<int>> findMapped (const juce::String& name);

private:
    struct _XDisplay* display = nullptr;
};
