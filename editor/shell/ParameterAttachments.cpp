/*
 * Ties sliders and buttons to host parameters without posting a message from the thread that
 * changed a parameter. PolledParameterAttachment applies a change at once on the message thread;
 * on any other thread it only sets an atomic flag. applyPendingChange, reached through
 * EditorAttachments::applyPendingChanges, later shows the parameter's current value. The slider
 * and button wrappers turn user actions into host gestures and keep their own updates from being
 * written back. EditorAttachments owns them all and releases them together.
 */
#include "ParameterAttachments.h"

#include <utility>

PolledParameterAttachment::PolledParameterAttachment (juce::RangedAudioParameter& p, std::function<void (float)> apply)
    : parameter (p), applyValue (std::move (apply))
{
    parameter.addListener (this);
}

PolledParameterAttachment::~PolledParameterAttachment()
{
    parameter.removeListener (this);
}

void PolledParameterAttachment::sendInitialUpdate()
{
    // The flag is cleared first, because the value read on the next line covers any change raised
    // before this call.
    changePending = false;
    apply (parameter.getValue());
}

void PolledParameterAttachment::applyPendingChange()
{
    // The flag only says that something changed: the parameter's present value is the one
    // to show, however many changes came in between.
    if (changePending.exchange (false))
        apply (parameter.getValue());
}

void PolledParameterAttachment::beginGesture()
{
    parameter.beginChangeGesture();
}

void PolledParameterAttachment::setValueAsPartOfGesture (float naturalValue)
{
    const auto normalised = parameter.convertTo0to1 (naturalValue);
    // Compares in normalised form, the form the parameter holds, so the host hears only values
    // that differ.
    if (! juce::approximatelyEqual (parameter.getValue(), normalised))
        parameter.setValueNotifyingHost (normalised);
}

void PolledParameterAttachment::endGesture()
{
    parameter.endChangeGesture();
}

void PolledParameterAttachment::setValueAsCompleteGesture (float naturalValue)
{
    // Returns before opening a gesture, so a click that leaves the value as it was sends the host
    // no begin and end pair.
    if (juce::approximatelyEqual (parameter.getValue(), parameter.convertTo0to1 (naturalValue)))
        return;

    beginGesture();
    setValueAsPartOfGesture (naturalValue);
    endGesture();
}

void PolledParameterAttachment::parameterValueChanged (int, float newValue)
{
    // Any thread. Off the message thread nothing but the flag is touched.
    if (juce::MessageManager::existsAndIsCurrentThread())
    {
        // Clears any pending flag, since the value applied now is the latest.
        changePending = false;
        apply (newValue);
    }
    else
    {
        changePending = true;
    }
}

void PolledParameterAttachment::apply (float normalisedValue)
{
    // applyValue gets the natural value: on an unskewed 0 to 100 range, a normalised 0.7 arrives
    // as 70.
    if (applyValue != nullptr)
        applyValue (parameter.convertFrom0to1 (normalisedValue));
}

//==============================================================================
namespace
{
// The parameter's own mapping between values and slider positions, applied to whatever range
// the slider is given, so skewed and custom ranges feel the same as in a host's own editor.
juce::NormalisableRange<double> sliderRangeFor (const juce::RangedAudioParameter& parameter)
{
    auto range = parameter.getNormalisableRange();

    // Copies the parameter's range with the slider's ends put in, so the parameter's own
    // conversion and snapping run on whatever ends the slider asks about.
    auto withEnds = [range] (double start, double end) mutable
    {
        range.start = (float) start;
        range.end = (float) end;
        return range;
    };

    juce::NormalisableRange<double> sliderRange {
        (double) range.start,
        (double) range.end,
        [withEnds] (double start, double end, double proportion) mutable { return (double) withEnds (start, end).convertFrom0to1 ((float) proportion); },
        [withEnds] (double start, double end, double value) mutable { return (double) withEnds (start, end).convertTo0to1 ((float) value); },
        [withEnds] (double start, double end, double value) mutable { return (double) withEnds (start, end).snapToLegalValue ((float) value); }
    };
    // Interval and skew are copied as well, so the slider's steps and midpoint match the
    // parameter's.
    sliderRange.interval = range.interval;
    sliderRange.skew = range.skew;
    sliderRange.symmetricSkew = range.symmetricSkew;
    return sliderRange;
}
} // namespace

PolledSliderAttachment::PolledSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& s)
    : slider (s), attachment (parameter, [this] (float value) { setSliderValue (value); })
{
    // The range is set before the first value, so the value is not clamped to the slider's old
    // range. setValue sends nothing when the value is unchanged, so valueChanged is called once by
    // hand. The listener is added last, so none of these steps writes back to the parameter.
    slider.setNormalisableRange (sliderRangeFor (parameter));
    attachment.sendInitialUpdate();
    slider.valueChanged();
    slider.addListener (this);
}

PolledSliderAttachment::~PolledSliderAttachment()
{
    slider.removeListener (this);
}

void PolledSliderAttachment::setSliderValue (float value)
{
    // The flag holds while setValue runs, so the synchronous slider callback does not send the
    // host its own value back.
    const juce::ScopedValueSetter<bool> ignore (ignoreCallbacks, true);
    slider.setValue (value, juce::sendNotificationSync);
}

void PolledSliderAttachment::sliderValueChanged (juce::Slider*)
{
    if (! ignoreCallbacks)
        attachment.setValueAsPartOfGesture ((float) slider.getValue());
}

//==============================================================================
PolledButtonAttachment::PolledButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& b)
    : button (b), attachment (parameter, [this] (float value) { setToggleState (value); })
{
    attachment.sendInitialUpdate();
    button.addListener (this);
}

PolledButtonAttachment::~PolledButtonAttachment()
{
    button.removeListener (this);
}

void PolledButtonAttachment::setToggleState (float value)
{
    // A change from the parameter is no click: the button's click listeners (the editor's
    // click flash) hear only the user.
    button.setToggleState (value >= 0.5f, juce::dontSendNotification);
}

void PolledButtonAttachment::buttonClicked (juce::Button*)
{
    // The button has already toggled when this runs, so its new state is the one written, as one
    // whole gesture.
    attachment.setValueAsCompleteGesture (button.getToggleState() ? 1.0f : 0.0f);
}

//==============================================================================
template <typename Attachment, typename Control>
bool EditorAttachments::add (std::vector<std::unique_ptr<Attachment>>& list, Control& control, const juce::String& parameterId)
{
    auto* parameter = parameters.getParameter (parameterId);
    // An unknown id attaches nothing and returns false; the control keeps whatever value it had.
    if (parameter == nullptr)
        return false;

    list.push_back (std::make_unique<Attachment> (*parameter, control));
    return true;
}

bool EditorAttachments::attach (juce::Slider& slider, const juce::String& parameterId)
{
    return add (sliders, slider, parameterId);
}

bool EditorAttachments::attach (juce::Button& button, const juce::String& parameterId)
{
    return add (buttons, button, parameterId);
}

void EditorAttachments::applyPendingChanges()
{
    for (auto& attachment : sliders)
        attachment->applyPendingChange();
    for (auto& attachment : buttons)
        attachment->applyPendingChange();
}

void EditorAttachments::releaseAll()
{
    // Destroying the attachments removes their slider, button and parameter listeners.
    sliders.clear();
    buttons.clear();
}
