/*
 * Extends the slider with a drag distance set by the Shift key, the sensitivity and the editor's
 * size, and with a value readout that works in one of two modes. Without a caption label, the
 * value is painted inside the control and held, then faded, on this object's own timer. With a
 * caption label, the CaptionHandOff runs the display, and the same timer only calls its step. A
 * double-click opens an InlineEditLabel in the first mode or an InlineInputCapsule in the second.
 * Both pass their text through getValueFromText and applyTypedText. Finished editors move into
 * retiredEditors and are deleted on a later message once they are hidden.
 */
#include "InteractiveSlider.h"

#include "EditorClock.h"
#include "InlineInputCapsule.h"
#include "ValueFormat.h"
#include "kit/look/EditorSizes.h"
#include "kit/look/OrloFonts.h"

#include <cmath>
#include <functional>
#include <utility>

namespace
{
// A text hook may still write a tiny negative value as "-0.00"; it should read as zero.
juce::String withoutNegativeZero (const juce::String& text)
{
    // Only this exact text is replaced; any other text, including one with a suffix after "-0.00",
    // passes through unchanged.
    return text == "-0.00" ? juce::String ("0.00") : text;
}

// Cuts a typed number towards zero after its second decimal. The small nudge towards the
// larger magnitude keeps "0.29" at 0.29: scaled by 100 in binary it lands just below 29.
double cutToTwoDecimals (double value)
{
    const auto scaled = value * 100.0;
    // The nudge is relative, 1e-12 of the scaled magnitude and at least 1e-12, so it only lifts
    // values that sit a rounding error below a hundredth. Example: -1.239 scales to -123.9, is
    // nudged further negative, truncates to -123 and gives -1.23.
    const auto nudge = std::copysign (1.0e-12 * juce::jmax (1.0, std::abs (scaled)), scaled);
    return std::trunc (scaled + nudge) / 100.0 + 0.0; // + 0.0 turns -0 into 0
}
} // namespace

// The hand-off gets a function that yields the current value's text, formatted the same way paint
// formats it.
InteractiveSlider::InteractiveSlider()
    : handOff ([this] { return withoutNegativeZero (getTextFromValue (getValue())); })
{
    // A drag moves the value by the drag distance from wherever it stands; a press on a
    // slider's track must not make the value jump to the mouse first.
    setSliderSnapsToMousePosition (false);
}

InteractiveSlider::~InteractiveSlider()
{
    // The timer stops first so no timerCallback runs while members are being torn down. The
    // editors go before the hand-off ends.
    stopTimer();
    inlineLabel.reset();
    inlineCapsule.reset();
    retiredEditors.clear();
    handOff.end();
}

void InteractiveSlider::setDragSensitivity (float sensitivity) noexcept
{
    // Example: 10 becomes 5 and 0 becomes 0.1.
    dragSensitivity = juce::jlimit (minDragSensitivity, maxDragSensitivity, sensitivity);
}

void InteractiveSlider::setValueFontSize (float size)
{
    valueFontSize = size;
    repaint();
}

void InteractiveSlider::setValueFontBold (bool bold)
{
    valueFontBold = bold;
    repaint();
}

void InteractiveSlider::setValueFontJost (bool jost)
{
    valueFontJost = jost;
    repaint();
}

juce::Font InteractiveSlider::getValueFont() const
{
    // Jost is checked before bold, so the bold flag has no effect while Jost is set.
    if (valueFontJost)
        return OrloFonts::jost (valueFontSize);
    return valueFontBold ? OrloFonts::montserratBold (valueFontSize) : OrloFonts::montserratMedium (valueFontSize);
}

void InteractiveSlider::setDrawsValue (bool draws)
{
    drawsValue = draws;
    repaint();
}

void InteractiveSlider::setValueArea (juce::Rectangle<int> area)
{
    valueArea = area;
    repaint();
}

void InteractiveSlider::setValueLabel (juce::Label* label)
{
    // Any display or animation on the previous label ends before the new label is attached.
    hideValue();
    handOff.attach (label);
}

void InteractiveSlider::hideValue()
{
    stopTimer();
    handOff.end();
    insideValueAmount = 0.0f;
    fadeStarted = false;
    repaint();
}

float InteractiveSlider::getValueAmount() const noexcept
{
    // Which amount is reported depends on the mode: the hand-off's amount when a caption label is
    // attached, otherwise the amount painted inside the knob.
    return hasValueLabel() ? handOff.getValueAmount() : insideValueAmount;
}

