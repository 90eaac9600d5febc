#pragma once

#include <juce_graphics/juce_graphics.h>

// The look of the editor's dark glass panels (the info, developer and about panels, the
// shaded overlays and the dialogs): two soft shadows, a vertical gradient fill, a highlight
// along the top, a shade along the bottom and a thin border.
struct PanelShadow
{
    juce::Colour colour;
    int blurRadius = 0;
    float spread = 0.0f;
    float verticalOffset = 0.0f;
};

struct PanelStyle
{
    PanelShadow shadow1, shadow2;
    juce::Colour fillTop, fillBottom;
    juce::Colour border;
    juce::Colour topHighlight;
    juce::Colour bottomShade;
    float cornerRadius = 18.0f;
    float borderThickness = 1.0f;

    /** The neutral dark panel; the editor's panels draw it with a radius of 12. */
    static PanelStyle makeDefault (float cornerRadius = 18.0f);

    /** A panel tinted by an accent colour, with a coloured second shadow (the preset browser). */
    static PanelStyle makeAccent (juce::Colour accent);
};

/** Draws a panel over bounds. Everything, shadows included, stays inside the panel's rounded
    shape, so the shadows darken its interior below the top edge. A shadow is filled with the
    context's current colour through the alpha of its cached blurred image. */
void drawPanel (juce::Graphics& g, juce::Rectangle<float> bounds, const PanelStyle& style);
