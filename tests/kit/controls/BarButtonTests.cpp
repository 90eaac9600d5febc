/*
 * Checks how BarButton paints and animates: each case configures a button through a Configure
 * function, renders it over black and compares the pixel at (4, 16) with the expected fill, and
 * counts pixels near the expected text colour. Hover is driven by a timer that the tests step by
 * hand (stepTimer, runTimerToEnd), so glide amounts can be checked at exact times. Mouse events
 * are passed straight to the button's handlers. The last test draws every role and state onto one
 * sheet and compares it with a golden image.
 */
#include "kit/controls/BarButton.h"
#include "kit/look/OrloFonts.h"
#include "support/AnimationStepping.h"
#include "support/ComponentTesting.h"
#include "support/GoldenImages.h"

using namespace component_testing;
using testing_helpers::runTimerToEnd;
using testing_helpers::stepTimer;

namespace
{
// Palette the rendered pixels are compared against, most of them exactly, so a change to the
// button's colours has to be made here too.
const juce::Colour green { 0xFF21833C }, greenHover { 0xFF519D6A }, aggroHover { 0xFF7DB68F };
const juce::Colour offWhite { 0xFFF2F0E9 }, nearBlack { 0xFF1C1C1C };
const juce::Colour switchOff { 0xFF2D2D2D }, plainFill { 0xFF383838 }, hoverGrey { 0xFF4C4C4C };
const juce::Colour pink { 0xFFD368AC }, pinkHover { 0xFFDC91C2 }, disabledText { 0xFF8E8E8E };
const juce::Colour white = juce::Colours::white;

using Configure = std::function<void (BarButton&)>;

// Builds a bar-style switch with a role, a toggle state and a lit flag.
Configure barSwitch (const char* role, bool toggled, bool lit = false)
{
    return [=] (BarButton& b)
    {
        b.setBarStyle (true);
        // An empty role leaves the "role" property unset, so the "without a role" cases test a
        // missing property rather than an empty one.
        if (*role != 0)
            b.getProperties().set ("role", role);
        b.setToggleState (toggled, juce::dontSendNotification);
        b.setLit (lit);
    };
}

// The limiter's mode is given through the "modeIndex" property; -1 stands for no mode.
Configure limiterSwitch (const char* role, int mode)
{
    return [=] (BarButton& b)
    {
        b.setBarStyle (true);
        b.getProperties().set ("role", role);
        b.getProperties().set ("modeIndex", mode);
    };
}

// A button without bar style, whose text colour depends on toggle, lit and forced light text.
Configure plainButton (bool toggled, bool lit, bool forcedLight)
{
    return [=] (BarButton& b)
    {
        b.setToggleState (toggled, juce::dontSendNotification);
        b.setLit (lit);
        b.setForcedLightText (forcedLight);
    };
}

// The shared button sits inside a parent so that a test can disable it through that parent.
class BarButtonTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        ManualTimeTest::SetUp();
        // The parent is the same size as the button.
        parent.setBounds (0, 0, 128, 32);
        button.setBounds (0, 0, 128, 32);
        parent.addAndMakeVisible (button);
    }

    /** The fill as painted over black, sampled clear of the text and the corners. */
    juce::Colour fillOverBlack() { return render (button).getPixelAt (4, 16); }

    juce::Component parent;
    BarButton button { "KNEE", OrloFonts::montserratMedium (15.0f) };
};
} // namespace

