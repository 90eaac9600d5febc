/*
 * Tests InteractiveSlider: drag distance from sensitivity and Shift, formatting and parsing of
 * value text, the value drawn inside a knob with its hold and fade, and typing into the knob
 * through InlineEditLabel. It also covers the hand-off in which a separate caption label gives way
 * to the value and takes it back, and the InlineInputCapsule opened over that caption. Timed cases
 * run under ManualTimeTest and step the slider's or capsule's timer in 16 ms frames, so holds and
 * fades are checked at exact clock times. Key presses are followed by delivering posted messages,
 * because edits end and finished editors are deleted through them. Rendered pictures are compared
 * with reference images and checked by counting matching pixels.
 */
#include "kit/controls/InlineInputCapsule.h"
#include "kit/controls/InteractiveSlider.h"
#include "support/AnimationStepping.h"
#include "support/ComponentTesting.h"
#include "support/GoldenImages.h"
#include "support/MessageLoop.h"

using namespace component_testing;
using testing_helpers::runTimerToEnd;
using testing_helpers::stepTimer;

namespace
{
/** Lets queued messages run, e.g. the deletion of a finished inline editor. */
void runPendingMessages()
{
    // A failed ASSERT only returns from this helper; the calling test carries on.
    ASSERT_TRUE (testing_helpers::deliverPostedMessages());
}

void typeInto (juce::TextEditor& editor, const juce::String& text)
{
    // Without notification: the Label would otherwise end the edit at once because the editor
    // of a component that is not on screen never has the keyboard focus.
    editor.setText (text, false);
}

/** Return and Escape reach the editor's listeners as messages, as they do on screen. */
void pressKey (juce::TextEditor& editor, int keyCode)
{
    editor.keyPressed (juce::KeyPress (keyCode));
    runPendingMessages();
}

// A component keeps its opacity as a byte.
constexpr float alphaStep = 1.0f / 255.0f;

// Shared knob setup: a rotary vertical drag with no text box, a 112 px square in which the value
// is drawn, and a value font height of 26. The inline editor is expected to copy that font height.
void configureKnob (InteractiveSlider& knob)
{
    knob.setSliderStyle (juce::Slider::RotaryVerticalDrag);
    knob.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
    knob.setBounds (0, 0, 112, 112);
    knob.setValueFontSize (26.0f);
    knob.setValueFontJost (true);
}
} // namespace

//==============================================================================
// Drag distances: the whole range takes the same mouse travel whatever the control's size.

namespace
{
// One drag: style, sensitivity and Shift go in. The pixel count for the whole range
// (expectedDistance) and the value as a fraction of the range after the drag (expectedProportion)
// come out.
struct DragCase
{
    const char* what;
    juce::Slider::SliderStyle style;
    float sensitivity;
    bool shift;
    float pixelsUp;
    int expectedDistance;
    double expectedProportion;
};

// Shift multiplies the distance by eight in every row (500 → 4000, 250 → 2000), and sensitivity
// scales the base 500 (0.5 → 250). The last row checks that a press alone leaves the value at 0.
const DragCase dragCases[] = {
    { "knob: 500 px cover the range", juce::Slider::RotaryVerticalDrag, 1.0f, false, 500.0f, 500, 1.0 },
    { "knob: 250 px cover half", juce::Slider::RotaryVerticalDrag, 1.0f, false, 250.0f, 500, 0.5 },
    { "knob with Shift: 4000 px cover the range", juce::Slider::RotaryVerticalDrag, 1.0f, true, 4000.0f, 4000, 1.0 },
    { "knob with Shift: 2000 px cover half", juce::Slider::RotaryVerticalDrag, 1.0f, true, 2000.0f, 4000, 0.5 },
    { "slider at 0.5: 250 px cover the range", juce::Slider::LinearVertical, 0.5f, false, 250.0f, 250, 1.0 },
    { "slider at 0.5: 125 px cover half", juce::Slider::LinearVertical, 0.5f, false, 125.0f, 250, 0.5 },
    { "slider at 0.5 with Shift: 2000 px cover the range", juce::Slider::LinearVertical, 0.5f, true, 2000.0f, 2000, 1.0 },
    { "slider at 0.5 with Shift: 1000 px cover half", juce::Slider::LinearVertical, 0.5f, true, 1000.0f, 2000, 0.5 },
    { "slider: a press near the top of the track does not jump there", juce::Slider::LinearVertical, 0.5f, false, 0.0f, 250, 0.0 },
};
} // namespace

