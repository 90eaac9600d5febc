/*
 * Draws a two-column LED meter. A 16 ms timer reads each channel through the subclass's readRaw
 * and hands both values, with the processor's update counter, to the model. It repaints only when
 * the model reports a change, and onFrame runs after every poll. paint lays out fourteen rows of
 * lamps scaled to the height, each drawn unlit and then overlaid with its segment colour at the
 * model's brightness.
 */
#include "LedMeterBar.h"

#include "kit/look/OrloColours.h"
#include "kit/look/PixelScale.h"
#include "plugin/BrisaAudioProcessor.h"

namespace
{
// The artwork's meter well is 257.5 pixels of LEDs at full size; smaller meters shrink.
constexpr float fullSizeHeight = 257.5f;
// Fourteen 17-pixel LEDs and thirteen 1.5-pixel gaps make up the 257.5 pixels above: 238 + 19.5.
constexpr float fullLedSize = 17.0f;
constexpr float fullGap = 1.5f;
constexpr float lampInset = 0.08f;
const juce::Colour unlitLamp = OrloColours::hoverGrey.withAlpha ((juce::uint8) 230);
} // namespace

LedMeterBar::LedMeterBar (BrisaAudioProcessor& p, const LedMeterScale& scale)
    : processor (p), model (scale)
{
    setInterceptsMouseClicks (false, false);
    startTimer (16);
}

LedMeterBar::~LedMeterBar()
{
    stopTimer();
}

void LedMeterBar::pollMeters()
{
    // A mono processor has one channel: both columns show it.
    const auto raw0 = readRaw (0);
    const auto raw1 = processor.getTotalNumOutputChannels() > 1 ? readRaw (1) : raw0;

    if (model.tick (raw0, raw1, processor.getMeterUpdateCount()))
        repaint();
}

void LedMeterBar::timerCallback()
{
    pollMeters();

    if (onFrame != nullptr)
        onFrame();
}

int LedMeterBar::rowOf (int segment) const noexcept
{
    // On the peak scale, segment 0 is the bottom row (13) and segment 13 the top row. Gain
    // reduction keeps segment 0 on top.
    return model.getScale().lightsAsLevelRises ? LedMeterScale::numSegments - 1 - segment : segment;
}

juce::Rectangle<float> LedMeterBar::ledBounds (juce::Rectangle<int> meterSize, int row, int column) noexcept
{
    // A 1-pixel border is left on each side, and k is capped at 1, so LEDs never exceed 17 pixels.
    // For example, height 130 gives content 128, k ≈ 0.497, LEDs ≈ 8.45 and gaps ≈ 0.75.
    const auto content = (float) juce::jmax (meterSize.getHeight() - 2, 0);
    const auto k = juce::jmin (content / fullSizeHeight, 1.0f);
    const auto led = fullLedSize * k;
    const auto gap = fullGap * k;

    // The two columns and their gap are centred across the width, and the 14 rows and 13 gaps down
    // the content height.
    const auto left = ((float) juce::jmax (meterSize.getWidth() - 2, 0) - (2.0f * led + gap)) / 2.0f + 1.0f;
    const auto top = (content - (13.0f * gap + 14.0f * led)) / 2.0f + 1.0f;

    return { left + (float) column * (led + gap), top + (float) row * (led + gap), led, led };
}

void LedMeterBar::paint (juce::Graphics& g)
{
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // Each lamp's edges sit on whole device pixels, so the squares stay crisp at every size;
    // none moves by more than half a device pixel from the design.
    const auto pixelScale = PixelScale::of (g);
    const auto& scale = model.getScale();
    for (int segment = 0; segment < LedMeterScale::numSegments; ++segment)
    {
        for (int channel = 0; channel < 2; ++channel)
        {
            const auto lamp = PixelScale::snapped (ledBounds (getLocalBounds(), rowOf (segment), channel).reduced (lampInset), pixelScale);
            g.setColour (unlitLamp);
            g.fillRect (lamp);

            const auto b = model.getBrightness (channel, segment);
            if (b > 0.001f)
            {
                // The lit colour goes over the unlit fill with alpha b × 255, clamped to 0..255,
                // so b 0.4 gives alpha 102.
                g.setColour (scale.colours[(size_t) segment].withAlpha ((juce::uint8) juce::jlimit (0, 255, juce::roundToInt (b * 255.0f))));
                g.fillRect (lamp);
            }
        }
    }
}

GRLedBar::GRLedBar (BrisaAudioProcessor& p) : LedMeterBar (p, LedMeterScale::gainReduction()) {}

float GRLedBar::readRaw (int channel) const noexcept
{
    return processor.getGainReductionDb (channel);
}

PeakLedBar::PeakLedBar (BrisaAudioProcessor& p) : LedMeterBar (p, LedMeterScale::outputPeak()) {}

float PeakLedBar::readRaw (int channel) const noexcept
{
    return processor.getOutputPeakDb (channel);
}