// Every case gets a fresh button, so properties set by one case never leak into the next.
TEST_F (BarButtonTest, FillAndTextFollowStyleRoleAndState)
{
    const struct
    {
        const char* what;
        Configure setup;
        juce::Colour fill, text;
    } cases[] = {
        { "knee switch on HARD KNEE (toggle off) is green", barSwitch ("knee", false), green, white },
        { "knee switch on SOFT KNEE (toggle on) is dark", barSwitch ("knee", true), switchOff, white },
        { "limiter OFF", limiterSwitch ("clip", 0), switchOff, white },
        { "limiter SAFE", limiterSwitch ("clip", 1), green, white },
        { "limiter AGGRO is white with green text", limiterSwitch ("clip", 2), white, green },
        { "clean mode 2 looks like AGGRO", limiterSwitch ("clean", 2), white, green },
        { "limiter without a mode", limiterSwitch ("clip", -1), switchOff, white },
        { "MANUAL off", barSwitch ("manual", false), switchOff, white },
        { "MANUAL toggled on is pink", barSwitch ("manual", true), pink, white },
        { "WEBSITE lit is pink", barSwitch ("website", false, true), pink, white },
        { "SHORTCUTS lit is pink", barSwitch ("shortcut", false, true), pink, white },
        { "switch without a role, off", barSwitch ("", false), switchOff, white },
        { "switch without a role, toggled on", barSwitch ("", true), green, white },
        { "switch without a role, lit (the vintage switch)", barSwitch ("", false, true), green, white },
        { "plain button off has dark text", plainButton (false, false, false), plainFill, nearBlack },
        { "plain button toggled on has light text", plainButton (true, false, false), plainFill, offWhite },
        { "plain button lit has light text", plainButton (false, true, false), plainFill, offWhite },
        { "plain button with forced light text", plainButton (false, false, true), plainFill, offWhite },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        // Same text and font as the fixture's button, so text pixel counts stay comparable.
        BarButton b ("KNEE", OrloFonts::montserratMedium (15.0f));
        b.setBounds (0, 0, 128, 32);
        c.setup (b);

        const auto image = render (b);
        // (4, 16) lies on the left edge halfway down, clear of the rounded corners and the centred
        // text.
        EXPECT_EQ (image.getPixelAt (4, 16), c.fill);
        // More than five pixels within a distance of 8 of the text colour count as that colour
        // being used for the text.
        EXPECT_GT (countPixelsNear (image, c.text, 8), 5) << "text in " << c.text.toDisplayString (true);
    }
}

TEST_F (BarButtonTest, ForcedLightTextIsWhiteOnEverySwitch)
{
    // On its own this AGGRO setup paints green text; forced light text has to remove every green
    // pixel.
    limiterSwitch ("clip", 2) (button);
    button.setForcedLightText (true);
    EXPECT_EQ (countPixelsNear (render (button), green, 8), 0);
}

// A disabled button shows its fill at alpha 140 over black (about 55 % of the fill) and grey text;
// a state-menu row keeps its normal look.
TEST_F (BarButtonTest, DisabledButtonsAreDimmedUnlessTheyAreStateMenuRows)
{
    const struct
    {
        const char* what;
        bool barStyle, stateMenuRow;
        juce::Colour fill, text;
    } cases[] = {
        { "plain", false, false, juce::Colours::black.overlaidWith (plainFill.withAlpha ((juce::uint8) 140)), disabledText },
        { "bar style", true, false, juce::Colours::black.overlaidWith (switchOff.withAlpha ((juce::uint8) 140)), disabledText },
        { "state-menu row", false, true, plainFill, nearBlack },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        button.setBarStyle (c.barStyle);
        // The property stays set on the shared button between cases, so every case sets it again,
        // false included.
        button.getProperties().set ("orloStateMenuButton", c.stateMenuRow);
        button.setToggleState (true, juce::dontSendNotification);

        // Each case runs twice, once with the button disabled and once with its parent disabled,
        // so the dimming has to follow the parent's state as well.
        for (auto* disabled : { static_cast<juce::Component*> (&button), &parent })
        {
            disabled->setEnabled (false);
            const auto image = render (button);
            // A tolerance of 1 allows for rounding in the alpha blend.
            EXPECT_TRUE (near (image.getPixelAt (4, 16), c.fill, 1)) << image.getPixelAt (4, 16).toDisplayString (true);
            EXPECT_GT (countPixelsNear (image, c.text, 8), 5);
            // Re-enabled so the next round and the next case start from an enabled button.
            disabled->setEnabled (true);
        }
    }
}

