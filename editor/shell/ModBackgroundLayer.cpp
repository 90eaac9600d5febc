/*
 * Fades the vintage artwork in and out by drawing it at an opacity that a 16 ms timer moves from
 * the starting amount towards the target. setAmount jumps straight to a value and stops the timer,
 * while animateTo starts a new fade from wherever the amount is at that moment.
 */
#include "ModBackgroundLayer.h"

#include "kit/controls/EditorClock.h"
#include "kit/look/ArtworkDrawing.h"
#include "kit/look/EditorLayout.h"

ModBackgroundLayer::ModBackgroundLayer()
{
    setInterceptsMouseClicks (false, false);
}

void ModBackgroundLayer::setImage (const juce::Image& newImage)
{
    image = newImage;
    repaint();
}

void ModBackgroundLayer::setAmount (float newAmount)
{
    stopTimer();
    amount = startAmount = targetAmount = juce::jlimit (0.0f, 1.0f, newAmount);
    repaint();
}

void ModBackgroundLayer::animateTo (float target)
{
    target = juce::jlimit (0.0f, 1.0f, target);
    if (juce::approximatelyEqual (target, amount) && juce::approximatelyEqual (target, targetAmount))
        return;

    startAmount = amount;
    targetAmount = target;
    startMs = EditorClock::nowMs();
    startTimer (16);
}

void ModBackgroundLayer::timerCallback()
{
    const auto p = static_cast<float> (juce::jlimit (0.0, 1.0, (EditorClock::nowMs() - startMs) / durationMs));
    // Smooth-step easing: p 0.5 gives 0.5 and p 0.25 gives 0.15625, so the fade starts and ends
    // slowly.
    const auto eased = (3.0f - 2.0f * p) * p * p;
    amount = startAmount + (targetAmount - startAmount) * eased;
    repaint();

    if (p >= 1.0f)
        stopTimer();
}

void ModBackgroundLayer::paint (juce::Graphics& g)
{
    // A nearly transparent image is not drawn at all.
    if (amount <= 0.001f || ! image.isValid())
        return;

    g.setOpacity (amount);
    ArtworkDrawing::draw (g, image, juce::AffineTransform::scale (1.0f / static_cast<float> (EditorLayout::artworkScale)));
}
