/*
 * The pill holds no frequency of its own. Every timer tick, refresh reads the getter and compares
 * the colour target and the whole-Hz text against what is shown. Any difference starts a fade, and
 * advanceFades moves both fades along a smoothstep curve. The mouse and the wheel go through
 * setFrequency to the setter, bracketed by beginDrag and endDrag. A drag brackets its whole press,
 * while the wheel and a double-click bracket each single change. ScHpfMapping converts between
 * hertz and the parameter's integer index.
 */
#include "ScHpfControl.h"

#include "EditorClock.h"
#include "kit/look/EditorSizes.h"
#include "kit/look/OrloColours.h"
#include "kit/look/OrloFonts.h"

#include <cmath>
#include <utility>

namespace
{
constexpr float cornerRadius = 12.0f;
constexpr float textSize = 15.0f;

float smoothStep (float p) noexcept
{
    // This is smoothstep, 3p² - 2p³: p = 0.25 gives 0.15625 and p = 0.5 gives 0.5.
    return (3.0f - 2.0f * p) * p * p;
}

float fadeProgress (double startMs, double nowMs) noexcept
{
    // Progress is clamped to 0..1; 75 ms into a fade gives 0.5.
    return (float) juce::jlimit (0.0, 1.0, (nowMs - startMs) / ScHpfControl::fadeMs);
}

bool isOn (float hz) noexcept
{
    // Every value below 10 Hz, including 0, counts as off; 9.9 is off.
    return hz >= ScHpfControl::lowestHz;
}
} // namespace

ScHpfControl::ScHpfControl()
{
    // With no callbacks yet the getter is empty, so the pill starts showing off, without a fade.
    refresh (false);
    startTimer (frameMs);
}

void ScHpfControl::setCallbacks (std::function<float()> newGetter, std::function<void (float)> newSetter,
                                  std::function<void()> newBeginDrag, std::function<void()> newEndDrag)
{
    getter = std::move (newGetter);
    setter = std::move (newSetter);
    beginDrag = std::move (newBeginDrag);
    endDrag = std::move (newEndDrag);
    refresh (false);
    repaint();
}

void ScHpfControl::setFrequency (float hz)
{
    // Example: 123.6 becomes 124, 300 becomes 250, and 9.5 becomes 0 (off).
    const auto limited = isOn (hz) ? juce::jlimit (lowestHz, highestHz, (float) std::round (hz)) : 0.0f;

    if (setter != nullptr)
        setter (limited);

    // Reading back at once shows the new value on this call, without waiting for the next tick,
    // when the getter already reflects the setter.
    refresh (true);
    repaint();
}

juce::String ScHpfControl::textFor (float hz)
{
    if (! isOn (hz))
        return "SC HPF: OFF";
    // Example: 120 gives "SC HPF: 120hz".
    return "SC HPF: " + juce::String (juce::roundToInt (hz)) + "hz";
}

void ScHpfControl::paint (juce::Graphics& g)
{
    g.setColour (colour);
    g.fillRoundedRectangle (getLocalBounds().toFloat().reduced (1.0f), cornerRadius);

    // The text is inset 3 pixels on each side.
    const juce::Rectangle<int> textArea (3, 0, getWidth() - 6, getHeight());
    g.setFont (OrloFonts::montserratMedium (textSize));

    // The old text is drawn, fading out, only while a text fade runs; when idle, textFadeProgress
    // is 1 and only the current text shows.
    if (textFadeStartMs.has_value())
    {
        g.setColour (juce::Colours::white.withAlpha (1.0f - textFadeProgress));
        g.drawText (previousText, textArea, juce::Justification::centred, false);
    }

    g.setColour (juce::Colours::white.withAlpha (textFadeProgress));
    g.drawText (text, textArea, juce::Justification::centred, false);
}

void ScHpfControl::mouseEnter (const juce::MouseEvent&)
{
    hovered = true;
    // Hovering changes the target colour, and refresh fades to it.
    refresh (true);
}

void ScHpfControl::mouseExit (const juce::MouseEvent&)
{
    hovered = false;
    refresh (true);
}

void ScHpfControl::mouseDown (const juce::MouseEvent&)
{
    dragging = true;
    // The start frequency is fixed for the whole press, and mouseDrag measures from it.
    dragStartHz = currentHz();

    if (beginDrag != nullptr)
        beginDrag();
}

void ScHpfControl::mouseDrag (const juce::MouseEvent& e)
{
    if (! dragging)
        return;

    // The base is fixed when the press starts: from off the drag counts up from 10 Hz, and it
    // keeps doing so once the frequency has come on during the same drag.
    // The offset is counted in screen pixels, so a larger editor takes the same hand movement.
    const auto offset = ((e.position - e.mouseDownPosition) * EditorSizes::chosenFor (*this)).roundToInt();
    const auto step = e.mods.isShiftDown() ? 0.2f : 0.4f;
    const auto base = isOn (dragStartHz) ? dragStartHz : lowestHz;
    // Example at scale 1: dragging 50 px right and 20 px up gives an offset of (50, -20), so 70 ×
    // 0.4 = 28 is added; from 100 Hz the result is 128, and from off it is 38. Dragging down or
    // left can go below 10 Hz and turn the filter off.
    setFrequency ((float) (offset.x - offset.y) * step + base);
}