// Entering starts a 150 ms linear glide of the hover amount from 0 to 1, and the fill blends from
// its normal colour to its hover colour by that amount.
TEST_F (BarButtonTest, HoverGlidesTheFillTowardsItsHoverColourOver150Ms)
{
    const struct
    {
        const char* what;
        Configure setup;
        juce::Colour from, to;
    } cases[] = {
        { "plain", plainButton (false, false, false), plainFill, hoverGrey },
        { "switch off", barSwitch ("", false), switchOff, hoverGrey },
        { "switch on", barSwitch ("", true), green, greenHover },
        { "about button on", barSwitch ("manual", true), pink, pinkHover },
        { "AGGRO", limiterSwitch ("clip", 2), white, aggroHover },
        { "dialog button", [] (BarButton& b)
          {
              b.setBarStyle (true);
              b.getProperties().set ("isDialogButton", true);
          },
          switchOff, pink },
    };

    const auto centre = juce::Point<float> (64.0f, 16.0f);

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        BarButton b ("X", OrloFonts::montserratMedium (15.0f));
        b.setBounds (0, 0, 128, 32);
        c.setup (b);

        // The handler is called directly; no real pointer is involved.
        b.mouseEnter (mouseEvent (b, centre, {}, centre));
        EXPECT_TRUE (b.isTimerRunning());
        stepTimer (b, 80.0);
        // After 80 of the 150 ms the amount is 80 / 150 ≈ 0.533, and the fill is that far along
        // the blend.
        EXPECT_NEAR (b.getHoverAmount(), 80.0f / 150.0f, 1.0e-4f);
        EXPECT_TRUE (near (render (b).getPixelAt (4, 16), c.from.interpolatedWith (c.to, 80.0f / 150.0f), 1));

        runTimerToEnd (b);
        EXPECT_EQ (b.getHoverAmount(), 1.0f);
        EXPECT_EQ (render (b).getPixelAt (4, 16), c.to);

        // Leaving glides back down to 0 and the normal fill.
        b.mouseExit (mouseEvent (b, centre, {}, centre));
        runTimerToEnd (b);
        EXPECT_EQ (b.getHoverAmount(), 0.0f);
        EXPECT_EQ (render (b).getPixelAt (4, 16), c.from);
    }
}

// While a lock holds, leaving neither starts the timer nor drops the hover; once released, the
// next exit glides to 0.
TEST_F (BarButtonTest, HoverStaysWhenLockedOrWhileAMenuHoldsIt)
{
    const auto centre = juce::Point<float> (64.0f, 16.0f);
    const struct
    {
        const char* what;
        Configure lock, unlock;
    } cases[] = {
        { "hover locked", [] (BarButton& b) { b.setHoverLocked (true); }, [] (BarButton& b) { b.setHoverLocked (false); } },
        { "menuHoverLock", [] (BarButton& b) { b.getProperties().set ("menuHoverLock", true); },
          [] (BarButton& b) { b.getProperties().set ("menuHoverLock", false); } },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        c.lock (button);
        // Drives the hover to full without any mouse event.
        button.setHoverTarget (1.0f);
        runTimerToEnd (button);

        button.mouseExit (mouseEvent (button, centre, {}, centre));
        EXPECT_FALSE (button.isTimerRunning());
        EXPECT_EQ (button.getHoverAmount(), 1.0f);

        c.unlock (button);
        // A second exit is sent after unlocking; the test relies on it, not on the unlock, to
        // start the glide down.
        button.mouseExit (mouseEvent (button, centre, {}, centre));
        runTimerToEnd (button);
        EXPECT_EQ (button.getHoverAmount(), 0.0f);
    }
}

TEST_F (BarButtonTest, LookAndFeelReadsTheHoverAmountThroughItsInterface)
{
    // The look-and-feel reads the amount through this interface, so the button has to implement
    // it.
    const auto* source = dynamic_cast<const HoverAmountSource*> (&button);
    ASSERT_NE (source, nullptr);
    button.setHoverTarget (1.0f);
    stepTimer (button, 48.0);
    // 48 of the 150 ms gives 48 / 150 = 0.32.
    EXPECT_NEAR (source->getHoverAmount(), 48.0f / 150.0f, 1.0e-4f);
    // Finishes the glide so no timer is left halfway.
    runTimerToEnd (button);
}