TEST (InteractiveSlider, DragDistancesFollowShiftAndSensitivity)
{
    for (const auto& c : dragCases)
    {
        SCOPED_TRACE (c.what);
        InteractiveSlider slider;
        slider.setSliderStyle (c.style);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        // Vertical sliders get a 256 px tall track and knobs a 112 px square; the expected
        // distances do not depend on these sizes.
        slider.setBounds (c.style == juce::Slider::LinearVertical ? juce::Rectangle<int> (0, 0, 48, 256)
                                                                  : juce::Rectangle<int> (0, 0, 112, 112));
        slider.setRange (0.0, 100.0);
        slider.setValue (0.0, juce::dontSendNotification);
        slider.setDragSensitivity (c.sensitivity);

        // Press at (24, 40) and move up by pixelsUp. Example: 250 px up over a 500 px range of
        // 0..100 gives 50.
        dragBy (slider, { 24.0f, 40.0f }, { 0.0f, -c.pixelsUp }, c.shift ? shiftLeftButton : leftButton);

        // juce::Slider's pixel count for dragging across the whole range.
        EXPECT_EQ (slider.getMouseDragSensitivity(), c.expectedDistance);
        EXPECT_NEAR (slider.getValue(), c.expectedProportion * 100.0, 1.0e-9);
    }
}

TEST (InteractiveSlider, DragSensitivityIsLimitedToATenthToFive)
{
    // Requests are clamped to 0.1..5, and the distance is 500 px times the kept value: 0.01 → 0.1
    // → 50, 12 → 5 → 2500.
    const struct
    {
        float requested, kept;
        int distance;
    } cases[] = { { 0.01f, 0.1f, 50 }, { 0.1f, 0.1f, 50 }, { 0.5f, 0.5f, 250 }, { 1.0f, 1.0f, 500 }, { 5.0f, 5.0f, 2500 }, { 12.0f, 5.0f, 2500 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.requested);
        InteractiveSlider knob;
        configureKnob (knob);
        knob.setDragSensitivity (c.requested);
        EXPECT_FLOAT_EQ (knob.getDragSensitivity(), c.kept);

        // The distance is read after a click, as a real drag would find it.
        click (knob);
        EXPECT_EQ (knob.getMouseDragSensitivity(), c.distance);
    }
}

//==============================================================================
// Value text.

TEST (InteractiveSlider, ValueTextHasTwoDecimalsWithoutANegativeZeroUnlessAHookFormatsIt)
{
    InteractiveSlider slider;
    slider.setRange (-100.0, 100.0);
    EXPECT_EQ (slider.getTextFromValue (3.14159), "3.14");
    EXPECT_EQ (slider.getTextFromValue (-1.5), "-1.50");
    // -0.001 rounds to 0.00 and is shown without a minus sign.
    EXPECT_EQ (slider.getTextFromValue (-0.001), "0.00");
    EXPECT_EQ (slider.getTextFromValue (0.0), "0.00");

    // The hook replaces the built-in two-decimal format: 12.6 rounds to 13 with its unit.
    slider.textFromValueFunction = [] (double v) { return juce::String (juce::roundToInt (v)) + "ms"; };
    EXPECT_EQ (slider.getTextFromValue (12.6), "13ms");
}

TEST (InteractiveSlider, TypedTextIsCutToTwoDecimalsAndLimitedToTheRange)
{
    const struct
    {
        const char* typed;
        double expected;
    } cases[] = {
        { "12.349", 12.34 },  { "-12.349", -12.34 }, { "0.29", 0.29 },  { "-0.29", -0.29 }, { "0.57", 0.57 },
        { "1.005", 1.0 },     { "7.5 dB", 7.5 },     { "+3", 3.0 },
        { ".5", 0.5 },        { "  -4  ", -4.0 },    { "99", 30.0 },    { "-99", -30.0 },   { "-0.001", 0.0 },
        { "abc", 5.0 },       { "", 5.0 },           { "   ", 5.0 },    { "-", 5.0 },       { ".", 5.0 },
        { "dB 12", 5.0 },
    };

    // Rows expect digits past two decimals to be cut toward zero (12.349 → 12.34, -12.349 →
    // -12.34, 1.005 → 1.0), and 0.29 and 0.57 to come back unchanged. Trailing units, a leading
    // '+' or '.', and surrounding spaces are accepted. Values outside ±30 clamp to the range, and
    // text with no leading number keeps the current 5.0.
    InteractiveSlider slider;
    slider.setRange (-30.0, 30.0);
    slider.setValue (5.0, juce::dontSendNotification);

    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ (slider.getValueFromText (c.typed), c.expected) << "'" << c.typed << "'";
}

