/*
 * Switches the info, developer and about panels through the desktop animator. fadeIn brings a
 * panel to the front before fading it in. hideAtOnce cancels any fade, hides the panel and sets
 * its alpha back to 1. Only the info panel's visibility is stored in the processor.
 */
#include "editor/shell/PanelVisibility.h"

#include "plugin/BrisaAudioProcessor.h"

PanelVisibility::PanelVisibility (BrisaAudioProcessor& p, InfoSwitchPanel& i, DeveloperPanel& d, AboutPanel& a)
    : processor (p), info (i), developer (d), about (a)
{
}

void PanelVisibility::showSavedInfoPanel()
{
    info.setVisible (processor.isInfoPanelVisible());
    if (info.isVisible())
        info.toFront (false);
}

void PanelVisibility::showInfoPanel (bool show, bool fadeWhenHiding)
{
    // Whatever happens to the info panel, the developer panel goes at once.
    hideAtOnce (developer);

    if (show)
        fadeIn (info);
    else if (fadeWhenHiding)
        fadeOut (info);
    else
        hideAtOnce (info);

    // The request is stored even while the panel is still fading out.
    processor.setInfoPanelVisible (show);
}

void PanelVisibility::toggleDeveloperPanel()
{
    if (developer.isVisible())
    {
        fadeOut (developer);
    }
    else
    {
        // Showing the developer panel hides the info panel at once and stores it as hidden, so a
        // reopened editor will not bring it back.
        hideAtOnce (info);
        processor.setInfoPanelVisible (false);
        fadeIn (developer);
    }
}

void PanelVisibility::toggleAboutPanel()
{
    if (about.isVisible())
        fadeOut (about);
    else
        fadeIn (about);
}

void PanelVisibility::closeAboutPanel()
{
    fadeOut (about);
}

void PanelVisibility::cancelFades()
{
    auto& animator = juce::Desktop::getInstance().getAnimator();
    for (auto* panel : std::initializer_list<juce::Component*> { &info, &developer, &about })
        animator.cancelAnimation (panel, false);
}

void PanelVisibility::fadeIn (juce::Component& panel)
{
    panel.toFront (false);
    juce::Desktop::getInstance().getAnimator().fadeIn (&panel, panelFadeMs);
}

void PanelVisibility::fadeOut (juce::Component& panel)
{
    // Fades a picture of the panel while the panel itself is hidden at once; a panel that is
    // not on screen is only hidden.
    juce::Desktop::getInstance().getAnimator().fadeOut (&panel, panelFadeMs);
}

void PanelVisibility::hideAtOnce (juce::Component& panel)
{
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&panel, false);
    panel.setVisible (false);
    // A cancelled fade can leave the panel partly transparent; resetting the alpha makes the next
    // showing start whole.
    panel.setAlpha (1.0f);
}
