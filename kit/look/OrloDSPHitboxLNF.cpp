#include "OrloDSPHitboxLNF.h"

#include "OrloColours.h"
#include "kit/controls/HoverAnimation.h"

void OrloDSPHitboxLNF::drawButtonBackground (juce::Graphics& g, juce::Button& button, const juce::Colour&,
                                             bool shouldDrawButtonAsHighlighted, bool shouldDrawButtonAsDown)
{
    // A button with a hover glide fades the shade in and out; any other shows it while hovered
    // or pressed.
    float hoverAmount = shouldDrawButtonAsHighlighted || shouldDrawButtonAsDown ? 1.0f : 0.0f;
    if (const auto* source = dynamic_cast<const HoverAmountSource*> (&button))
        hoverAmount = source->getHoverAmount();

    if (hoverAmount <= 0.001f)
        return;

    g.setColour (OrloColours::nearBlack.withMultipliedAlpha (fullShadeAlpha * juce::jmin (hoverAmount, 1.0f)));
    g.fillRoundedRectangle (button.getLocalBounds().toFloat(), 12.0f);
}

void OrloDSPHitboxLNF::drawButtonText (juce::Graphics&, juce::TextButton&, bool, bool)
{
    // The artwork beneath carries the label.
}