TEST (InteractiveSlider, ValueFromTextHookReadsTypedTextButEmptyTextKeepsTheValue)
{
    InteractiveSlider slider;
    slider.setRange (0.0, 1.0);
    slider.setValue (0.25, juce::dontSendNotification);
    // The hook's result is used for non-blank text. Blank text keeps 0.25 even though the hook
    // would give 0 / 100 = 0 for it.
    slider.valueFromTextFunction = [] (const juce::String& text) { return text.getDoubleValue() / 100.0; };

    EXPECT_DOUBLE_EQ (slider.getValueFromText ("40"), 0.4);
    EXPECT_DOUBLE_EQ (slider.getValueFromText (" "), 0.25);
}

//==============================================================================
// The value inside a knob.

namespace
{
/** How strongly the red value text shows: the largest excess of red over the other channels. */
int redTextStrength (InteractiveSlider& knob)
{
    const auto image = render (knob);
    int strongest = 0;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
        {
            const auto c = image.getPixelAt (x, y);
            // With the text colour red, red minus the larger of green and blue isolates the value
            // text: 0 means none is drawn, and pure red gives 255.
            strongest = juce::jmax (strongest, (int) c.getRed() - juce::jmax ((int) c.getGreen(), (int) c.getBlue()));
        }
    return strongest;
}

class KnobTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first so the knob is set up under the manual clock.
        ManualTimeTest::SetUp();
        configureKnob (knob);
        // Range -30..30 with value 5 matches the clamps and the kept value the entry cases expect;
        // red text is what redTextStrength looks for.
        knob.setRange (-30.0, 30.0);
        knob.setValue (5.0, juce::dontSendNotification);
        knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::red);
    }

    InteractiveSlider knob;
};
} // namespace

TEST_F (KnobTest, ShowsItsValueWhilePressedHoldsItAfterReleaseThenFadesAndItsTimerStops)
{
    // Nothing is drawn before the first press.
    EXPECT_EQ (redTextStrength (knob), 0);

    const auto centre = knob.getLocalBounds().getCentre().toFloat();
    // A press shows the value at full amount at once, without a timer; the timer only starts at
    // release.
    knob.mouseDown (mouseEvent (knob, centre, leftButton, centre));
    EXPECT_FLOAT_EQ (knob.getValueAmount(), 1.0f);
    EXPECT_FALSE (knob.isTimerRunning());
    EXPECT_GT (redTextStrength (knob), 240);

    knob.mouseUp (mouseEvent (knob, centre, leftButton, centre));
    const auto releasedAt = EditorClock::nowMs();
    EXPECT_TRUE (knob.isTimerRunning());

    // 2496 ms is 156 frames, one frame short of the 2.5 s hold (2500 / 16 = 156.25).
    stepTimer (knob, 2496.0);
    EXPECT_FLOAT_EQ (knob.getValueAmount(), 1.0f) << "held for 2.5 s";

    stepTimer (knob, 16.0); // the first frame past the hold starts the fade
    stepTimer (knob, 256.0);
    // 256 ms into a 500 ms fade: 1 − 256 / 500 = 0.488.
    EXPECT_NEAR (knob.getValueAmount(), 1.0f - 256.0f / 500.0f, 1.0e-4f);
    // Rendered strength is about 0.488 × 255 ≈ 124, within an allowance of 25 for anti-aliasing.
    EXPECT_NEAR (redTextStrength (knob), (1.0f - 256.0f / 500.0f) * 255.0f, 25.0f);

    runTimerToEnd (knob);
    EXPECT_EQ (knob.getValueAmount(), 0.0f);
    EXPECT_EQ (redTextStrength (knob), 0);
    // Hold plus fade is 3000 ms from release, within two frames.
    EXPECT_NEAR (EditorClock::nowMs() - releasedAt, 2500.0 + 500.0, 33.0);
}

