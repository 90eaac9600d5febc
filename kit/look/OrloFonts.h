#pragma once

#include <juce_graphics/juce_graphics.h>

// The four fonts the editor asks for. They name a family and a style only; the global
// look-and-feel maps each request onto one of the embedded typefaces, so text drawn with
// these fonts never depends on what the system has installed.
namespace OrloFonts
{
    inline juce::Font montserratMedium (float size) { return { "Montserrat", size, juce::Font::plain }; }
    inline juce::Font montserratBold (float size) { return { "Montserrat", size, juce::Font::bold }; }
    inline juce::Font montserratLight (float size) { return { "Montserrat Light", size, juce::Font::plain }; }
    inline juce::Font jost (float size) { return { "Jost", size, juce::Font::plain }; }
} // namespace OrloFonts
