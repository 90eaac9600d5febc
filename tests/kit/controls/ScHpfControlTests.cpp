/*
 * Drives the SC HPF control through its frequency mapping, its text, mouse drags, double-clicks,
 * the wheel and its fades, with time stepped by hand. The fixture binds the control's getter,
 * setter and gesture callbacks to a parameter index held in the test. Every value the control
 * writes is snapped to what that index can store, and every read goes back through the same
 * mapping. Tests also change the index directly, as automation would, then step the timer so the
 * control picks up the change on its next frame. Gesture begin and end calls are counted so each
 * interaction can be checked to open and close exactly one gesture.
 */
#include "kit/controls/ScHpfControl.h"
#include "support/AnimationStepping.h"
#include "support/ComponentTesting.h"
#include "support/GoldenImages.h"

using namespace component_testing;
using testing_helpers::stepTimer;

namespace
{
// Exact fills the sampled pixel must reach once a fade ends: green when on, greenHover when on
// under the mouse, switchOff when off and hoverGrey when off under the mouse.
const juce::Colour green { 0xFF21833C }, greenHover { 0xFF519D6A };
const juce::Colour switchOff { 0xFF2D2D2D }, hoverGrey { 0xFF4C4C4C };

// The control bound to a stand-in for the "HPF_SC" parameter, through the editor's mapping.
class ScHpfControlTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        ManualTimeTest::SetUp();
        // The control is a 128 by 32 box. The tests press at its centre (64, 16) and sample its
        // fill at (6, 16).
        control.setBounds (0, 0, 128, 32);
        // The callbacks are the getter, setter, gesture start and gesture end, in that order. The
        // setter stores the nearest index, so a request for 10.6 Hz reads back as 11 Hz.
        control.setCallbacks ([this] { return ScHpfMapping::frequencyForIndex (index); },
                              [this] (float hz)
                              {
                                  index = ScHpfMapping::indexForFrequency (hz);
                                  ++sets;
                              },
                              [this] { ++begins; },
                              [this] { ++ends; });
    }

    float shownHz() const { return ScHpfMapping::frequencyForIndex (index); }
    // Renders the control afresh and reads the one pixel whose colour the fade tests check.
    juce::Colour fill() { return render (control).getPixelAt (6, 16); }
    // Changes the bound value without going through the control, as automation would.
    void setIndexFor (float hz) { index = ScHpfMapping::indexForFrequency (hz); }

    // index holds the bound parameter's value. The other three count setter calls, gesture starts
    // and gesture ends.
    int index = 0, sets = 0, begins = 0, ends = 0;
    ScHpfControl control;
};
} // namespace

TEST (ScHpfMapping, ParameterIndexAndFrequencyMapBothWays)
{
    // Index 0 is off, and each index n from 1 maps to n + 9 Hz, so 111 gives 120 Hz and 241 gives
    // the 250 Hz top. Indices outside 0 to 241 clamp.
    const struct
    {
        int index;
        float hz;
    } toHz[] = { { -3, 0.0f }, { 0, 0.0f }, { 1, 10.0f }, { 111, 120.0f }, { 241, 250.0f }, { 300, 250.0f } };
    for (const auto& c : toHz)
        EXPECT_EQ (ScHpfMapping::frequencyForIndex (c.index), c.hz) << "index " << c.index;

    // The reverse mapping rounds to the nearest index, so 10.4 Hz gives 1 and 10.6 Hz gives 2.
    // Anything under 10 Hz, NaN included, is off, and anything above 250 Hz clamps to 241.
    const struct
    {
        float hz;
        int index;
    } toIndex[] = { { -5.0f, 0 }, { 0.0f, 0 }, { 9.0f, 0 }, { 9.99f, 0 }, { 10.0f, 1 }, { 10.4f, 1 }, { 10.6f, 2 },
                    { 120.0f, 111 }, { 250.0f, 241 }, { 1.0e9f, 241 }, { std::numeric_limits<float>::quiet_NaN(), 0 } };
    for (const auto& c : toIndex)
        EXPECT_EQ (ScHpfMapping::indexForFrequency (c.hz), c.index) << c.hz << " Hz";
}

TEST (ScHpfControl, TextReadsOffBelow10HzAndTheRoundedFrequencyAbove)
{
    // Anything under 10 Hz reads OFF. Otherwise the frequency is rounded to whole hertz, so 120.4
    // shows as 120hz.
    const struct
    {
        float hz;
        const char* text;
    } cases[] = { { 0.0f, "SC HPF: OFF" },    { 9.0f, "SC HPF: OFF" },     { 9.99f, "SC HPF: OFF" },
                  { 10.0f, "SC HPF: 10hz" },  { 120.0f, "SC HPF: 120hz" }, { 120.4f, "SC HPF: 120hz" },
                  { 250.0f, "SC HPF: 250hz" } };
    for (const auto& c : cases)
        EXPECT_EQ (ScHpfControl::textFor (c.hz), c.text) << c.hz;
}

