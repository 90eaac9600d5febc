/*
 * Tests EphemeralOverlay's opacity animations under ManualTimeTest by calling its timer callback
 * directly, one frame at a time, and recording getOpacity after each frame. The fixture's runToEnd
 * collects that series until the timer stops, and countPeaks counts the pulses in it. The tests
 * check pulse counts, lengths in frames, the hidden and transparent end state, and the bypass
 * shade picking up from its current opacity when reversed. A final test compares snapshots at full
 * opacity with reference pictures.
 */
#include "kit/controls/EphemeralOverlay.h"
#include "support/AnimationStepping.h"
#include "support/GoldenImages.h"

#include <gtest/gtest.h>

namespace
{
using Animation = EphemeralOverlay::Animation;

class EphemeralOverlayTest : public ManualTimeTest
{
protected:
    /** Runs the overlay until its timer stops, noting its opacity after every tick. */
    std::vector<float> runToEnd()
    {
        std::vector<float> opacities;
        // The cap of 1000 frames ends the loop if the timer never stops; the expectation after the
        // loop then fails rather than hanging.
        while (overlay.isTimerRunning() && opacities.size() < 1000)
        {
            tick();
            opacities.push_back (overlay.getOpacity());
        }
        EXPECT_FALSE (overlay.isTimerRunning());
        return opacities;
    }

    /** One frame of the overlay's 16 ms timer. */
    void tick() { static_cast<juce::Timer&> (overlay).timerCallback(); }

    // A frame counts as a peak only where opacity reaches the peak from below, or on the first
    // frame, so a plateau counts once. Example: 0.2, 0.4, 0.4, 0.1, 0.4 gives 2.
    static int countPeaks (const std::vector<float>& opacities, float peak)
    {
        int peaks = 0;
        for (size_t i = 0; i < opacities.size(); ++i)
            if (juce::approximatelyEqual (opacities[i], peak) && (i == 0 || opacities[i - 1] < peak))
                ++peaks;
        return peaks;
    }

    EphemeralOverlay overlay;
    // Bounds handed to start; the tests expect getBounds to equal them.
    const juce::Rectangle<int> area { 642, 15, 34, 34 };
};

TEST_F (EphemeralOverlayTest, StartsHiddenAndTransparentAndNeverTakesAClick)
{
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
    bool clicksSelf = true, clicksChildren = true;
    overlay.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);
}

TEST_F (EphemeralOverlayTest, TheSlotFlashPulsesTwiceAndEndsHidden)
{
    overlay.start (area, Animation::slotFlash());
    EXPECT_TRUE (overlay.isVisible());
    EXPECT_EQ (overlay.getBounds(), area);
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.0f);

    const auto opacities = runToEnd();

    // 60 ms in and 260 ms out at a fixed 1/60 s a tick: 4 + 16 ticks a pulse.
    EXPECT_EQ (opacities.size(), 40u);
    // Two separate rises to 0.4 mean two pulses; the next check also rules out any overshoot above
    // 0.4.
    EXPECT_EQ (countPeaks (opacities, 0.4f), 2);
    EXPECT_LE (*std::max_element (opacities.begin(), opacities.end()), 0.4f);
    // Index 19 is the twentieth frame, the last of the first pulse's 4 + 16; index 20 is the first
    // frame of the second pulse.
    EXPECT_FLOAT_EQ (opacities[19], 0.0f) << "the first pulse fades out completely";
    EXPECT_GT (opacities[20], 0.0f) << "before the second rises";
    EXPECT_FALSE (overlay.isVisible());
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 0.0f);
}

