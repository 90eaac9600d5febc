#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// The base of the editor's look-and-feel classes: JUCE's V4 look with every font, the default
// one included, drawn in one of the embedded typefaces. JUCE resolves typefaces through the
// default look-and-feel, so the mapping reaches all text once an instance is made the default.
class OrloGlobalLNF : public juce::LookAndFeel_V4
{
public:
    juce::Typeface::Ptr getTypefaceForFont (const juce::Font& font) override;
};
