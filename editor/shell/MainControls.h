#pragma once

#include "kit/controls/InteractiveSlider.h"

#include <array>

class EditorAttachments;

// The editor's ten main controls (eight on the front, the release-shape and mix knobs in the
// info panel) and the four captions under the vertical sliders, which show a slider's value
// while it is used. Each control is bound to its parameter and reads and writes its value in
// its own form ("12.5ms", "4:1", "70%").
class MainControls
{
public:
    enum Control
    {
        inputGain,
        outputGain,
        attack,
        release,
        threshold,
        ratio,
        push,
        glow,
        releaseShape,
        mix,
        numControls
    };

    enum Caption
    {
        ratioCaption,
        thresholdCaption,
        pushCaption,
        glowCaption,
        numCaptions
    };

    MainControls();
    ~MainControls();

    /** Adds the front controls and captions to the editor and the two knobs to the info panel. */
    void addTo (juce::Component& editor, juce::Component& infoPanel);
    void layOut();

    /** Binds every control to its parameter, then installs its text reading and writing (the
        binding would otherwise keep the parameter's own). */
    void attach (EditorAttachments& attachments);

    InteractiveSlider& get (Control control) { return sliders[(size_t) control]; }
    juce::Label& getCaption (Caption caption) { return captions[(size_t) caption]; }

    /** The captions' colour follows the look; the controls with a vintage image repaint. */
    void showVintageAmount (float amount);

    /** The RATIO caption reads the name of the ratio choice. */
    void showRatioName (double choice);

    /** True while a value is being typed over one of the captions. */
    bool isCaptionBeingEdited() const;

    /** Hands every caption back and stops every value display; before the captions go. */
    void releaseCaptions();

private:
    std::array<InteractiveSlider, numControls> sliders;
    std::array<juce::Label, numCaptions> captions;
};