TEST_F (EphemeralOverlayTest, AFlashIsShownAtItsPeakAsAByteOfAlpha)
{
    overlay.start (area, Animation::clickFlash());
    for (int frame = 0; frame < 4; ++frame)
        tick();
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.4f);
    // Alpha is held as a byte: 0.4 × 255 = 102, read back as 102/255.
    EXPECT_FLOAT_EQ (overlay.getAlpha(), 102.0f / 255.0f);

    const auto opacities = runToEnd();
    // The recorded series begins after the four ticks to the peak, so any count here would mean a
    // second rise.
    EXPECT_EQ (countPeaks (opacities, 0.4f), 0) << "a click flash has one pulse";
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (EphemeralOverlayTest, ThePresetFlashRisesFastAndFadesSlowly)
{
    overlay.start (area, Animation::presetFlash());
    const auto opacities = runToEnd();
    const auto peak = std::find_if (opacities.begin(), opacities.end(), [] (float o) { return juce::approximatelyEqual (o, 0.4f); });
    ASSERT_NE (peak, opacities.end());
    // Index 2 is the third tick: 50 ms at 1/60 s a tick reaches the peak on frame three.
    EXPECT_EQ (peak - opacities.begin(), 2) << "50 ms is three ticks";
    // This difference counts the peak frame and every frame after it.
    EXPECT_NEAR (static_cast<double> (opacities.end() - peak), 18.0, 1.0) << "300 ms is about eighteen ticks";
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (EphemeralOverlayTest, TheBypassShadeHoldsAndThenFadesOutFromWhereItIs)
{
    overlay.setColour (juce::Colours::black);
    overlay.setCornerRadii (CornerRadii::all (0.0f));
    const juce::Rectangle<int> below { 0, 64, 832, 416 };

    overlay.start (below, Animation::bypassShadeIn());
    const auto risingIn = runToEnd();
    // After the rise the timer stops with the shade held at 0.8 and still visible.
    EXPECT_LE (risingIn.size(), 10u) << "150 ms is nine or ten ticks";
    EXPECT_TRUE (std::is_sorted (risingIn.begin(), risingIn.end()));
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.8f);
    EXPECT_TRUE (overlay.isVisible()) << "held";

    // Switched off half way through fading out and on again: no jump either time.
    overlay.start (below, Animation::bypassShadeOut());
    // Starting the fade-out keeps the current 0.8 rather than jumping.
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.8f);
    for (int frame = 0; frame < 4; ++frame)
        tick();
    const auto halfWay = overlay.getOpacity();
    EXPECT_GT (halfWay, 0.3f);
    EXPECT_LT (halfWay, 0.8f);

    // Restarting the shade-in mid-fade keeps the current opacity, and the next tick rises from
    // there.
    overlay.start (below, Animation::bypassShadeIn());
    EXPECT_FLOAT_EQ (overlay.getOpacity(), halfWay);
    tick();
    EXPECT_GT (overlay.getOpacity(), halfWay);
    runToEnd();
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.8f);

    overlay.start (below, Animation::bypassShadeOut());
    const auto fading = runToEnd();
    // Sorted in reverse means the fade never rises on the way to 0.
    EXPECT_TRUE (std::is_sorted (fading.rbegin(), fading.rend()));
    EXPECT_FLOAT_EQ (overlay.getOpacity(), 0.0f);
    EXPECT_FALSE (overlay.isVisible());
}

TEST_F (EphemeralOverlayTest, AskingForNoPulsesStillFlashesOnce)
{
    // A default Animation with pulses set to 0; the test expects exactly one pulse at its
    // peakOpacity.
    Animation once;
    once.pulses = 0;
    overlay.start (area, once);
    const auto opacities = runToEnd();
    EXPECT_EQ (countPeaks (opacities, once.peakOpacity), 1);
    EXPECT_FALSE (overlay.isVisible());
}

// What an overlay looks like at full opacity: the flat colour in its corner shapes, or the panel.
TEST_F (EphemeralOverlayTest, OverlaysMatchTheirReferencePictures)
{
    overlay.setBounds (0, 0, 120, 40);
    // Alpha is set to 1 so the snapshot shows the overlay drawn fully, not its transparent
    // starting state.
    overlay.setAlpha (1.0f);
    overlay.setColour (juce::Colours::white);

    overlay.setCornerRadii (CornerRadii { 12.0f, 0.0f, 12.0f, 0.0f });
    EXPECT_TRUE (testing_helpers::matchesGolden (overlay.createComponentSnapshot (overlay.getLocalBounds()), "overlay-left-rounded"));

    overlay.setCornerRadii (CornerRadii::all (0.0f));
    EXPECT_TRUE (testing_helpers::matchesGolden (overlay.createComponentSnapshot (overlay.getLocalBounds()), "overlay-square"));

    overlay.setBounds (0, 0, 240, 120);
    overlay.setCornerRadii (CornerRadii::all (16.0f));
    // A larger size with 16 radius corners and the panel look on, compared with its own reference.
    overlay.setPanelLook (true);
    EXPECT_TRUE (testing_helpers::matchesGolden (overlay.createComponentSnapshot (overlay.getLocalBounds()), "overlay-panel"));
}
} // namespace
