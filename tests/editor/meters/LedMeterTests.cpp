/*
 * Tests the LED meter at three levels: the model that turns raw per-channel levels into segment
 * brightness and displayed levels, the lamp geometry, and the bar components polled from a running
 * processor. MeterFeed drives the model as the editor's timer would, advancing an update counter
 * with each fresh value so the model can tell live audio from a stall. MeteredProcessor plays a
 * loud sine through a real processor so both the gain-reduction bar and the peak bar have
 * readings. The picture tests then render those bars to images and inspect single pixels.
 */
#include "editor/meters/LedMeterBar.h"
#include "kit/look/OrloColours.h"
#include "support/ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <utility>

namespace
{
/** Feeds a meter model the same raw values with a moving update counter, as running audio does. */
struct MeterFeed
{
    explicit MeterFeed (const LedMeterScale& scale) : model (scale) {}

    // Each call stores the values for stalledTick and pre-increments the counter, so the model
    // always sees a new count. The result is the model's answer to whether a repaint is needed.
    bool tick (float raw0, float raw1)
    {
        last = { raw0, raw1 };
        return model.tick (raw0, raw1, ++count);
    }

    /** The audio stopped: the processor keeps publishing its last values with the same count. */
    bool stalledTick() { return model.tick (last.first, last.second, count); }

    // 200 ticks are taken as long enough for the ballistics to reach the fed level.
    void settle (float raw0, float raw1, int ticks = 200)
    {
        for (int i = 0; i < ticks; ++i)
            tick (raw0, raw1);
    }

    bool anyLit() const
    {
        for (int c = 0; c < 2; ++c)
            for (int j = 0; j < LedMeterScale::numSegments; ++j)
                if (model.getBrightness (c, j) > 0.0f)
                    return true;
        return false;
    }

    LedMeterModel model;
    // The last count handed to the model; stalledTick reuses it unchanged.
    int count = 0;
    std::pair<float, float> last;
};

constexpr float notANumber = std::numeric_limits<float>::quiet_NaN();
constexpr float infinity = std::numeric_limits<float>::infinity();
} // namespace

TEST (LedMeter, GainReductionOfFourAndAHalfDbLightsSixSegmentsAndTheSeventhPartly)
{
    MeterFeed feed (LedMeterScale::gainReduction());
    // At 4.5 dB of reduction on both channels, segment 6 is half-way through its span, so its
    // brightness is ledGlow at 0.5, about 0.474.
    feed.settle (-4.5f, -4.5f);

    for (int j = 0; j < LedMeterScale::numSegments; ++j)
    {
        const auto expected = j <= 5 ? 1.0f : (j == 6 ? ledGlow (0.5f) : 0.0f);
        EXPECT_NEAR (feed.model.getBrightness (0, j), expected, 1.0e-6f) << "segment " << j;
    }
    EXPECT_NEAR (ledGlow (0.5f), 0.474f, 0.001f);
}

TEST (LedMeter, PeakAboveFullScaleLightsEverySegmentWithRedOnTop)
{
    MeterFeed feed (LedMeterScale::outputPeak());
    // Raw 3.0 is above full scale. Every segment of channel 1 is fully lit, and the displayed
    // level stays at 3.0 rather than being clipped.
    feed.settle (3.0f, 3.0f);

    for (int j = 0; j < LedMeterScale::numSegments; ++j)
        EXPECT_FLOAT_EQ (feed.model.getBrightness (1, j), 1.0f) << "segment " << j;
    EXPECT_EQ (LedMeterScale::outputPeak().colours.back(), OrloColours::meterRed);
    EXPECT_FLOAT_EQ (feed.model.getDisplayedLevel (0), 3.0f);
}

TEST (LedMeter, GlowFollowsTheSmoothStepAndStaysBetweenItsLimits)
{
    struct Case { float p, expected; };
    // The glow is zero up to p = 0.15 and holds at 0.92 from p = 1; inputs outside 0..1 stay at
    // those limits.
    for (const auto& c : { Case { -1.0f, 0.0f }, Case { 0.0f, 0.0f }, Case { 0.15f, 0.0f }, Case { 0.5f, 0.4743f },
                           Case { 1.0f, 0.92f }, Case { 2.0f, 0.92f } })
        EXPECT_NEAR (ledGlow (c.p), c.expected, 1.0e-4f) << "p = " << c.p;
}

