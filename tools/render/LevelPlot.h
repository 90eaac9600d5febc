#pragma once

#include "OfflineRenderer.h"

#include <juce_graphics/juce_graphics.h>

/** The --plot picture: input and output peak levels over time in the upper pane, the gain
    reduction below, on a time axis in seconds, drawn with JUCE graphics and the editor's
    embedded font (so it looks the same on a machine without fonts). */
class LevelPlot
{
public:
    static constexpr int width = 1200;
    static constexpr int height = 640;

    /** Draws the trace; the title names what was rendered. */
    static juce::Image draw (const RenderTrace& trace, const juce::String& title);

    /** The picture as PNG bytes. */
    static juce::MemoryBlock drawPng (const RenderTrace& trace, const juce::String& title);
};
