#pragma once

#include <juce_graphics/juce_graphics.h>

// The colours of one look of the panel. The modern look is a dark, cool graphite panel with
// the green accent; the vintage look is the same panel in warm brown with cream legends and
// an amber accent.
struct ArtLook
{
    juce::Colour chassisTop, chassisBottom;
    juce::Colour topBarTop, topBarBottom, topBarEdge;
    juce::Colour moduleTop, moduleBottom, moduleEdge, moduleHighlight;
    juce::Colour legend;          // labels and major ticks
    juce::Colour legendDim;       // numbers and minor ticks
    juce::Colour accent;          // the logo mark and the zero marks
    juce::Colour logoText;
    juce::Colour stripTop, stripBottom, stripLegend, stripEdge;
    juce::Colour slot, well;

    static ArtLook modern();
    static ArtLook vintage();
};