TEST_F (KnobTest, SnapshotOfTheValueInsideAKnob)
{
    knob.setColour (juce::Slider::textBoxTextColourId, juce::Colours::white);
    // -0.001 formats as 0.00 with no minus, so the picture checks the sign is dropped when drawn.
    knob.setValue (-0.001, juce::dontSendNotification);
    click (knob);
    EXPECT_TRUE (testing_helpers::matchesGolden (render (knob, juce::Colour (0xFF141416)), "knob-showing-value"));
    // Without a background, pixels brighter than 0.9 in the band from y 40 to 72 can only be the
    // value text.
    EXPECT_GT (countPixels (render (knob), { 0, 40, 112, 32 }, [] (juce::Colour c) { return c.getBrightness() > 0.9f; }), 20);
    runTimerToEnd (knob);
}

TEST_F (KnobTest, DrawsNoValueWhenToldNot)
{
    knob.setDrawsValue (false);
    click (knob);
    EXPECT_EQ (redTextStrength (knob), 0);
}

//==============================================================================
// Typing a value into a knob.

namespace
{
// The four ways an inline knob edit can end.
enum class EditEnd
{
    returnKey,
    escapeKey,
    clickElsewhere,
    leftOpen
};

struct KnobEntryCase
{
    const char* typed;
    EditEnd end;
    double expected;
};

// Return and a click elsewhere apply the parsed and clamped value, and so does leaving the editor
// open past the timeout; Escape keeps 5.
const KnobEntryCase knobEntryCases[] = {
    { "12.349", EditEnd::returnKey, 12.34 },     { "abc", EditEnd::returnKey, 5.0 },
    { "", EditEnd::returnKey, 5.0 },             { "99", EditEnd::returnKey, 30.0 },
    { "-7.5dB", EditEnd::returnKey, -7.5 },      { "12.349", EditEnd::escapeKey, 5.0 },
    { "12.349", EditEnd::clickElsewhere, 12.34 }, { "12.349", EditEnd::leftOpen, 12.34 },
};

void endEdit (InteractiveSlider::InlineEditLabel& label, EditEnd end)
{
    auto& editor = *label.getCurrentTextEditor();

    switch (end)
    {
        case EditEnd::returnKey: pressKey (editor, juce::KeyPress::returnKey); break;
        case EditEnd::escapeKey: pressKey (editor, juce::KeyPress::escapeKey); break;
        // inputAttemptWhenModal is what JUCE calls on a modal component when input lands outside
        // it.
        case EditEnd::clickElsewhere: static_cast<juce::Component&> (label).inputAttemptWhenModal(); break;
        case EditEnd::leftOpen:
            // The edge is checked one frame either side: 16 ms before autoCommitMs the editor must
            // still be open, and at autoCommitMs it must have closed.
            EditorClock::advance (InteractiveSlider::InlineEditLabel::autoCommitMs - 16);
            label.timerCallback();
            ASSERT_NE (label.getCurrentTextEditor(), nullptr) << "closed before 15 s";
            EditorClock::advance (16);
            label.timerCallback();
            break;
    }
}
} // namespace

TEST_F (KnobTest, DoubleClickOpensAnEditorInTheValueFontAndHidesTheValueText)
{
    doubleClick (knob);

    // The editor is a child of the knob, found by type.
    auto* label = findInside<InteractiveSlider::InlineEditLabel> (knob);
    ASSERT_NE (label, nullptr);
    EXPECT_TRUE (knob.isEditing());
    // The editor row is 28 px high, centred in the 112 px knob: (112 − 28) / 2 = 42.
    EXPECT_EQ (label->getBounds(), juce::Rectangle<int> (0, 42, 112, 28));
    EXPECT_EQ (label->getText(), "");
    // The editor's text colour and font height come from the knob's textBoxTextColourId and
    // setValueFontSize.
    EXPECT_EQ (label->findColour (juce::Label::textColourId), juce::Colours::red);
    EXPECT_FLOAT_EQ (label->getFont().getHeight(), 26.0f);

    auto* editor = label->getCurrentTextEditor();
    ASSERT_NE (editor, nullptr);
    EXPECT_EQ (editor->getJustificationType(), juce::Justification::centred);
    // A transparent editor background lets the knob show through behind the typed text.
    EXPECT_EQ (editor->findColour (juce::TextEditor::backgroundColourId).getAlpha(), 0);
    EXPECT_EQ (redTextStrength (knob), 0) << "the knob's own value text is not drawn while editing";
}

