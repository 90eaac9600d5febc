#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

// Keeps a control and a host parameter in step, as JUCE's parameter attachments do, but never
// posts a message from the thread that changed the parameter. JUCE's attachments call
// triggerAsyncUpdate there, which on Linux takes the message queue's lock, may grow the queue
// (an allocation) and writes to a pipe: not allowed on the audio thread, where hosts deliver
// automation. Here a change from another thread only raises a flag; the editor's frame tick
// then shows the parameter's value on the message thread through applyPendingChange().
class PolledParameterAttachment : private juce::AudioProcessorParameter::Listener
{
public:
    /** applyValue receives the parameter's natural (not normalised) value, on the message thread. */
    PolledParameterAttachment (juce::RangedAudioParameter& parameter, std::function<void (float)> applyValue);
    ~PolledParameterAttachment() override;

    /** Applies the parameter's current value to the control at once. */
    void sendInitialUpdate();

    /** Applies a change made on another thread since the last call; message thread. */
    void applyPendingChange();

    void beginGesture();
    void setValueAsPartOfGesture (float naturalValue);
    void endGesture();
    void setValueAsCompleteGesture (float naturalValue);

private:
    void parameterValueChanged (int, float newValue) override;
    void parameterGestureChanged (int, bool) override {}
    void apply (float normalisedValue);

    juce::RangedAudioParameter& parameter;
    std::function<void (float)> applyValue;
    std::atomic<bool> changePending { false };

    JUCE_DECLARE_NON_COPYABLE (PolledParameterAttachment)
};

/** A slider bound to a parameter: the parameter's range and steps become the slider's, a drag
    is one host gesture. */
class PolledSliderAttachment : private juce::Slider::Listener
{
public:
    PolledSliderAttachment (juce::RangedAudioParameter& parameter, juce::Slider& slider);
    ~PolledSliderAttachment() override;

    void applyPendingChange() { attachment.applyPendingChange(); }

private:
    void setSliderValue (float value);
    void sliderValueChanged (juce::Slider*) override;
    void sliderDragStarted (juce::Slider*) override { attachment.beginGesture(); }
    void sliderDragEnded (juce::Slider*) override { attachment.endGesture(); }

    juce::Slider& slider;
    PolledParameterAttachment attachment;
    bool ignoreCallbacks = false;

    JUCE_DECLARE_NON_COPYABLE (PolledSliderAttachment)
};

/** A toggling button bound to a parameter: on is a value of 0.5 or more. */
class PolledButtonAttachment : private juce::Button::Listener
{
public:
    PolledButtonAttachment (juce::RangedAudioParameter& parameter, juce::Button& button);
    ~PolledButtonAttachment() override;

    void applyPendingChange() { attachment.applyPendingChange(); }

private:
    void setToggleState (float value);
    void buttonClicked (juce::Button*) override;

    juce::Button& button;
    PolledParameterAttachment attachment;

    JUCE_DECLARE_NON_COPYABLE (PolledButtonAttachment)
};

/** The editor's attachments, applied together from its frame tick and released together
    before the controls they refer to go. A missing parameter attaches nothing. */
class EditorAttachments
{
public:
    explicit EditorAttachments (juce::AudioProcessorValueTreeState& parameterTree) : parameters (parameterTree) {}

    bool attach (juce::Slider& slider, const juce::String& parameterId);
    bool attach (juce::Button& button, const juce::String& parameterId);

    /** Applies every change that another thread made since the last call. */
    void applyPendingChanges();

    void releaseAll();

private:
    template <typename Attachment, typename Control>
    bool add (std::vector<std::unique_ptr<Attachment>>& list, Control& control, const juce::String& parameterId);

    juce::AudioProcessorValueTreeState& parameters;
    std::vector<std::unique_ptr<PolledSliderAttachment>> sliders;
    std::vector<std::unique_ptr<PolledButtonAttachment>> buttons;
};