juce::String InteractiveSlider::getTextFromValue (double value)
{
    // A hook, when one is set, replaces the default two-decimal format completely.
    if (textFromValueFunction != nullptr)
        return textFromValueFunction (value);
    return ValueFormat::twoDecimals().format (value);
}

double InteractiveSlider::getValueFromText (const juce::String& text)
{
    const auto typed = text.trim();

    // Returning the current value makes applyTypedText see no change, so empty input never calls
    // setValue.
    if (typed.isEmpty())
        return getValue();

    // The hook gets the trimmed text, and its result is not limited to the range here.
    if (valueFromTextFunction != nullptr)
        return valueFromTextFunction (typed);

    // Example: "3.456 dB" on a 0..10 range gives the leading number 3.456, which is cut to 3.45.
    // On a 0..1 range the same text gives 1.
    if (const auto number = leadingNumber (typed))
        return juce::jlimit (getMinimum(), getMaximum(), cutToTwoDecimals (*number));

    // Text with no leading digits, such as "abc", keeps the value.
    return getValue();
}

void InteractiveSlider::paint (juce::Graphics& g)
{
    juce::Slider::paint (g);

    // With a caption label the value is shown there instead.
    if (! drawsValue || editing || hasValueLabel() || insideValueAmount <= 0.0f)
        return;

    // By default the text box is font size + 6 pixels tall, spans the full width and is centred
    // vertically.
    const auto textHeight = valueFontSize + 6.0f;
    const auto area = valueArea.has_value()
                          ? valueArea->toFloat()
                          : juce::Rectangle<float> (0.0f, ((float) getHeight() - textHeight) * 0.5f, (float) getWidth(), textHeight);

    // The fade is applied as alpha, so insideValueAmount 0.5 draws the text at half its colour's
    // opacity.
    g.setColour (findColour (juce::Slider::textBoxTextColourId).withMultipliedAlpha (insideValueAmount));
    g.setFont (getValueFont());
    g.drawText (withoutNegativeZero (getTextFromValue (getValue())), area, juce::Justification::centred, false);
}

void InteractiveSlider::mouseDown (const juce::MouseEvent& e)
{
    // The distance is set before the base class handles the press, so the press already uses the
    // current Shift state.
    useDragDistanceFor (e.mods);
    juce::Slider::mouseDown (e);

    if (hasValueLabel())
    {
        // The hand-off gets the press time, and the caption timer starts; timerCallback then calls
        // handOff.step until it reports that nothing is left to animate.
        handOff.press (EditorClock::nowMs());
        startTimer (captionTickMs);
    }
    else
    {
        // In knob mode a press shows the value at full strength and cancels any pending hold or
        // fade.
        showValueInside();
    }
}

void InteractiveSlider::mouseDrag (const juce::MouseEvent& e)
{
    // The distance is re-chosen on every drag event, following the Shift key as it is at that
    // moment.
    useDragDistanceFor (e.mods);
    juce::Slider::mouseDrag (e);
}

void InteractiveSlider::mouseUp (const juce::MouseEvent& e)
{
    juce::Slider::mouseUp (e);

    // In caption mode the timer started at the press keeps running; only the release time is
    // passed on.
    if (hasValueLabel())
        handOff.release (EditorClock::nowMs());
    else
        holdThenFadeValueInside();
}

void InteractiveSlider::mouseDoubleClick (const juce::MouseEvent&)
{
    // A disabled control, or one whose editor is already open, ignores the double-click.
    if (! isEnabled() || editing)
        return;

    if (hasValueLabel())
        openInputCapsule();
    else
        openInlineLabel();
}

void InteractiveSlider::valueChanged()
{
    repaint();
    // Every change repaints for the inside text and tells the hand-off, which keeps the caption's
    // value current.
    handOff.valueChanged();
}

void InteractiveSlider::timerCallback()
{
    if (hasValueLabel())
    {
        // Once step returns false the timer stops; a later press, commit or cancel starts it
        // again.
        if (! handOff.step (EditorClock::nowMs()))
            stopTimer();
    }
    else
    {
        stepValueInsideFade();
    }
}

void InteractiveSlider::useDragDistanceFor (const juce::ModifierKeys& mods)
{
    // The distances are on the screen: in a larger editor the same hand movement covers fewer
    // of the control's own pixels.
    const auto distance = mods.isShiftDown() ? fineDragDistance : normalDragDistance;
    // Example: if chosenFor returns 2 with sensitivity 1, a normal drag spans 500 / 2 = 250
    // control pixels and a Shift drag spans 2000. The jmax keeps the value at least 1.
    setMouseDragSensitivity (juce::jmax (1, juce::roundToInt ((float) distance * dragSensitivity / EditorSizes::chosenFor (*this))));
}

