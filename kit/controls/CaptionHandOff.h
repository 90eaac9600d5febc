#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// Lends a caption label to a slider's value while the slider is in use: the caption fades out,
// the value fades in and follows the slider, stays for a while after the mouse is released,
// then fades back to the caption. The owner steps it from a 16 ms timer; it only keeps a weak
// reference to the label, so a label deleted elsewhere simply ends the hand-off.
class CaptionHandOff
{
public:
    enum Phase
    {
        idle = 0,
        captionFadingOut,
        valueFadingIn,
        holdingValue,
        valueFadingOut,
        captionFadingIn
    };

    struct Timings
    {
        int captionFadeOutMs = 100, valueFadeInMs = 50, holdMs = 2500, valueFadeOutMs = 100, captionFadeInMs = 50;
    };

    /** valueText gives the text the label shows while it stands for the value. */
    explicit CaptionHandOff (std::function<juce::String()> valueText);

    /** Hands over a new label (or none), first giving any previous one its caption back. */
    void attach (juce::Label* label);
    juce::Label* getLabel() const noexcept { return label.getComponent(); }

    /** All four fades at 50 ms: the captions under the short sliders hand over faster. */
    void shortenFades() noexcept;
    const Timings& getTimings() const noexcept { return timings; }

    /** Mouse down. A press while the value is held in full view only restarts the hold, so a
        second press does not make the label flicker. */
    void press (double nowMs);
    /** Mouse up: the hold counts from here. */
    void release (double nowMs);

    /** One animation frame; returns false once the caption is back and nothing is left to do. */
    bool step (double nowMs);

    /** A value typed into the label's place: the value fades in, is held, then the caption returns. */
    void showEnteredValue (double nowMs);
    /** Typing abandoned: the caption fades back in. */
    void returnToCaption (double nowMs);
    /** The label shown opaque while something is typed over it; the hand-off waits meanwhile. */
    void holdForTyping();

    /** Stops at once: caption text back, label opaque and visible. */
    void end();

    /** Keeps the label's text on the slider's value while the label shows it. */
    void valueChanged();

    Phase getPhase() const noexcept { return phase; }
    /** 0..1: how far the label currently shows the value. */
    float getValueAmount() const noexcept { return valueAmount; }

private:
    void enter (Phase next, double nowMs) noexcept;
    float progress (int durationMs, double nowMs) const noexcept;
    void restoreCaption();

    std::function<juce::String()> valueText;
    juce::Component::SafePointer<juce::Label> label;
    juce::String captionText;
    Timings timings;
    Phase phase = idle;
    double phaseStartMs = 0.0;
    std::optional<double> releaseMs;
    float valueAmount = 0.0f;
};
