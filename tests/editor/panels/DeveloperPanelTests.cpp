/*
 * Drives the developer panel inside a test editor. It checks page navigation and clamping, knob
 * placement and style, value text in both directions, and that knob and switch changes reach the
 * processor's developer values. The fixture's lookups fail the test at the point where an unknown
 * knob name is asked for. The last test builds a standalone panel whose value lookup hides two
 * names.
 */
#include "editor/EditorTesting.h"

#include "editor/panels/DeveloperPanel.h"

// The developer panel: its pages, its knobs' texts and readings, and the developer values it
// writes straight into the processor.
namespace
{
using component_testing::click;

class DeveloperPanelTest : public EditorTest
{
protected:
    DeveloperPanel& panel() { return editor->getDeveloperPanel(); }

    InteractiveSlider& knob (const char* name)
    {
        // A name missing from the table fails here, and the name appears in the message.
        auto* found = panel().findKnob (name);
        EXPECT_NE (found, nullptr) << name;
        return *found;
    }

    int visibleKnobs()
    {
        int count = 0;
        // A knob counts as shown only when its caption is visible as well.
        for (int i = 0; i < DevPanelKnobs::numKnobs; ++i)
            count += panel().getKnob (i).isVisible() && panel().getCaption (i).isVisible() ? 1 : 0;
        return count;
    }
};

TEST_F (DeveloperPanelTest, PagesStayWithinRangeAndShowTheirOwnKnobs)
{
    auto& previous = panel().getPreviousPageButton();
    auto& next = panel().getNextPageButton();

    // Pages 0 and 1 show 18 knobs each, and page 2 shows 15. The shape and V3 switches appear only
    // on page 2.
    EXPECT_EQ (panel().getPage(), 0);
    EXPECT_EQ (panel().getTitle().getText(), "DEV I  ATTACK / DETECTOR / LAW");
    EXPECT_EQ (visibleKnobs(), 18);
    EXPECT_FALSE (previous.isEnabled());
    EXPECT_TRUE (next.isEnabled());
    EXPECT_FALSE (panel().getShapeSwitch().isVisible());

    click (next);
    EXPECT_EQ (panel().getPage(), 1);
    EXPECT_EQ (panel().getTitle().getText(), "DEV II  RELEASE / COUPLING");
    EXPECT_EQ (visibleKnobs(), 18);
    EXPECT_TRUE (previous.isEnabled());

    click (next);
    EXPECT_EQ (panel().getPage(), 2);
    EXPECT_EQ (panel().getTitle().getText(), "DEV III  TAIL / LATE RECOVERY");
    EXPECT_EQ (visibleKnobs(), 15);
    EXPECT_TRUE (panel().getShapeSwitch().isVisible());
    EXPECT_TRUE (panel().getV3Switch().isVisible());
    EXPECT_FALSE (next.isEnabled());
    EXPECT_TRUE (knob ("DevLateTailStart").isVisible());
    EXPECT_FALSE (knob ("DevAttackCurve").isVisible());

    // setPage clamps out-of-range indices: 7 lands on page 2 and -3 on page 0, and the page
    // buttons update to match.
    panel().setPage (7);
    EXPECT_EQ (panel().getPage(), 2);
    panel().setPage (-3);
    EXPECT_EQ (panel().getPage(), 0);
    EXPECT_FALSE (previous.isEnabled());
}

TEST_F (DeveloperPanelTest, EveryEnabledButtonDrawsLightTextOnItsFill)
{
    // Near-black text on the grey fill all but vanishes; the panel's buttons read as the top
    // bar's do. The middle page has both page buttons enabled, the last one the two switches.
    const auto drawsLightText = [] (BarButton& button)
    {
        const auto isLight = [] (juce::Colour c) { return c.getBrightness() > 0.85f; };
        // A button passes when more than 5 pixels inside it have a brightness above 0.85.
        return component_testing::countPixels (component_testing::render (button), button.getLocalBounds(), isLight) > 5;
    };

    // Page 1 is used because only there are both page buttons enabled; page 2 is used for the two
    // switches.
    panel().setPage (1);
    for (auto* button : { &panel().getPreviousPageButton(), &panel().getNextPageButton() })
        EXPECT_TRUE (drawsLightText (*button)) << button->getButtonText();

    panel().setPage (2);
    for (auto* button : { &panel().getShapeSwitch(), &panel().getV3Switch() })
        EXPECT_TRUE (drawsLightText (*button)) << button->getButtonText();
}

TEST_F (DeveloperPanelTest, KnobsSitWhereTheTableSaysAndLookAlike)
{
    for (int i = 0; i < DevPanelKnobs::numKnobs; ++i)
    {
        // Knob index i follows the table's order, so getKnob(i) and all()[i] describe the same
        // control.
        const auto& spec = DevPanelKnobs::all()[(size_t) i];
        auto& k = panel().getKnob (i);
        EXPECT_EQ (k.getBounds(), DevPanelKnobs::knobBounds (spec)) << spec.name;
        EXPECT_EQ (panel().getCaption (i).getBounds(), DevPanelKnobs::captionBounds (spec)) << spec.name;
        EXPECT_EQ (panel().getCaption (i).getText(), spec.caption);
        EXPECT_EQ (k.getProperties()["knob_type"].toString(), "black");
        EXPECT_EQ (k.getSliderStyle(), juce::Slider::RotaryVerticalDrag);
        EXPECT_FALSE (k.getWantsKeyboardFocus());
    }
    EXPECT_EQ (panel().getBounds(), EditorLayout::developerPanel);
    EXPECT_EQ (panel().getShapeSwitch().getBounds(), EditorLayout::Developer::shapeSwitch);
}

TEST_F (DeveloperPanelTest, ValueTextsFollowEachKnobsFormat)
{
    struct Case { const char* name; double value; const char* text; };
    const Case cases[] {
        { "DevMassTauMs", 90.4, "90ms" }, { "DevTailWeight", 1.2, "1.20x" }, { "DevAttackBlend", 0.7, "70%" },
        { "DevThresholdSplit1", -18.0, "-18.0dB" }, { "DevAttackHoldMs", 2.26, "2.3ms" }, { "DevAttackCurve", 1.0, "1.00" },
    };
    for (const auto& c : cases)
    {
        auto& k = knob (c.name);
        // dontSendNotification sets the value without writing to the processor, so only the text
        // conversion is tested.
        k.setValue (c.value, juce::dontSendNotification);
        EXPECT_EQ (k.getTextFromValue (k.getValue()), c.text) << c.name;
    }
}

TEST_F (DeveloperPanelTest, TypedValuesAreCutToTwoDecimalsAndLimitedToTheRange)
{
    auto& blend = knob ("DevAttackBlend");
    // Typed text is cut, not rounded, to two decimals, so 0.456 becomes 0.45. 7 clamps to the top
    // of 0..1, and -55 clamps to the split's minimum of -40.
    EXPECT_DOUBLE_EQ (blend.getValueFromText ("0.456"), 0.45);
    EXPECT_DOUBLE_EQ (blend.getValueFromText ("7"), 1.0);
    EXPECT_DOUBLE_EQ (knob ("DevThresholdSplit1").getValueFromText ("-55"), -40.0);
}

TEST_F (DeveloperPanelTest, KnobsAndSwitchesWriteTheirDeveloperValues)
{
    auto& tau = knob ("DevMassTauMs");
    // The synchronous notification makes the write happen before the next line reads the
    // processor.
    tau.setValue (123.0, juce::sendNotificationSync);
    EXPECT_FLOAT_EQ (processor.getDevValue ("DevMassTauMs"), 123.0f);

    panel().setPage (2);
    for (auto [button, name] : { std::pair { &panel().getShapeSwitch(), "DevShapeMatchMod" },
                                 std::pair { &panel().getV3Switch(), "DevV3" } })
    {
        // Each switch opens showing the processor's flag. One click flips the flag and a second
        // click restores it.
        const auto wasOn = processor.getDevBool (name);
        EXPECT_EQ (button->getToggleState(), wasOn) << name;
        click (*button);
        EXPECT_EQ (processor.getDevBool (name), ! wasOn) << name;
        click (*button);
        EXPECT_EQ (processor.getDevBool (name), wasOn) << name;
    }
}

TEST_F (DeveloperPanelTest, KnobsOpenOnTheProcessorsValues)
{
    // The editor is closed first so that the values set next are read when the panel is built
    // again.
    closeEditor();
    processor.setDevValue ("DevKneeWidth", 7.5f);
    processor.setDevBool ("DevV3", true);
    openEditor();

    EXPECT_DOUBLE_EQ (knob ("DevKneeWidth").getValue(), 7.5);
    EXPECT_TRUE (panel().getV3Switch().getToggleState());
}

TEST (DeveloperPanel, AKnobWithoutItsValueStartsAtZeroWithinRangeAndWritesNothing)
{
    BrisaAudioProcessor processor;
    const auto curveBefore = processor.getDevValue ("DevAttackCurve");
    const auto blendBefore = processor.getDevValue ("DevAttackBlend");

    // The lookup returns null for two names; every other name resolves to the processor's own
    // value.
    DeveloperPanel panel ([&] (const juce::String& name) -> std::atomic<float>*
                          { return name == "DevAttackCurve" || name == "DevAttackBlend" ? nullptr : processor.findDevValue (name); });

    auto& curve = *panel.findKnob ("DevAttackCurve");
    auto& blend = *panel.findKnob ("DevAttackBlend");
    // A knob without a value starts at 0, which the curve's range of 0.1..5 clamps up to 0.1.
    EXPECT_NEAR (curve.getValue(), 0.1, 1.0e-6) << "0 lies below the range 0.1..5";
    EXPECT_DOUBLE_EQ (blend.getValue(), 0.0);

    curve.setValue (3.0, juce::sendNotificationSync);
    blend.setValue (0.5, juce::sendNotificationSync);
    panel.findKnob ("DevAttackOvershoot")->setValue (0.6, juce::sendNotificationSync);

    // The knobs without values leave the processor unchanged, while an ordinary knob set at the
    // same time still writes.
    EXPECT_EQ (processor.getDevValue ("DevAttackCurve"), curveBefore);
    EXPECT_EQ (processor.getDevValue ("DevAttackBlend"), blendBefore);
    EXPECT_FLOAT_EQ (processor.getDevValue ("DevAttackOvershoot"), 0.6f) << "the others still write";
}
} // namespace
