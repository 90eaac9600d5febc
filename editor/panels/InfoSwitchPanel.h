#pragma once

#include "InfoPanel.h"
#include "kit/controls/BarButton.h"
#include "kit/controls/ScHpfControl.h"

#include <juce_audio_processors/juce_audio_processors.h>

// The info panel: the switches for the look, detection, limiter, knee, sidechain high-pass
// and transformers, the captions of the release-shape and mix knobs (which the editor adds
// here), and the version. Each switch's text tells its state; the editor calls the show
// functions when a parameter changes.
class InfoSwitchPanel : public InfoPanel
{
public:
    InfoSwitchPanel();
    ~InfoSwitchPanel() override;

    void showVintage (bool vintage);
    /** "DUAL MONO" or "STEREO"; disabled and reading "MONO" when there is no stereo pair. */
    void showDualMono (bool dualMono, bool stereoLayout);
    /** "OFF", "SAFE" or "AGGRO" (any higher choice); the choice is also its "modeIndex". */
    void showLimiterMode (int choice);
    void showKnee (bool soft);

    /** Binds the sidechain high-pass control to "HPF_SC": gestures around every change, the
        parameter's 0..241 steps shown as off or 10..250 Hz. */
    void bindSidechainHighPass (juce::RangedAudioParameter& parameter);

    /** Every text switch, for the editor to listen to. */
    std::array<BarButton*, 6> getSwitches() noexcept;

    void resized() override;

    BarButton vintage, dualMono, limiter, knee, inputTransformer, outputTransformer;
    ScHpfControl sidechainHighPass;
    juce::Label shapeCaption, mixCaption, versionLabel;
};