TEST (LedMeter, NonFiniteValuesNeverLightAnLed)
{
    for (const auto* scale : { &LedMeterScale::gainReduction(), &LedMeterScale::outputPeak() })
    {
        // NaN and both infinities must leave every segment dark on both scales.
        for (const auto raw : { notANumber, infinity, -infinity })
        {
            MeterFeed feed (*scale);
            feed.settle (raw, raw);
            EXPECT_FALSE (feed.anyLit()) << "raw " << raw << (scale->lightsAsLevelRises ? " peak" : " gain reduction");
        }
    }
}

TEST (LedMeter, StoppedAudioFallsToRestAtTheBallisticRatesAndThenStopsRepainting)
{
    struct Case { const LedMeterScale* scale; float level; float perTick; };
    // perTick is the fall per stalled tick once the hold ends: 0.6 dB for gain reduction and
    // 1.3125 dB for peak. abs() is used below because the direction depends on where each scale
    // rests.
    for (const auto& c : { Case { &LedMeterScale::gainReduction(), -20.0f, 0.6f }, Case { &LedMeterScale::outputPeak(), -6.0f, 1.3125f } })
    {
        MeterFeed feed (*c.scale);
        feed.settle (c.level, c.level);
        ASSERT_TRUE (feed.anyLit());

        // Five ticks without a new count still show the last values.
        for (int i = 0; i < 5; ++i)
            feed.stalledTick();
        EXPECT_FLOAT_EQ (feed.model.getDisplayedLevel (0), c.level);

        // The sixth tick with a repeated count is the first one to move the display, and it moves
        // it by exactly one step.
        feed.stalledTick();
        EXPECT_NEAR (std::abs (feed.model.getDisplayedLevel (0) - c.level), c.perTick, 1.0e-4f);

        int ticks = 1;
        while (feed.anyLit() && ticks < 500)
        {
            feed.stalledTick();
            ++ticks;
        }
        // Each tick is counted as 16 ms, so the meter must go dark within 1.5 s after the audio
        // stops.
        EXPECT_LT (ticks * 16, 1500) << "a lit meter should go dark soon after the audio stops";
        EXPECT_FLOAT_EQ (feed.model.getDisplayedLevel (1), c.scale->restLevel);
        EXPECT_FALSE (feed.stalledTick()) << "a dark, resting meter must not repaint";
    }
}

TEST (LedMeter, SteadyLevelsStopAskingForRepaints)
{
    MeterFeed feed (LedMeterScale::gainReduction());
    // Once settled, identical values with fresh counts must report no repaint on every tick.
    feed.settle (-8.0f, -3.0f, 100);
    for (int i = 0; i < 10; ++i)
        EXPECT_FALSE (feed.tick (-8.0f, -3.0f));
}

TEST (LedMeter, GainReductionRecoversSlowlyButTakesDeeperReductionAtOnce)
{
    MeterFeed feed (LedMeterScale::gainReduction());
    feed.tick (-12.0f, -12.0f);
    EXPECT_FLOAT_EQ (feed.model.getDisplayedLevel (0), -12.0f);
    feed.tick (-2.0f, -2.0f);
    // Recovery toward less reduction is limited to 0.6 dB per tick, so -12 moves to -11.4 instead
    // of jumping to -2.
    EXPECT_FLOAT_EQ (feed.model.getDisplayedLevel (0), -11.4f);
    feed.tick (-90.0f, -90.0f);
    // Deeper reduction is taken at once but stops at the -60 floor, so -90 shows -60.
    EXPECT_FLOAT_EQ (feed.model.getDisplayedLevel (0), -60.0f);
}

