/*
 * Paints the whole panel as one rounded shape at cornerRadius.
 */
#include "InfoPanel.h"

#include "kit/look/PanelStyle.h"

void InfoPanel::paint (juce::Graphics& g)
{
    drawPanel (g, getLocalBounds().toFloat(), PanelStyle::makeDefault (cornerRadius));
}
