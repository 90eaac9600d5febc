#pragma once

#include "editor/panels/AboutPanel.h"
#include "editor/panels/DeveloperPanel.h"
#include "editor/panels/InfoSwitchPanel.h"

class BrisaAudioProcessor;

// Which of the slide-in panels is on screen and how they come and go: the info and developer
// panels share a place (showing one hides the other at once), the about panel lies over both.
// Panels fade in and out over panelFadeMs; the info panel's visibility is kept by the processor,
// so it is saved with the session. The caller redraws the top bar and the stacking after each
// change. Message thread only.
class PanelVisibility
{
public:
    static constexpr int panelFadeMs = 150;

    PanelVisibility (BrisaAudioProcessor& processor, InfoSwitchPanel& info, DeveloperPanel& developer, AboutPanel& about);

    /** The info panel as the session left it, before the editor is first shown. */
    void showSavedInfoPanel();

    /** The I key hides the info panel at once, "+" fades it out; both fade it in. */
    void showInfoPanel (bool show, bool fadeWhenHiding);
    void toggleDeveloperPanel();
    void toggleAboutPanel();
    void closeAboutPanel();

    bool isInfoOrDeveloperPanelShown() const { return info.isVisible() || developer.isVisible(); }

    /** Ends every fade at once (the editor is going). */
    void cancelFades();

private:
    void fadeIn (juce::Component& panel);
    void fadeOut (juce::Component& panel);
    void hideAtOnce (juce::Component& panel);

    BrisaAudioProcessor& processor;
    InfoSwitchPanel& info;
    DeveloperPanel& developer;
    AboutPanel& about;
};
