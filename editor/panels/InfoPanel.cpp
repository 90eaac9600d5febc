#include "InfoPanel.h"

#include "editor/kit/look/PanelStyle.h"

void InfoPanel::paint (juce::Graphics& g)
{
    drawPanel (g, getLocalBounds().toFloat(), PanelStyle::makeDefault (cornerRadius));
}
