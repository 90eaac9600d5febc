#pragma once

#include "editor/meters/LedMeterModel.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

class BrisaAudioProcessor;

/** Two columns of fourteen LEDs that poll the processor's published meter values every 16 ms
    for as long as they exist and repaint only when an LED moved. GRLedBar and PeakLedBar say
    which value they show. */
class LedMeterBar : public juce::Component,
                    private juce::Timer
{
public:
    ~LedMeterBar() override;

    void paint (juce::Graphics& g) override;

    /** Polls the processor once, as the 16 ms timer does. */
    void pollMeters();

    const LedMeterModel& getModel() const noexcept { return model; }

    /** Called on the message thread after every 16 ms poll, for as long as the meter lives:
        the editor picks up there what other threads left for it, without a timer of its own. */
    std::function<void()> onFrame;

    /** Where one LED is drawn in a meter of this size; column 0 is channel 0. */
    static juce::Rectangle<float> ledBounds (juce::Rectangle<int> meterSize, int row, int column) noexcept;

protected:
    LedMeterBar (BrisaAudioProcessor& processor, const LedMeterScale& scale);

    BrisaAudioProcessor& processor;

private:
    virtual float readRaw (int channel) const noexcept = 0;

    void timerCallback() override;
    int rowOf (int segment) const noexcept;

    LedMeterModel model;
};

/** Gain reduction of both channels; the bar grows down from the top. */
class GRLedBar final : public LedMeterBar
{
public:
    explicit GRLedBar (BrisaAudioProcessor& p);

private:
    float readRaw (int channel) const noexcept override;
};

/** Output peak level of both channels; the bar grows up from the bottom, red at the top. */
class PeakLedBar final : public LedMeterBar
{
public:
    explicit PeakLedBar (BrisaAudioProcessor& p);

private:
    float readRaw (int channel) const noexcept override;
};