TEST_F (KnobTest, TypedValueIsAppliedOnReturnFocusLossOrAfter15SecondsButNotOnEscape)
{
    for (const auto& c : knobEntryCases)
    {
        SCOPED_TRACE (juce::String (c.typed) + " / end " + juce::String ((int) c.end));
        knob.setValue (5.0, juce::dontSendNotification);
        doubleClick (knob);
        // The finished editor may already be deleted by the messages a key press lets run.
        juce::Component::SafePointer<InteractiveSlider::InlineEditLabel> label (findInside<InteractiveSlider::InlineEditLabel> (knob));
        ASSERT_NE (label, nullptr);
        ASSERT_NE (label->getCurrentTextEditor(), nullptr);

        typeInto (*label->getCurrentTextEditor(), c.typed);
        endEdit (*label, c.end);

        EXPECT_DOUBLE_EQ (knob.getValue(), c.expected);
        EXPECT_FALSE (knob.isEditing());
        EXPECT_TRUE (label == nullptr || ! label->isVisible());
        // Every ending, Escape included, leaves the value showing at full amount, followed by the
        // same hold and fade as a release.
        EXPECT_FLOAT_EQ (knob.getValueAmount(), 1.0f) << "the value shows inside after the edit";
        EXPECT_TRUE (label == nullptr || ! label->isTimerRunning());

        // The finished editor is deleted by a posted message, so it is gone only after messages
        // run.
        runPendingMessages();
        EXPECT_EQ (findInside<InteractiveSlider::InlineEditLabel> (knob), nullptr) << "the editor is deleted";

        // One frame short of the 2.5 s hold.
        stepTimer (knob, 2496.0);
        EXPECT_FLOAT_EQ (knob.getValueAmount(), 1.0f);
        runTimerToEnd (knob);
        EXPECT_EQ (knob.getValueAmount(), 0.0f);
    }
}

//==============================================================================
// The caption hand-off of a slider with a value label.

namespace
{
// A vertical slider and a "RATIO" caption label sit in one parent, and setValueLabel has the
// slider swap the caption for its value while in use. The label is held in a unique_ptr so a test
// can delete it while the slider still points at it.
class CaptionedSliderTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        ManualTimeTest::SetUp();
        parent.setBounds (0, 0, 80, 300);
        slider.setSliderStyle (juce::Slider::LinearVertical);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, true, 0, 0);
        slider.setBounds (8, 0, 48, 256);
        slider.setRange (0.0, 100.0);
        slider.setValue (40.0, juce::dontSendNotification);
        // The caption sits 8 px below the 256 px slider.
        label->setBounds (0, 264, 64, 24);
        label->setJustificationType (juce::Justification::centred);
        parent.addAndMakeVisible (slider);
        parent.addAndMakeVisible (*label);
        // Attached last, once both are children of the parent.
        slider.setValueLabel (label.get());
    }

    void press() { slider.mouseDown (mouseEvent (slider, pressPoint, leftButton, pressPoint)); }
    void dragUp (float pixels)
    {
        slider.mouseDrag (mouseEvent (slider, pressPoint.translated (0.0f, -pixels), leftButton, pressPoint));
    }
    void release() { slider.mouseUp (mouseEvent (slider, pressPoint, leftButton, pressPoint)); }

    /** Steps the caption animation frame by frame, returning the lowest label opacity seen. */
    float stepWatchingOpacity (double ms)
    {
        auto lowest = label->getAlpha();
        // The loop stops as soon as the timer does, so a long span never steps past the end of the
        // animation.
        for (double t = 0.0; t < ms && slider.isTimerRunning(); t += 16.0)
        {
            stepTimer (slider, 16.0);
            lowest = juce::jmin (lowest, label->getAlpha());
        }
        return lowest;
    }

    /** Milliseconds until the label first reads the value instead of its caption. */
    double msUntilValueShows()
    {
        const auto start = EditorClock::nowMs();
        // The 1000 ms cap ends the wait if the value never shows.
        while (label->getText() == "RATIO" && slider.isTimerRunning() && EditorClock::nowMs() - start < 1000.0)
            stepTimer (slider, 16.0);
        return EditorClock::nowMs() - start;
    }

    // The light background the captions sit on in the modern look.
    const juce::Colour paper { 0xFFE8E4DA };
    juce::Component parent;
    InteractiveSlider slider;
    std::unique_ptr<juce::Label> label = std::make_unique<juce::Label> ("caption", "RATIO");
    const juce::Point<float> pressPoint { 24.0f, 120.0f };
};
} // namespace