TEST_F (ScHpfControlTest, SetFrequencyTurnsOffBelow10AndOtherwiseRoundsIntoRange)
{
    float received = -1.0f;
    // Replaces the fixture's callbacks so the test sees the raw value the control passes on, with
    // no index mapping and no gesture callbacks bound.
    control.setCallbacks ([] { return 0.0f; }, [&] (float hz) { received = hz; }, {}, {});

    // The off check comes before rounding: 9.6 Hz is off rather than rounding up to 10. Meanwhile
    // 99.5 rounds to 100 and 300 clamps to 250.
    const struct
    {
        float requested, passed;
    } cases[] = { { -5.0f, 0.0f }, { 5.0f, 0.0f }, { 9.6f, 0.0f }, { 10.0f, 10.0f }, { 10.4f, 10.0f },
                  { 99.5f, 100.0f }, { 250.0f, 250.0f }, { 300.0f, 250.0f } };
    for (const auto& c : cases)
    {
        control.setFrequency (c.requested);
        EXPECT_EQ (received, c.passed) << c.requested;
    }
}

TEST_F (ScHpfControlTest, DragMovesFromTheStartFrequencyOrFrom10WhenOff)
{
    // Each 25 pixels of travel is 10 Hz, or each 50 pixels with Shift, and moving right counts as
    // moving up. From off the count starts at 10 Hz, so 25 pixels up gives 20 Hz, while dragging
    // down from off stays off. A drag far enough below 10 Hz turns the filter off.
    const struct
    {
        const char* what;
        float startHz;
        float dx, dy;
        bool shift;
        float expectedHz;
    } cases[] = {
        { "off, one pixel up starts at 10", 0.0f, 0.0f, -1.0f, false, 10.0f },
        { "off, 25 pixels up", 0.0f, 0.0f, -25.0f, false, 20.0f },
        { "off, dragged down stays off", 0.0f, 0.0f, 25.0f, false, 0.0f },
        { "up by 25 pixels", 120.0f, 0.0f, -25.0f, false, 130.0f },
        { "right by 25 pixels", 120.0f, 25.0f, 0.0f, false, 130.0f },
        { "down by 25 pixels", 120.0f, 0.0f, 25.0f, false, 110.0f },
        { "Shift halves the step", 120.0f, 0.0f, -50.0f, true, 130.0f },
        { "far up stops at 250", 120.0f, 0.0f, -10000.0f, false, 250.0f },
        { "far down turns it off", 120.0f, 0.0f, 1000.0f, false, 0.0f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        setIndexFor (c.startHz);
        // The counters are reset for each case so every drag must open and close exactly one
        // gesture.
        begins = ends = 0;

        dragBy (control, { 64.0f, 16.0f }, { c.dx, c.dy }, c.shift ? shiftLeftButton : leftButton);

        EXPECT_EQ (shownHz(), c.expectedHz);
        EXPECT_EQ (begins, 1);
        EXPECT_EQ (ends, 1);
    }
}

TEST_F (ScHpfControlTest, DragFromOffKeepsCountingFrom10OnceTheFilterIsOn)
{
    const juce::Point<float> start { 64.0f, 16.0f };
    // The press fixes the drag origin. Each later drag event is measured from that origin, not
    // from the previous event.
    control.mouseDown (mouseEvent (control, start, leftButton, start));

    // From off, the base stays at 10 Hz for the whole gesture. For example, 3 pixels is 1.2 Hz
    // over 10 and rounds to 11, and 50 pixels gives 30.
    for (const auto& [pixelsUp, hz] : { std::pair { 1.0f, 10.0f }, { 3.0f, 11.0f }, { 10.0f, 14.0f }, { 50.0f, 30.0f } })
    {
        control.mouseDrag (mouseEvent (control, start.translated (0.0f, -pixelsUp), leftButton, start));
        EXPECT_EQ (shownHz(), hz) << pixelsUp << " px up";
    }

    control.mouseUp (mouseEvent (control, start, leftButton, start));
}

TEST_F (ScHpfControlTest, DoubleClickTurnsItOffInsideOneGesture)
{
    // A double-click turns the filter off and wraps that change in a single begin and end pair.
    setIndexFor (120.0f);
    const auto centre = juce::Point<float> (64.0f, 16.0f);
    control.mouseDoubleClick (mouseEvent (control, centre, leftButton, centre, 2));
    EXPECT_EQ (shownHz(), 0.0f);
    EXPECT_EQ (begins, 1);
    EXPECT_EQ (ends, 1);
}

TEST_F (ScHpfControlTest, WheelMovesOneHertzPerStepAndStaysInRange)
{
    // A wheel delta of 0.1 moves 1 Hz, a reversed wheel moves the other way, and a zero delta
    // changes nothing. Stepping up from off counts from 10 and lands on 11, stepping down from 10
    // turns it off, and 250 is the ceiling.
    const struct
    {
        float startHz, deltaY;
        bool reversed;
        float expectedHz;
    } cases[] = {
        { 120.0f, 0.1f, false, 121.0f }, { 120.0f, -0.1f, false, 119.0f }, { 120.0f, 0.1f, true, 119.0f },
        { 0.0f, 0.1f, false, 11.0f },    { 0.0f, -0.1f, false, 0.0f },     { 10.0f, -0.1f, false, 0.0f },
        { 250.0f, 0.1f, false, 250.0f }, { 120.0f, 0.0f, false, 120.0f },
    };

    for (const auto& c : cases)
    {
        setIndexFor (c.startHz);
        juce::MouseWheelDetails wheel {};
        wheel.deltaY = c.deltaY;
        wheel.isReversed = c.reversed;
        const auto centre = juce::Point<float> (64.0f, 16.0f);
        control.mouseWheelMove (mouseEvent (control, centre, {}, centre), wheel);
        EXPECT_EQ (shownHz(), c.expectedHz) << "from " << c.startHz << " by " << c.deltaY;
    }
}

TEST_F (ScHpfControlTest, ColourAndTextFadeWhenTheFrequencyChangesAndTheTimerKeepsRunning)
{
    // Right after binding, the fill already shows the off colour with no fade. The timer is
    // running so the control can poll its getter.
    EXPECT_EQ (fill(), switchOff) << "shown at once when bound";
    EXPECT_TRUE (control.isTimerRunning());

    setIndexFor (120.0f); // e.g. automation: the control notices on its next frame
    // The first 16 ms frame notices the new value and starts the fade. The next 64 ms put it
    // 64/150 of the way through a 150 ms fade.
    stepTimer (control, 16.0);
    stepTimer (control, 64.0);
    const auto p = 64.0f / 150.0f;
    // The fade eases as (3 - 2p) p². At p = 0.427 that is about 0.39 of the way from switchOff to
    // green, checked within 1 per channel.
    EXPECT_TRUE (near (fill(), switchOff.interpolatedWith (green, (3.0f - 2.0f * p) * p * p), 1)) << fill().toDisplayString (true);

    // Another 160 ms passes the fade's end, so the fill is exactly green.
    stepTimer (control, 160.0);
    EXPECT_EQ (fill(), green);
    EXPECT_TRUE (control.isTimerRunning()) << "the control polls its parameter for its whole life";

    const auto centre = juce::Point<float> (64.0f, 16.0f);
    // Hover fades separately to the lighter shade of whichever state is shown.
    control.mouseEnter (mouseEvent (control, centre, {}, centre));
    stepTimer (control, 160.0);
    EXPECT_EQ (fill(), greenHover);

    // Turning off while hovered lands on the hover grey. Leaving the control then settles back on
    // the plain off colour.
    setIndexFor (0.0f);
    stepTimer (control, 176.0);
    EXPECT_EQ (fill(), hoverGrey);

    control.mouseExit (mouseEvent (control, centre, {}, centre));
    stepTimer (control, 176.0);
    EXPECT_EQ (fill(), switchOff);
}

TEST_F (ScHpfControlTest, NewTextCrossfadesWithTheOldOne)
{
    // Counts the pixels that near() does not match within a tolerance of 8. It walks a's size, so
    // b must be at least as large.
    const auto differingPixels = [] (const juce::Image& a, const juce::Image& b)
    {
        int count = 0;
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                count += near (a.getPixelAt (x, y), b.getPixelAt (x, y), 8) ? 0 : 1;
        return count;
    };

    setIndexFor (120.0f);
    stepTimer (control, 200.0);
    const auto before = render (control);

    setIndexFor (130.0f);
    // The first frame notices 130 Hz, and the following 64 ms land partway through the text
    // crossfade, so both labels are partly visible.
    stepTimer (control, 16.0 + 64.0);
    const auto during = render (control);
    stepTimer (control, 160.0);
    const auto after = render (control);

    EXPECT_GT (differingPixels (before, after), 5) << "120hz and 130hz look different";
    EXPECT_GT (differingPixels (during, before), 5) << "the new text is fading in";
    EXPECT_GT (differingPixels (during, after), 5) << "the old text is still fading out";
    // A fresh render after the fade must match exactly, so nothing keeps changing once the fade is
    // over.
    EXPECT_EQ (differingPixels (after, render (control)), 0) << "nothing moves once the fade is over";
}

TEST_F (ScHpfControlTest, SnapshotOffAndAt120Hz)
{
    // The off state is drawn at (16, 12) and the 120 Hz state at (16, 52) on one filled sheet,
    // which is then compared with the stored golden image.
    juce::Image sheet (juce::Image::ARGB, 160, 96, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xFF141416));

    for (const auto hz : { 0.0f, 120.0f })
    {
        setIndexFor (hz);
        // Waiting 200 ms lets every fade finish before the picture is taken. More than 20 very
        // bright pixels show that the label was drawn.
        stepTimer (control, 200.0);
        EXPECT_GT (countPixels (render (control), control.getLocalBounds(), [] (juce::Colour c) { return c.getBrightness() > 0.9f; }), 20)
            << "white text";

        juce::Graphics::ScopedSaveState save (g);
        g.setOrigin (16, hz > 0.0f ? 52 : 12);
        control.paintEntireComponent (g, true);
    }

    EXPECT_TRUE (testing_helpers::matchesGolden (sheet, "sc-hpf-control"));
}
