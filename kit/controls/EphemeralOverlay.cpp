/*
 * Drives an overlay through fade-in and fade-out phases from a 16 ms timer. Each tick adds a fixed
 * 1/60 s, so the elapsed time follows the count of ticks, not the wall clock. start() resets the
 * state from an Animation; timerCallback moves between phases and, in pulse mode, counts pulses
 * down; finish() stops the timer and hides the overlay only after a fade-out. setOpacity keeps the
 * exact value in opacity, while the component alpha is rounded to a byte.
 */
#include "EphemeralOverlay.h"

#include "kit/look/PanelStyle.h"

namespace
{
    constexpr int frameIntervalMs = 16;

    // All three flash presets use pulse mode with a peak of 0.4; only their timings and pulse
    // counts differ.
    EphemeralOverlay::Animation flash (int fadeInMs, int fadeOutMs, int pulses)
    {
        EphemeralOverlay::Animation animation;
        animation.fadeInMs = fadeInMs;
        animation.fadeOutMs = fadeOutMs;
        animation.peakOpacity = 0.4f;
        animation.pulses = pulses;
        return animation;
    }

    float progress (float elapsedSeconds, int durationMs)
    {
        // jmax keeps a zero duration from dividing by zero; for example, 0.05 s into a 300 ms fade
        // gives about 0.167.
        return juce::jlimit (0.0f, 1.0f, elapsedSeconds / (static_cast<float> (juce::jmax (durationMs, 1)) / 1000.0f));
    }
} // namespace

EphemeralOverlay::Animation EphemeralOverlay::Animation::presetFlash()
{
    return flash (50, 300, 1);
}

EphemeralOverlay::Animation EphemeralOverlay::Animation::clickFlash()
{
    return flash (60, 260, 1);
}

EphemeralOverlay::Animation EphemeralOverlay::Animation::slotFlash()
{
    return flash (60, 260, 2);
}

EphemeralOverlay::Animation EphemeralOverlay::Animation::bypassShadeIn()
{
    Animation animation;
    animation.mode = Mode::fadeInAndHold;
    animation.fadeInMs = 150;
    animation.peakOpacity = 0.8f;
    animation.fromCurrentOpacity = true;
    return animation;
}

EphemeralOverlay::Animation EphemeralOverlay::Animation::bypassShadeOut()
{
    Animation animation;
    animation.mode = Mode::fadeOutAndHide;
    animation.fadeOutMs = 150;
    animation.fromCurrentOpacity = true;
    animation.startFadingOut = true;
    return animation;
}

EphemeralOverlay::EphemeralOverlay()
{
    setInterceptsMouseClicks (false, false);
    setVisible (false);
    setOpacity (0.0f);
}

void EphemeralOverlay::setColour (juce::Colour newColour)
{
    colour = newColour;
    repaint();
}

void EphemeralOverlay::setCornerRadii (const CornerRadii& radii)
{
    cornerRadii = radii;
    repaint();
}

void EphemeralOverlay::setPanelLook (bool shouldUsePanelLook)
{
    panelLook = shouldUsePanelLook;
    repaint();
}

void EphemeralOverlay::start (juce::Rectangle<int> area, const Animation& newAnimation)
{
    setBounds (area);
    toFront (false);

    animation = newAnimation;
    phase = animation.startFadingOut ? Phase::fadingOut : Phase::fadingIn;
    // With fromCurrentOpacity set, a shade picks up from the opacity it has reached, for example
    // when bypass is toggled mid-fade, instead of jumping to 0.
    startOpacity = animation.fromCurrentOpacity ? opacity : 0.0f;
    elapsedSeconds = 0.0f;
    // In pulse mode, a pulse count of 0 or 1 gives a single pulse, because the count is
    // decremented and checked against <= 0.
    pulsesLeft = animation.pulses;

    setOpacity (startOpacity);
    setVisible (true);
    startTimer (frameIntervalMs);
}

void EphemeralOverlay::timerCallback()
{
    elapsedSeconds += secondsPerTick;

    if (phase == Phase::fadingIn)
    {
        const auto p = progress (elapsedSeconds, animation.fadeInMs);
        // The opacity rises linearly from startOpacity to the peak; for example, from 0 to 0.4 at
        // p = 0.5 gives 0.2.
        setOpacity (startOpacity + (animation.peakOpacity - startOpacity) * p);
        if (p < 1.0f)
            return;

        if (animation.mode != Mode::pulse)
        {
            // Non-pulse modes stop here, with the timer off and the overlay still visible at its
            // peak.
            finish (false);
            return;
        }
        // The fade-out starts from the peak so that (1 - p) * startOpacity falls from the peak to
        // 0.
        startOpacity = animation.peakOpacity;
        elapsedSeconds = 0.0f;
        phase = Phase::fadingOut;
        return;
    }

    const auto p = progress (elapsedSeconds, animation.fadeOutMs);
    setOpacity ((1.0f - p) * startOpacity);
    if (p < 1.0f)
        return;

    // slotFlash's 2 pulses give two rounds of a 60 ms rise and a 260 ms fall before the overlay
    // hides.
    if (animation.mode != Mode::pulse || --pulsesLeft <= 0)
    {
        finish (true);
        return;
    }

    // The next pulse rises again from nothing.
    elapsedSeconds = 0.0f;
    startOpacity = 0.0f;
    setOpacity (0.0f);
    phase = Phase::fadingIn;
}

void EphemeralOverlay::finish (bool hide)
{
    stopTimer();
    if (hide)
        setVisible (false);
}

void EphemeralOverlay::setOpacity (float newOpacity)
{
    opacity = newOpacity;
    // The alpha is rounded to steps of 1/255, while opacity keeps the unrounded value for a later
    // fromCurrentOpacity start.
    setAlpha (static_cast<float> (juce::roundToInt (newOpacity * 255.0f)) / 255.0f);
    repaint();
}

void EphemeralOverlay::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat();
    // The panel is drawn only when the top-left radius is positive, and that radius sizes the
    // panel style; otherwise the overlay is a flat fill in its colour.
    if (panelLook && cornerRadii.topLeft > 0.0f)
    {
        drawPanel (g, area, PanelStyle::makeDefault (cornerRadii.topLeft));
        return;
    }

    g.setColour (colour);
    cornerRadii.fill (g, area);
}