// A right press, dragged 3 pixels and released, calls only the right-click callback once and
// lights the hover; onClick and toggling stay for left clicks.
TEST_F (BarButtonTest, RightPressCallsItsCallbackAndNeverClicks)
{
    int clicks = 0, rightClicks = 0;
    button.setClickingTogglesState (true);
    button.onClick = [&] { ++clicks; };
    button.setRightClickCallback ([&] { ++rightClicks; });

    const auto centre = juce::Point<float> (64.0f, 16.0f);
    button.mouseDown (mouseEvent (button, centre, rightButton, centre));
    button.mouseDrag (mouseEvent (button, centre.translated (3.0f, 0.0f), rightButton, centre));
    button.mouseUp (mouseEvent (button, centre.translated (3.0f, 0.0f), rightButton, centre));

    EXPECT_EQ (rightClicks, 1);
    EXPECT_EQ (clicks, 0);
    EXPECT_FALSE (button.getToggleState());
    EXPECT_TRUE (button.isTimerRunning()) << "a right press lights the button up";
    runTimerToEnd (button);
    EXPECT_EQ (button.getHoverAmount(), 1.0f);

    // A left click afterwards still toggles and calls onClick, so the right press left no state
    // behind.
    click (button);
    EXPECT_EQ (clicks, 1);
    EXPECT_EQ (rightClicks, 1);
    EXPECT_TRUE (button.getToggleState());
}

TEST_F (BarButtonTest, CornersOutlineAndTextPlacement)
{
    // Outside a rounded corner nothing is painted, so the pixel shows the black underneath.
    const auto transparent = juce::Colours::black;
    const struct
    {
        const char* what;
        CornerRadii radii;
        juce::Colour topLeft, topRight, bottomLeft, bottomRight;
    } corners[] = {
        { "all rounded", CornerRadii::all (12.0f), transparent, transparent, transparent, transparent },
        { "square", CornerRadii::all (0.0f), plainFill, plainFill, plainFill, plainFill },
        { "left side only", { 12.0f, 0.0f, 12.0f, 0.0f }, transparent, plainFill, transparent, plainFill },
        { "right side only", { 0.0f, 12.0f, 0.0f, 12.0f }, plainFill, transparent, plainFill, transparent },
    };

    // Without text the corner pixels show only fill or background.
    button.setButtonText ({});
    for (const auto& c : corners)
    {
        SCOPED_TRACE (c.what);
        button.setCornerRadii (c.radii);
        EXPECT_EQ (button.getCornerRadii(), c.radii);
        const auto image = render (button);
        // A tolerance of 2 allows for antialiasing at the very edge.
        EXPECT_TRUE (near (image.getPixelAt (0, 0), c.topLeft, 2));
        EXPECT_TRUE (near (image.getPixelAt (127, 0), c.topRight, 2));
        EXPECT_TRUE (near (image.getPixelAt (0, 31), c.bottomLeft, 2));
        EXPECT_TRUE (near (image.getPixelAt (127, 31), c.bottomRight, 2));
    }

    button.setCornerRadius (12.0f);
    // (1, 16) lies on the left edge halfway down, where a 12-pixel radius still leaves fill.
    EXPECT_EQ (render (button).getPixelAt (1, 16), plainFill);
    button.setOutlined (true);
    // The outline is two pixels wide and drawn inside the edge, so it covers this pixel.
    EXPECT_TRUE (near (render (button).getPixelAt (1, 16), nearBlack, 2)) << "a 2-pixel outline inside the edge";
    button.setOutlined (false);

    button.setButtonText ("TEXT");
    button.setForcedLightText (true);
    button.setJustification (juce::Justification::centredLeft);
    button.setTextInset (16);
    // Forced light text makes the text the only bright pixels on the dark fill.
    const auto isText = [] (juce::Colour c) { return c.getBrightness() > 0.5f; };
    auto image = render (button);
    // With a 16-pixel inset and left justification, columns 0 to 15 stay empty and the text begins
    // in columns 16 to 39.
    EXPECT_EQ (countPixels (image, { 0, 0, 16, 32 }, isText), 0) << "nothing left of the inset";
    EXPECT_GT (countPixels (image, { 16, 0, 24, 32 }, isText), 10) << "the text starts at the inset";

    // The preset display ignores the justification and inset and centres the text: nothing in the
    // first 36 columns, text in columns 52 to 75 of the 128.
    button.getProperties().set ("isPresetDisplay", true);
    image = render (button);
    EXPECT_EQ (countPixels (image, { 0, 0, 36, 32 }, isText), 0) << "the preset display always centres";
    EXPECT_GT (countPixels (image, { 52, 0, 24, 32 }, isText), 10);
}

