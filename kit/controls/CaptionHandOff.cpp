/*
 * Runs a caption label through a fixed fade cycle driven by step(): the caption fades out, the
 * value text fades in, the value is held until holdMs after release, the value fades out, the
 * caption fades back in, and then the hand-off goes idle. press() and release() start the cycle
 * and set the hold's clock. showEnteredValue, returnToCaption and holdForTyping join the cycle
 * part-way for typed values. Every phase measures progress from the phaseStartMs that enter()
 * records, so all calls must pass times from the same clock. valueAmount follows how much of the
 * value is showing and decides whether valueChanged rewrites the text.
 */
#include "CaptionHandOff.h"

CaptionHandOff::CaptionHandOff (std::function<juce::String()> valueTextToShow)
    : valueText (std::move (valueTextToShow))
{
}

void CaptionHandOff::attach (juce::Label* newLabel)
{
    // end() runs first so the previous label gets its caption text and full opacity back before
    // the pointer is replaced.
    end();
    label = newLabel;
    // The caption is read once here, and restoreCaption writes this stored text back, so text put
    // on the label later is overwritten when the caption returns.
    captionText = newLabel != nullptr ? newLabel->getText() : juce::String();
}

void CaptionHandOff::shortenFades() noexcept
{
    timings.captionFadeOutMs = timings.valueFadeInMs = timings.valueFadeOutMs = timings.captionFadeInMs = 50;
}

void CaptionHandOff::press (double nowMs)
{
    // Clearing releaseMs makes holdingValue wait for a fresh release before it counts down, so an
    // earlier release cannot end the hold while the button is still down.
    releaseMs.reset();

    if (label == nullptr)
        return;

    // Only a fully opaque held value is kept; in any other phase, for example halfway through the
    // value's fade-out, the cycle restarts from the caption at full alpha.
    if (phase == holdingValue && label->getAlpha() >= 1.0f)
    {
        enter (holdingValue, nowMs);
        return;
    }

    // The caption text is put back first so that captionFadingOut fades the caption and not a
    // leftover value.
    restoreCaption();
    label->setAlpha (1.0f);
    valueAmount = 0.0f;
    enter (captionFadingOut, nowMs);
}

void CaptionHandOff::release (double nowMs)
{
    releaseMs = nowMs;
}

bool CaptionHandOff::step (double nowMs)
{
    // A label deleted elsewhere leaves the SafePointer null, and step then reports idle so the
    // owner can stop its timer.
    if (label == nullptr)
    {
        phase = idle;
        valueAmount = 0.0f;
        return false;
    }

    switch (phase)
    {
        case captionFadingOut:
        {
            const auto p = progress (timings.captionFadeOutMs, nowMs);
            label->setAlpha (1.0f - p);

            if (p >= 1.0f)
            {
                // The text is swapped while the label is at alpha 0, so the switch from caption to
                // value is never visible.
                label->setText (valueText(), juce::dontSendNotification);
                enter (valueFadingIn, nowMs);
            }
            break;
        }

        case valueFadingIn:
        {
            const auto p = progress (timings.valueFadeInMs, nowMs);
            label->setAlpha (p);
            // valueAmount follows the fade-in; for example, 25 ms into a 50 ms fade gives 0.5.
            valueAmount = p;

            if (p >= 1.0f)
                enter (holdingValue, nowMs);
            break;
        }

        case holdingValue:
            label->setAlpha (1.0f);

            // Without a release the value is held indefinitely; with a release at 1000 ms and
            // holdMs of 2500, the fade-out starts on the first frame at or after 3500 ms.
            if (releaseMs.has_value() && nowMs - *releaseMs >= timings.holdMs)
                enter (valueFadingOut, nowMs);
            break;

        case valueFadingOut:
        {
            const auto p = progress (timings.valueFadeOutMs, nowMs);
            label->setAlpha (1.0f - p);

            if (p >= 1.0f)
            {
                restoreCaption();
                // valueAmount stays at 1 through the whole value fade-out, so valueChanged keeps
                // the fading text current, and it drops to 0 only once the caption is back.
                valueAmount = 0.0f;
                enter (captionFadingIn, nowMs);
            }
            break;
        }

        case captionFadingIn:
        {
            const auto p = progress (timings.captionFadeInMs, nowMs);
            label->setAlpha (p);

            if (p >= 1.0f)
                phase = idle;
            break;
        }

        case idle:
            break;
    }

    // Returns true while any phase other than idle remains, which tells the owner to keep its
    // timer running.
    return phase != idle;
}

void CaptionHandOff::showEnteredValue (double nowMs)
{
    if (label == nullptr)
        return;

    label->setText (valueText(), juce::dontSendNotification);
    label->setAlpha (0.0f);
    // Setting releaseMs here starts the hold clock at once, so the 2500 ms hold overlaps the 50 ms
    // fade-in instead of following it.
    releaseMs = nowMs;
    enter (valueFadingIn, nowMs);
}

void CaptionHandOff::returnToCaption (double nowMs)
{
    if (label == nullptr)
        return;

    restoreCaption();
    label->setAlpha (0.0f);
    valueAmount = 0.0f;
    enter (captionFadingIn, nowMs);
}

void CaptionHandOff::holdForTyping()
{
    // Going idle makes step stop touching the alpha, and the label's text is left as it is.
    phase = idle;

    if (label != nullptr)
    {
        label->setAlpha (1.0f);
        label->setVisible (true);
    }
}

void CaptionHandOff::end()
{
    phase = idle;
    releaseMs.reset();
    valueAmount = 0.0f;

    if (label != nullptr)
    {
        restoreCaption();
        label->setAlpha (1.0f);
        label->setVisible (true);
    }
}

void CaptionHandOff::valueChanged()
{
    // valueAmount is 0 during the caption's fade-out, so slider movement then cannot replace the
    // caption text early.
    if (label != nullptr && valueAmount > 0.0f)
        label->setText (valueText(), juce::dontSendNotification);
}

void CaptionHandOff::enter (Phase next, double nowMs) noexcept
{
    phase = next;
    phaseStartMs = nowMs;
}

float CaptionHandOff::progress (int durationMs, double nowMs) const noexcept
{
    // A duration of zero or less counts as already finished, which also avoids a division by zero.
    if (durationMs <= 0)
        return 1.0f;
    // For example, 30 ms into a 100 ms fade gives 0.3, and times past the end are clamped to 1.
    return (float) juce::jlimit (0.0, 1.0, (nowMs - phaseStartMs) / durationMs);
}

void CaptionHandOff::restoreCaption()
{
    // An empty stored caption leaves the label's current text in place.
    if (label != nullptr && captionText.isNotEmpty())
        label->setText (captionText, juce::dontSendNotification);
}