TEST_F (CaptionedSliderTest, CaptionGivesWayToTheValueForAPressAndReturnsAfterTheHold)
{
    press();
    EXPECT_EQ (label->getText(), "RATIO");
    EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);

    // The 16 ms timer starts with the press; 48 ms into a 100 ms fade-out leaves 1 − 0.48 = 0.52,
    // within one byte step.
    stepTimer (slider, 48.0);
    EXPECT_NEAR (label->getAlpha(), 1.0f - 48.0f / 100.0f, alphaStep) << "the caption fades out";
    EXPECT_EQ (label->getText(), "RATIO");

    // The value replaces the caption once the 100 ms fade-out ends, at most one frame late: 100 to
    // 116 ms.
    const auto shownAfter = 48.0 + msUntilValueShows();
    EXPECT_GE (shownAfter, 100.0);
    EXPECT_LE (shownAfter, 116.0);
    EXPECT_EQ (label->getText(), "40.00");
    EXPECT_FLOAT_EQ (label->getAlpha(), 0.0f);

    // The value is expected to have fully faded in within 64 ms of appearing.
    stepTimer (slider, 64.0);
    EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f) << "the value has faded in";
    EXPECT_FLOAT_EQ (slider.getValueAmount(), 1.0f);

    // 125 px up, with 500 px for the whole 0..100 range, adds 25: 40 → 65.
    dragUp (125.0f);
    EXPECT_EQ (label->getText(), "65.00") << "the value follows the drag";
    EXPECT_FLOAT_EQ (stepWatchingOpacity (3000.0), 1.0f) << "held while the mouse is down";

    release();
    EXPECT_FLOAT_EQ (stepWatchingOpacity (2496.0), 1.0f) << "held for 2.5 s after release";
    EXPECT_EQ (label->getText(), "65.00");

    // runTimerToEnd returns the milliseconds it stepped.
    const auto sinceHoldEnded = runTimerToEnd (slider);
    EXPECT_EQ (label->getText(), "RATIO");
    EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);
    EXPECT_EQ (slider.getValueAmount(), 0.0f);
    // Budget: a frame to start, a 100 ms fade-out of the value, a frame, a 50 ms fade-in of the
    // caption and a final frame, 198 ms in all.
    EXPECT_LE (sinceHoldEnded, 16.0 + 100.0 + 16.0 + 50.0 + 16.0) << "value out, caption in";

    // Once the caption is back, value changes no longer write to the label.
    slider.setValue (10.0, juce::sendNotificationSync);
    EXPECT_EQ (label->getText(), "RATIO") << "a change while the caption shows leaves it alone";
}

TEST_F (CaptionedSliderTest, ValueFadesInAboutAsLongAfterThePressAsTheCaptionTakesToFadeOut)
{
    const struct
    {
        bool shortened;
        double earliest, latest;
    } cases[] = { { false, 100.0, 116.0 }, { true, 50.0, 66.0 } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.shortened ? "shortened fades" : "default fades");
        // The second case shortens the fades on the slider the first case has already run to the
        // end; 50 ms fades give a window of 50 to 66 ms.
        if (c.shortened)
            slider.shortenFades();

        press();
        const auto shownAfter = msUntilValueShows();
        EXPECT_GE (shownAfter, c.earliest);
        EXPECT_LE (shownAfter, c.latest);
        release();
        runTimerToEnd (slider);
    }
}

TEST_F (CaptionedSliderTest, SecondPressDuringTheHoldKeepsTheValueWithoutFlicker)
{
    press();
    stepTimer (slider, 300.0);
    release();
    stepTimer (slider, 1000.0);
    // Still inside the 2.5 s hold from the first release.
    ASSERT_EQ (slider.getValueAmount(), 1.0f);

    press();
    // Lowest alpha over 500 ms stays 1, so the label never dips between the two presses.
    EXPECT_FLOAT_EQ (stepWatchingOpacity (500.0), 1.0f);
    EXPECT_EQ (label->getText(), "40.00");
    release();
    EXPECT_FLOAT_EQ (stepWatchingOpacity (2496.0), 1.0f) << "the hold restarts from the second release";

    runTimerToEnd (slider);
    EXPECT_EQ (label->getText(), "RATIO");
}

TEST_F (CaptionedSliderTest, ValueChangedElsewhereWhileShownUpdatesTheLabel)
{
    press();
    stepTimer (slider, 200.0);
    // A change from elsewhere while the value shows rewrites the label text at once.
    slider.setValue (12.5, juce::sendNotificationSync);
    EXPECT_EQ (label->getText(), "12.50");
    release();
    runTimerToEnd (slider);
}