// Draws 18 configured states in three columns of 144 × 44 pixel cells on a dark sheet, with a
// 16-pixel margin.
TEST_F (BarButtonTest, SnapshotOfEveryRoleAndState)
{
    const struct
    {
        const char* text;
        Configure setup;
    } states[] = {
        { "HARD KNEE", barSwitch ("knee", false) },          { "SOFT KNEE", barSwitch ("knee", true) },
        { "OFF", limiterSwitch ("clip", 0) },                { "SAFE", limiterSwitch ("clip", 1) },
        { "AGGRO", limiterSwitch ("clip", 2) },              { "MANUAL", barSwitch ("manual", false) },
        { "WEBSITE", barSwitch ("website", true) },          { "SHORTCUTS", barSwitch ("shortcut", false, true) },
        { "TRAFO IN", barSwitch ("", false) },               { "TRAFO OUT", barSwitch ("", true) },
        { "VINTAGE", barSwitch ("", false, true) },          { "BYP", plainButton (false, false, false) },
        { "A", plainButton (false, true, false) },           { "B", plainButton (true, false, false) },
        { "Factory/Default", [] (BarButton& b) { b.getProperties().set ("isPresetDisplay", true); b.setCornerRadius (0.0f); } },
        { "OUTLINED", [] (BarButton& b) { b.setOutlined (true); b.setForcedLightText (true); } },
        { "MONO", [] (BarButton& b) { b.setBarStyle (true); b.setEnabled (false); } },
        { "DISABLED ROW", [] (BarButton& b) { b.getProperties().set ("orloStateMenuButton", true); b.setEnabled (false); } },
    };

    constexpr int columns = 3, cellWidth = 144, cellHeight = 44;
    // 3 × 144 + 16 = 448 pixels wide; 18 / 3 = 6 rows, so 6 × 44 + 16 = 280 pixels high.
    juce::Image sheet (juce::Image::ARGB, columns * cellWidth + 16, (int) std::size (states) / columns * cellHeight + 16, true);
    juce::Graphics g (sheet);
    g.fillAll (juce::Colour (0xFF141416));

    for (size_t i = 0; i < std::size (states); ++i)
    {
        BarButton b (states[i].text, OrloFonts::montserratMedium (15.0f));
        b.setBounds (0, 0, 128, 32);
        // Each cell starts without forced light text, so only a setup that turns it on shows it.
        b.setForcedLightText (false);
        states[i].setup (b);

        // setOrigin is relative to the current origin, so restoring the state after each cell
        // keeps the offsets from adding up.
        juce::Graphics::ScopedSaveState save (g);
        // Cell i sits at column i % 3 and row i / 3; cell 4, for example, is drawn at (16 + 144,
        // 16 + 44) = (160, 60).
        g.setOrigin (16 + (int) i % columns * cellWidth, 16 + (int) i / columns * cellHeight);
        b.paintEntireComponent (g, true);
    }

    // The whole sheet is compared with the stored "bar-buttons" image.
    EXPECT_TRUE (testing_helpers::matchesGolden (sheet, "bar-buttons"));
}