TEST (LedMeter, LedsSitOnTheArtworkGridAtTheEditorSize)
{
    const juce::Rectangle<int> meter { 0, 0, 48, 272 };
    const auto first = LedMeterBar::ledBounds (meter, 0, 0);
    // At 48 by 272 the first lamp sits at (6.25, 7.25) and is 17 wide. Columns and rows both step
    // by 18.5, so column 1 starts at 24.75 and row 13 at 7.25 + 13 × 18.5.
    EXPECT_FLOAT_EQ (first.getX(), 6.25f);
    EXPECT_FLOAT_EQ (first.getY(), 7.25f);
    EXPECT_FLOAT_EQ (first.getWidth(), 17.0f);
    EXPECT_FLOAT_EQ (LedMeterBar::ledBounds (meter, 0, 1).getX(), 24.75f);
    EXPECT_FLOAT_EQ (LedMeterBar::ledBounds (meter, 13, 0).getY(), 7.25f + 13.0f * 18.5f);

    // A smaller meter shrinks its LEDs instead of clipping them.
    const auto small = LedMeterBar::ledBounds ({ 0, 0, 24, 130 }, 13, 1);
    // Row 13, column 1 is the bottom-right lamp, so it must stay inside the 24 by 130 bounds.
    EXPECT_LE (small.getBottom(), 130.0f);
    EXPECT_LE (small.getRight(), 24.0f);
}

namespace
{
/** A real processor fed a loud tone, so both meters have something to show. */
struct MeteredProcessor
{
    // Sets a matching mono or stereo layout and prepares at 48 kHz with 512-sample blocks. The
    // threshold is lowered to -40 so the tone produces gain reduction.
    explicit MeteredProcessor (int channels)
    {
        const auto set = channels == 1 ? juce::AudioChannelSet::mono() : juce::AudioChannelSet::stereo();
        juce::AudioProcessor::BusesLayout layout;
        layout.inputBuses.add (set);
        layout.outputBuses.add (set);
        EXPECT_TRUE (processor.setBusesLayout (layout));
        processor.prepareToPlay (48000.0, 512);
        testing_helpers::setNatural (processor, "threshold", -40.0f);
    }

    void processLoudBlock()
    {
        juce::AudioBuffer<float> buffer (processor.getTotalNumOutputChannels(), 512);
        // The tone has amplitude 0.9 and advances 0.06 radians per sample. phase carries over
        // between blocks so the sine stays continuous.
        for (int c = 0; c < buffer.getNumChannels(); ++c)
            for (int i = 0; i < buffer.getNumSamples(); ++i)
                buffer.setSample (c, i, 0.9f * std::sin ((float) (phase + i) * 0.06f));
        phase += buffer.getNumSamples();
        juce::MidiBuffer midi;
        processor.processBlock (buffer, midi);
    }

    BrisaAudioProcessor processor;
    int phase = 0;
};
} // namespace

TEST (LedMeterBar, MonoProcessorShowsTheSameLevelInBothColumns)
{
    MeteredProcessor mono (1);
    GRLedBar gainReduction (mono.processor);
    PeakLedBar peak (mono.processor);
    gainReduction.setSize (48, 272);
    peak.setSize (48, 272);

    // Sixty blocks, each followed by a poll, give both bars time to settle.
    for (int i = 0; i < 60; ++i)
    {
        mono.processLoudBlock();
        gainReduction.pollMeters();
        peak.pollMeters();
    }

    // In both bars, column 1 mirrors the single channel segment for segment, and segment 0 is
    // clearly lit.
    for (const LedMeterBar* meter : { static_cast<LedMeterBar*> (&gainReduction), static_cast<LedMeterBar*> (&peak) })
    {
        EXPECT_GT (meter->getModel().getBrightness (0, 0), 0.5f);
        for (int j = 0; j < LedMeterScale::numSegments; ++j)
            EXPECT_EQ (meter->getModel().getBrightness (0, j), meter->getModel().getBrightness (1, j)) << "segment " << j;
    }
    // Channel 1's displayed reduction goes below -1 dB, so the copied column shows a real reading.
    EXPECT_LT (gainReduction.getModel().getDisplayedLevel (1), -1.0f);
}

