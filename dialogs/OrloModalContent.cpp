#include "OrloModalContent.h"

#include "kit/look/PanelStyle.h"

namespace OrloDialog
{
OrloModalContent::OrloModalContent()
{
    setOpaque (false);
    setLookAndFeel (&lookAndFeel);
}

OrloModalContent::~OrloModalContent()
{
    // The subclass's children are gone already; this content must let go of its look before it goes.
    setLookAndFeel (nullptr);
}

void OrloModalContent::paint (juce::Graphics& g)
{
    drawPanel (g, getLocalBounds().toFloat(), PanelStyle::makeDefault (cornerRadius));
}
} // namespace OrloDialog
