/*
 * The button is a transparent hover target. Entering and leaving set a HoverAnimation target, and
 * the timer repaints each frame until update reports that the glide is over.
 */
#include "LogoHitboxButton.h"

#include "EditorClock.h"

LogoHitboxButton::LogoHitboxButton()
{
    for (const auto colourId : { juce::TextButton::buttonColourId, juce::TextButton::buttonOnColourId,
                                 juce::TextButton::textColourOffId, juce::TextButton::textColourOnId })
        setColour (colourId, juce::Colours::transparentBlack);
}

void LogoHitboxButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::TextButton::mouseEnter (e);
    glideTo (1.0f);
}

void LogoHitboxButton::mouseExit (const juce::MouseEvent& e)
{
    juce::TextButton::mouseExit (e);
    glideTo (0.0f);
}

void LogoHitboxButton::timerCallback()
{
    // The repaint also runs on the final frame, so the finished amount is drawn.
    if (! hover.update (EditorClock::nowMs()))
        stopTimer();
    repaint();
}

void LogoHitboxButton::glideTo (float target)
{
    // The timer starts only when setTarget reports that a glide has begun.
    if (hover.setTarget (target, EditorClock::nowMs()))
        startTimer (hoverFrameMs);
}