void InteractiveSlider::showValueInside()
{
    stopTimer();
    // Setting fadeStarted back to false means a later release restarts the full hold.
    insideValueAmount = 1.0f;
    fadeStarted = false;
    repaint();
}

void InteractiveSlider::holdThenFadeValueInside()
{
    stopTimer();
    fadeStarted = false;
    releaseMs = EditorClock::nowMs();
    // The first tick comes after the hold time. releaseMs lets stepValueInsideFade check the time
    // that has really passed.
    startTimer (valueHoldMs);
}

void InteractiveSlider::stepValueInsideFade()
{
    // The value is already hidden, for example after hideValue, so the timer just stops.
    if (insideValueAmount <= 0.0f)
    {
        stopTimer();
        return;
    }

    const auto now = EditorClock::nowMs();

    if (! fadeStarted)
    {
        // The hold is timed by the editor's clock; a timer that wakes a little early polls on.
        if (now - releaseMs < valueHoldMs)
        {
            // Until the hold has passed, the timer polls at the fade tick rate.
            startTimer (valueFadeTickMs);
            return;
        }

        fadeStarted = true;
        fadeStartMs = now;
        // From here on the timer runs at the fade tick rate.
        startTimer (valueFadeTickMs);
    }

    const auto elapsed = now - fadeStartMs;
    // The fade is linear: 250 ms into a 500 ms fade gives 0.5.
    insideValueAmount = (float) juce::jlimit (0.0, 1.0, 1.0 - elapsed / valueFadeMs);

    // The fade counts as done once more than valueFadeMs - 1 ms (499 ms) have passed, and the
    // amount is set to exactly zero.
    if (elapsed > valueFadeMs - 1)
    {
        stopTimer();
        insideValueAmount = 0.0f;
    }

    repaint();
}

void InteractiveSlider::openInlineLabel()
{
    // Setting editing first makes paint skip the value text while the label covers it.
    editing = true;
    inlineLabel = std::make_unique<InlineEditLabel> (getValueFont(),
                                                     findColour (juce::Slider::textBoxTextColourId),
                                                     findColour (juce::Slider::textBoxHighlightColourId));
    const auto height = juce::roundToInt (valueFontSize + 2.0f);
    // The label is font size + 2 pixels tall and centred vertically; it is pinned to the top when
    // the control is shorter than that.
    inlineLabel->setBounds (0, juce::jmax ((getHeight() - height) / 2, 0), getWidth(), height);
    // The label's editorAboutToBeHidden calls this callback once, when its editor closes for any
    // reason.
    inlineLabel->onEditEnded = [this] (const juce::String& typed) { finishInlineLabel (typed); };
    addAndMakeVisible (*inlineLabel);
    repaint();
    inlineLabel->open();
}

void InteractiveSlider::finishInlineLabel (const juce::String& typedText)
{
    applyTypedText (typedText);
    editing = false;
    // Hiding the label lets purgeRetiredEditors, which deletes only invisible editors, take it on
    // the later message.
    inlineLabel->setVisible (false);
    retiredEditors.add (inlineLabel.release());
    purgeRetiredEditorsLater();

    // The value is shown at full strength and then held for valueHoldMs, so the result of the
    // typing is visible before it fades.
    showValueInside();
    holdThenFadeValueInside();
}

void InteractiveSlider::openInputCapsule()
{
    // This is reached only when hasValueLabel is true, so the label is not null here.
    auto* label = handOff.getLabel();
    stopTimer();
    // The caption animation pauses and the hand-off keeps the caption area free while the capsule
    // is open.
    handOff.holdForTyping();

    auto capsule = std::make_unique<InlineInputCapsule> (label->getFont());
    capsule->onCommit = [this] (const juce::String& typed) { commitInputCapsule (typed); };
    capsule->onCancel = [this] { cancelInputCapsule(); };
    // Purging waits for onClosed because the capsule stays visible while it fades out after a
    // commit or cancel.
    capsule->onClosed = [this] { purgeRetiredEditorsLater(); };

    if (! capsule->openOver (*label))
    {
        // If the capsule cannot open, the hand-off ends, editing stays false and the capsule is
        // destroyed at the end of this scope.
        handOff.end();
        return;
    }

    editing = true;
    inlineCapsule = std::move (capsule);
}

void InteractiveSlider::commitInputCapsule (const juce::String& typedText)
{
    applyTypedText (typedText);
    retireInputCapsule();
    // The hand-off shows the entered value, and the restarted timer animates it back to the
    // caption.
    handOff.showEnteredValue (EditorClock::nowMs());
    startTimer (captionTickMs);
}