TEST_F (CaptionedSliderTest, EndingTheDisplayGivesTheCaptionBackAtOnce)
{
    const struct
    {
        const char* what;
        std::function<void (std::unique_ptr<InteractiveSlider>&)> end;
    } cases[] = {
        { "hide the value", [] (auto& s) { s->hideValue(); } },
        { "detach the label", [] (auto& s) { s->setValueLabel (nullptr); } },
        { "destroy the slider", [] (auto& s) { s.reset(); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // A fresh slider per case shares the fixture's label; the label is restored after every
        // case, so each case starts from the caption.
        auto other = std::make_unique<InteractiveSlider>();
        other->setRange (0.0, 100.0);
        other->setValueLabel (label.get());
        other->mouseDown (mouseEvent (*other, {}, leftButton, {}));
        // 130 ms passes the 100 ms fade-out, so the label already shows the value.
        stepTimer (*other, 130.0);
        ASSERT_NE (label->getText(), "RATIO");
        // Hiding the label checks that ending the display makes it visible again.
        label->setVisible (false);

        c.end (other);

        EXPECT_EQ (label->getText(), "RATIO");
        EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);
        EXPECT_TRUE (label->isVisible());
        // The destroyed slider case leaves nothing to check.
        if (other != nullptr)
        {
            EXPECT_FALSE (other->isTimerRunning());
        }
    }
}

TEST_F (CaptionedSliderTest, DeletedLabelEndsTheHandOffAndTheSliderActsAsAKnob)
{
    press();
    stepTimer (slider, 200.0);
    // The slider still points at the label when it is deleted here.
    label.reset();

    // On its next frame the slider notices the label is gone, stops its timer and clears its
    // pointer.
    stepTimer (slider, 16.0);
    EXPECT_FALSE (slider.isTimerRunning());
    EXPECT_EQ (slider.getValueLabel(), nullptr);

    press();
    // Without a label the press shows the value inside at once, as a knob does.
    EXPECT_FLOAT_EQ (slider.getValueAmount(), 1.0f);
    release();
    runTimerToEnd (slider);
}

//==============================================================================
// Typing a value into the capsule over the caption.

namespace
{
// The three ways the capsule edit can end.
enum class CapsuleEnd
{
    returnKey,
    escapeKey,
    pressOutside
};
} // namespace

TEST_F (CaptionedSliderTest, DoubleClickOpensACapsuleOverTheCaptionThatFadesIn)
{
    doubleClick (slider);

    // The capsule is added to the slider's parent, not to the slider, so it can cover the caption.
    auto* capsule = findInside<InlineInputCapsule> (parent);
    ASSERT_NE (capsule, nullptr);
    EXPECT_TRUE (slider.isEditing());
    EXPECT_TRUE (capsule->isOpen());
    EXPECT_TRUE (capsule->getBounds().contains (label->getBounds()));
    // The slider's timer stays stopped while typing, and the caption remains fully opaque under
    // the capsule.
    EXPECT_FALSE (slider.isTimerRunning()) << "the hand-off waits while typing";
    EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);
    EXPECT_EQ (capsule->getTextEditor().getFont().getHeight(), label->getFont().getHeight());

    EXPECT_FLOAT_EQ (capsule->getAlpha(), 0.0f);
    stepTimer (*capsule, 32.0);
    // 32 ms of a 50 ms fade-in: 32 / 50 = 0.64, within one byte step.
    EXPECT_NEAR (capsule->getAlpha(), 32.0f / 50.0f, alphaStep);
    runTimerToEnd (*capsule);
    EXPECT_FLOAT_EQ (capsule->getAlpha(), 1.0f);

    // Escape closes the capsule, and both timers are then run out.
    pressKey (capsule->getTextEditor(), juce::KeyPress::escapeKey);
    runTimerToEnd (*capsule);
    runTimerToEnd (slider);
}

