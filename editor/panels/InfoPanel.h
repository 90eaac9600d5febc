#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

// A rounded dark glass panel that holds a group of controls (the info, developer and about
// panels); its children sit on top of the painted panel.
class InfoPanel : public juce::Component
{
public:
    static constexpr float cornerRadius = 12.0f;

    void paint (juce::Graphics&) override;
};