void ScHpfControl::mouseUp (const juce::MouseEvent&)
{
    dragging = false;

    if (endDrag != nullptr)
        endDrag();

    repaint();
}

void ScHpfControl::mouseDoubleClick (const juce::MouseEvent&)
{
    // A double-click sets 0, which turns the filter off, as one bracketed change.
    changeFrequencyBy ([] (float) { return 0.0f; });
}

void ScHpfControl::mouseWheelMove (const juce::MouseEvent&, const juce::MouseWheelDetails& wheel)
{
    // The sign is flipped for reversed wheels. Each event moves exactly 1 Hz whatever its size:
    // from off, scrolling up gives 11 Hz and scrolling down stays off.
    const auto upwards = wheel.deltaY * (wheel.isReversed ? -1.0f : 1.0f);

    if (upwards > 0.0f)
        changeFrequencyBy ([] (float hz) { return juce::jmax (hz, lowestHz) + 1.0f; });
    else if (upwards < 0.0f)
        changeFrequencyBy ([] (float hz) { return juce::jmax (hz, lowestHz) - 1.0f; });
}

void ScHpfControl::timerCallback()
{
    // Runs for the control's whole life; it repaints only while something changes or fades,
    // so an idle control costs a getter call per frame and nothing more.
    const auto wasFading = isFading();
    const auto changed = refresh (true);
    advanceFades();

    if (changed || wasFading)
        repaint();
}

float ScHpfControl::currentHz() const
{
    // Without a getter the control reads 0, which means off.
    return getter != nullptr ? getter() : 0.0f;
}

juce::Colour ScHpfControl::targetColourFor (float hz) const
{
    // The target colour depends on both the on state and the hover state, so either change starts
    // a colour fade.
    if (isOn (hz))
        return hovered ? OrloColours::greenHover : OrloColours::accentGreen;
    return hovered ? OrloColours::hoverGrey : OrloColours::switchOff;
}

bool ScHpfControl::refresh (bool animate)
{
    const auto now = EditorClock::nowMs();
    const auto hz = currentHz();
    auto changed = false;

    if (const auto newTarget = targetColourFor (hz); newTarget != targetColour)
    {
        changed = true;
        targetColour = newTarget;
        // The fade starts from the colour as currently drawn, even in the middle of another fade,
        // so the colour never jumps.
        colourFadeStart = colour;
        colourFadeStartMs = animate ? std::optional<double> (now) : std::nullopt;

        if (! animate)
            colour = newTarget;
    }

    // Compared as a whole number so that an idle frame builds no text.
    if (const auto wholeHz = isOn (hz) ? juce::roundToInt (hz) : 0; wholeHz != shownWholeHz)
    {
        changed = true;
        shownWholeHz = wholeHz;
        previousText = std::exchange (text, textFor ((float) wholeHz));
        textFadeStartMs = animate ? std::optional<double> (now) : std::nullopt;
        // Progress 0 means the new text starts invisible and the previous text starts at full
        // strength.
        textFadeProgress = animate ? 0.0f : 1.0f;
    }

    return changed;
}

void ScHpfControl::advanceFades()
{
    const auto now = EditorClock::nowMs();

    if (colourFadeStartMs.has_value())
    {
        const auto p = fadeProgress (*colourFadeStartMs, now);
        colour = colourFadeStart.interpolatedWith (targetColour, smoothStep (p));

        if (p >= 1.0f)
            colourFadeStartMs.reset();
    }

    if (textFadeStartMs.has_value())
    {
        const auto p = fadeProgress (*textFadeStartMs, now);
        textFadeProgress = smoothStep (p);

        if (p >= 1.0f)
            textFadeStartMs.reset();
    }
}

void ScHpfControl::changeFrequencyBy (const std::function<float (float)>& change)
{
    if (beginDrag != nullptr)
        beginDrag();

    // The change function receives the frequency as the getter reports it now.
    setFrequency (change (currentHz()));

    if (endDrag != nullptr)
        endDrag();
}

namespace ScHpfMapping
{
constexpr int highestIndex = 241;
constexpr int indexOffsetHz = 9;

// Index 1 gives 10 Hz and 241 gives 250 Hz. Any index of 0 or less gives 0 (off), and anything
// above 241 gives 250 Hz.
float frequencyForIndex (int index) noexcept
{
    if (index <= 0)
        return 0.0f;
    return (float) (juce::jmin (index, highestIndex) + indexOffsetHz);
}

int indexForFrequency (float hz) noexcept
{
    if (! isOn (hz))
        return 0;
    // The frequency is capped at 251 before rounding, so a huge value cannot overflow the int, and
    // the final limit brings it back to 241. Example: 120.4 Hz rounds to 120 and gives index 111.
    const auto wholeHz = (int) std::round (juce::jmin (hz, ScHpfControl::highestHz + 1.0f));
    return juce::jlimit (1, highestIndex, wholeHz - indexOffsetHz);
}
} // namespace ScHpfMapping