TEST_F (CaptionedSliderTest, CapsuleCommitShowsTheNewValueAndCancelBringsTheCaptionBack)
{
    const struct
    {
        const char* typed;
        CapsuleEnd end;
        double expected;
    } cases[] = {
        { "12.349", CapsuleEnd::returnKey, 12.34 },  { "250", CapsuleEnd::returnKey, 100.0 },
        { "abc", CapsuleEnd::returnKey, 40.0 },      { "12.349", CapsuleEnd::pressOutside, 12.34 },
        { "12.349", CapsuleEnd::escapeKey, 40.0 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (juce::String (c.typed) + " / end " + juce::String ((int) c.end));
        // Each case resets the value, since earlier cases change it.
        slider.setValue (40.0, juce::dontSendNotification);
        doubleClick (slider);
        auto* capsule = findInside<InlineInputCapsule> (parent);
        ASSERT_NE (capsule, nullptr);
        // Typing starts after the capsule has fully faded in.
        runTimerToEnd (*capsule);

        typeInto (capsule->getTextEditor(), c.typed);
        if (c.end == CapsuleEnd::pressOutside)
            capsule->mouseDown (mouseEvent (parent, { 70.0f, 10.0f }, leftButton, { 70.0f, 10.0f }));
        else
            pressKey (capsule->getTextEditor(), c.end == CapsuleEnd::returnKey ? juce::KeyPress::returnKey : juce::KeyPress::escapeKey);

        // Return and a press outside apply the parsed value (250 clamps to 100, "abc" keeps 40);
        // Escape keeps 40.
        EXPECT_DOUBLE_EQ (slider.getValue(), c.expected);
        EXPECT_FALSE (slider.isEditing());
        EXPECT_FALSE (capsule->isOpen());
        // Either ending leaves the label transparent, ready to fade back in.
        EXPECT_FLOAT_EQ (label->getAlpha(), 0.0f);

        if (c.end == CapsuleEnd::escapeKey)
        {
            EXPECT_EQ (label->getText(), "RATIO");
            // After Escape the caption returns with no hold, within 64 ms.
            EXPECT_LE (runTimerToEnd (slider), 64.0) << "the caption fades straight back in";
        }
        else
        {
            EXPECT_EQ (label->getText(), slider.getTextFromValue (c.expected));
            // The committed value is written into the label, starts at 0 alpha and is fully in
            // after 64 ms.
            EXPECT_FLOAT_EQ (stepWatchingOpacity (64.0), 0.0f);
            EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f) << "the value fades in";
            EXPECT_FLOAT_EQ (stepWatchingOpacity (2400.0), 1.0f) << "and is held";
            runTimerToEnd (slider);
            EXPECT_EQ (label->getText(), "RATIO");
        }
        EXPECT_FLOAT_EQ (label->getAlpha(), 1.0f);

        // The capsule fades out and hides itself, then a posted message deletes it.
        runTimerToEnd (*capsule);
        EXPECT_FALSE (capsule->isVisible());
        runPendingMessages();
        EXPECT_EQ (findInside<InlineInputCapsule> (parent), nullptr) << "the closed capsule is deleted";
    }
}

TEST_F (CaptionedSliderTest, SnapshotOfACaptionShowingTheValue)
{
    label->setColour (juce::Label::textColourId, juce::Colour (0xFF21833C));
    label->setFont (juce::Font (18.0f, juce::Font::bold));
    press();
    // 60 px up adds 60 / 500 × 100 = 12: 40 → 52.
    dragUp (60.0f);
    // 400 ms covers the caption's fade-out and the value's fade-in.
    stepTimer (slider, 400.0);
    ASSERT_EQ (label->getText(), "52.00");

    const auto picture = render (parent, paper);
    EXPECT_TRUE (testing_helpers::matchesGolden (picture, "captioned-slider-showing-value"));
    // More than ten pixels within 24 of the caption colour show the value is drawn in that colour.
    EXPECT_GT (countPixels (picture, label->getBounds(), [] (juce::Colour c) { return near (c, juce::Colour (0xFF21833C), 24); }), 10);

    release();
    runTimerToEnd (slider);
}

TEST_F (CaptionedSliderTest, SnapshotOfTheCapsuleOverTheCaption)
{
    label->setFont (juce::Font (18.0f, juce::Font::bold));
    doubleClick (slider);
    auto* capsule = findInside<InlineInputCapsule> (parent);
    ASSERT_NE (capsule, nullptr);
    runTimerToEnd (*capsule);
    typeInto (capsule->getTextEditor(), "12.5");

    const auto picture = render (parent, paper);
    EXPECT_TRUE (testing_helpers::matchesGolden (picture, "caption-input-capsule"));
    // Bright, nearly unsaturated pixels inside the capsule show the typed text is drawn.
    EXPECT_GT (countPixels (picture, capsule->getBounds(), [] (juce::Colour c) { return c.getBrightness() > 0.85f && c.getSaturation() < 0.1f; }), 10)
        << "the typed text shows in the capsule";

    // Escape closes the capsule, and both animations are run out.
    pressKey (capsule->getTextEditor(), juce::KeyPress::escapeKey);
    runTimerToEnd (*capsule);
    runTimerToEnd (slider);
}