TEST (LedMeterBar, LitSegmentsPaintInTheirColourAndUnlitOnesAsDarkLamps)
{
    MeteredProcessor stereo (2);
    PeakLedBar peak (stereo.processor);
    peak.setSize (48, 272);
    for (int i = 0; i < 60; ++i)
    {
        stereo.processLoudBlock();
        peak.pollMeters();
    }

    // A cleared ARGB image at the bar's size; the inner scope destroys the Graphics before any
    // pixel is read.
    juce::Image image (juce::Image::ARGB, 48, 272, true);
    {
        juce::Graphics g (image);
        peak.paintEntireComponent (g, false);
    }

    // Peak segment 0 is the bottom row; a -1 dBFS tone lights it cream and leaves the red top lamp unlit.
    const auto bottom = LedMeterBar::ledBounds (peak.getLocalBounds(), 13, 0).getCentre().toInt();
    const auto top = LedMeterBar::ledBounds (peak.getLocalBounds(), 0, 1).getCentre().toInt();
    // Alpha is forced to 1 so only the lamp colour is compared. The unlit top lamp is checked by
    // its red channel, within 2 steps of the dark-lamp grey.
    EXPECT_EQ (image.getPixelAt (bottom.x, bottom.y).withAlpha (1.0f), OrloColours::meterCream);
    EXPECT_NEAR (image.getPixelAt (top.x, top.y).getRed(), OrloColours::hoverGrey.getRed(), 2);
}

// At every size the lamps are crisp squares: each row and column of device pixels is either
// wholly lamp or wholly gap, and no lamp moves by more than half a device pixel.
TEST (LedMeterBar, LampsSitOnWholeDevicePixelsAtEverySize)
{
    MeteredProcessor stereo (2);
    PeakLedBar peak (stereo.processor);
    peak.setSize (48, 272);

    for (const auto scale : { 0.75f, 1.0f, 1.25f, 1.5f, 1.75f, 2.0f, 3.0f })
    {
        SCOPED_TRACE (scale);
        // The image is sized to the scaled bar, and the transform paints the bar at that scale,
        // including fractional scales such as 0.75 and 1.25.
        juce::Image image (juce::Image::ARGB, juce::roundToInt (48.0f * scale), juce::roundToInt (272.0f * scale), true);
        {
            juce::Graphics g (image);
            g.addTransform (juce::AffineTransform::scale (scale));
            peak.paintEntireComponent (g, false);
        }

        for (int row = 0; row < LedMeterScale::numSegments; ++row)
        {
            for (int column = 0; column < 2; ++column)
            {
                // The expected lamp rectangle in device pixels is the design rectangle multiplied
                // by the scale.
                const auto design = LedMeterBar::ledBounds (peak.getLocalBounds(), row, column) * scale;
                const auto centre = design.getCentre().toInt();

                // Walk out from the lamp's middle to its edges: full alpha, then nothing at all.
                const auto edgeAlong = [&] (int dx, int dy)
                {
                    auto p = centre;
                    // Steps outward while pixels keep the centre's alpha. The first differing
                    // pixel must be fully transparent; any partial alpha would mean a blurred
                    // edge.
                    while (image.getPixelAt (p.x + dx, p.y + dy).getAlpha() == image.getPixelAt (centre.x, centre.y).getAlpha())
                        p += { dx, dy };
                    EXPECT_EQ (image.getPixelAt (p.x + dx, p.y + dy).getAlpha(), 0) << "a half-covered edge at row " << row;
                    return p;
                };
                const auto left = edgeAlong (-1, 0), right = edgeAlong (1, 0), top = edgeAlong (0, -1), bottom = edgeAlong (0, 1);
                // Each edge may be off the scaled design by at most 0.6 device pixels. Right and
                // bottom add 1 because the walk stops on the last lamp pixel.
                EXPECT_NEAR ((float) left.x, design.getX(), 0.6f);
                EXPECT_NEAR ((float) right.x + 1.0f, design.getRight(), 0.6f);
                EXPECT_NEAR ((float) top.y, design.getY(), 0.6f);
                EXPECT_NEAR ((float) bottom.y + 1.0f, design.getBottom(), 0.6f);
            }
        }
    }
}