void InteractiveSlider::cancelInputCapsule()
{
    retireInputCapsule();
    // A cancel applies nothing and returns straight to the caption.
    handOff.returnToCaption (EditorClock::nowMs());
    startTimer (captionTickMs);
}

void InteractiveSlider::retireInputCapsule()
{
    // It is still fading out; it goes once it has closed.
    editing = false;
    retiredEditors.add (inlineCapsule.release());
}

void InteractiveSlider::applyTypedText (const juce::String& typedText)
{
    const auto typedValue = getValueFromText (typedText);

    // A non-finite result, possible from a hook, is ignored. An unchanged value skips setValue, so
    // no notification is sent.
    if (std::isfinite (typedValue) && std::not_equal_to<double>() (typedValue, getValue()))
        setValue (typedValue, juce::sendNotificationAsync);
}

void InteractiveSlider::purgeRetiredEditorsLater()
{
    // The SafePointer makes the queued call do nothing if the slider has been deleted before the
    // message runs.
    juce::MessageManager::callAsync ([safeThis = juce::Component::SafePointer<InteractiveSlider> (this)]
                                     {
                                         if (safeThis != nullptr)
                                             safeThis->purgeRetiredEditors();
                                     });
}

void InteractiveSlider::purgeRetiredEditors()
{
    // The loop walks backwards so a removal never shifts an entry that has not been visited yet.
    // Editors that are still visible wait for a later purge.
    for (int i = retiredEditors.size(); --i >= 0;)
        if (! retiredEditors.getUnchecked (i)->isVisible())
            retiredEditors.remove (i);
}

//==============================================================================
InteractiveSlider::InlineEditLabel::InlineEditLabel (const juce::Font& valueFont, juce::Colour textColour, juce::Colour highlightColour)
    : font (valueFont), highlight (highlightColour)
{
    setFont (font);
    setJustificationType (juce::Justification::centred);
    setColour (juce::Label::backgroundColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::outlineColourId, juce::Colours::transparentBlack);
    setColour (juce::Label::textColourId, textColour);
    // The label opens for editing on a single or double click, and a loss of focus keeps the typed
    // text instead of discarding it.
    setEditable (true, true, false);
}

InteractiveSlider::InlineEditLabel::~InlineEditLabel()
{
    // Clearing the callback first stops a closing editor from calling back into the slider during
    // destruction.
    onEditEnded = nullptr;
}

void InteractiveSlider::InlineEditLabel::open()
{
    // openedMs lets timerCallback measure the 15 s from the actual open time.
    openedMs = EditorClock::nowMs();
    showEditor();
    startTimer (autoCommitMs);
}

void InteractiveSlider::InlineEditLabel::timerCallback()
{
    const auto remaining = autoCommitMs - (EditorClock::nowMs() - openedMs);

    if (remaining > 0.0)
    {
        // A timer that fires early is re-armed for the time that is left. Example: a wake at 14990
        // ms re-arms for 10 ms.
        startTimer (juce::jmax (1, juce::roundToInt (remaining)));
        return;
    }

    stopTimer();

    // The auto-commit goes through the same path as Return, so editorAboutToBeHidden delivers the
    // typed text.
    if (auto* openEditor = getCurrentTextEditor())
        textEditorReturnKeyPressed (*openEditor);
}

juce::TextEditor* InteractiveSlider::InlineEditLabel::createEditorComponent()
{
    // The base editor is restyled so that only its text, in the label's colour and font with the
    // given highlight, shows over the knob.
    auto* textEditor = juce::Label::createEditorComponent();
    textEditor->setJustification (juce::Justification::centred);
    textEditor->setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    textEditor->setColour (juce::TextEditor::textColourId, findColour (juce::Label::textColourId));
    textEditor->setColour (juce::TextEditor::highlightColourId, highlight);
    textEditor->setFont (font);
    // setFont affects only text typed later; applyFontToAllText restyles the text the editor
    // already holds.
    textEditor->applyFontToAllText (font);
    return textEditor;
}

void InteractiveSlider::InlineEditLabel::editorAboutToBeHidden (juce::TextEditor* closingEditor)
{
    // The auto-commit timer stops however the editor closes.
    stopTimer();
    juce::Label::editorAboutToBeHidden (closingEditor);

    // Escape has already put the label's (empty) text back into the editor, so what is left
    // there is what should be applied; empty text leaves the value as it is.
    if (auto ended = std::exchange (onEditEnded, nullptr))
        ended (closingEditor->getText());
}
