/*
 * Checks the whole plugin editor against its processor, using the EditorTest fixture's processor
 * and editor members and the natural and setNatural helpers, which read and write parameters in
 * their own units. Each test moves the processor by setting parameters, clicking components or
 * sending command messages. It then lets the changes reach the display, either at once through
 * handleAsyncUpdate or applyChangesFromOtherThreads, or by pumping the message loop. Several tests
 * close and reopen the editor, or rebuild a processor from saved state, to show that what an
 * editor displays comes from the processor and not from an earlier editor. A parameterised suite
 * drives each main control through both ends of its range, in both directions.
 */
#include "editor/EditorTesting.h"

#include "kit/controls/ScHpfControl.h"
#include "kit/look/OrloColours.h"
#include "parameters/ParameterIDs.h"
#include "plugin/TrackedParameters.h"

#include <cmath>
#include <map>
#include <thread>

// The editor as a whole: what it shows when it opens, its controls at the ends of their
// ranges, and changes arriving from another thread.
namespace
{
using testing_helpers::runTimerToEnd;

// Each main control and the parameter it is bound to.
const std::pair<MainControls::Control, const char*> boundControls[] {
    { MainControls::inputGain, ParamIDs::inputGain }, { MainControls::outputGain, ParamIDs::outputGain },
    { MainControls::attack, ParamIDs::attack }, { MainControls::release, ParamIDs::release },
    { MainControls::threshold, ParamIDs::threshold }, { MainControls::ratio, ParamIDs::ratio },
    { MainControls::push, ParamIDs::evenSaturation }, { MainControls::glow, ParamIDs::oddSaturation },
    { MainControls::releaseShape, ParamIDs::releaseShape }, { MainControls::mix, ParamIDs::mix },
};

// This test runs no update or message pump of its own, so every value checked here must already be
// in place once the editor has been built.
TEST_F (EditorTest, OpensWithEveryControlShowingTheCurrentValues)
{
    EXPECT_EQ (editor->getWidth(), 832);
    EXPECT_EQ (editor->getHeight(), 480);

    auto& controls = editor->getMainControls();
    // The 1e-4 tolerance allows for the float parameter value against the control's double value.
    for (const auto& [control, id] : boundControls)
        EXPECT_NEAR (controls.get (control).getValue(), natural (id), 1.0e-4) << id;

    EXPECT_EQ (controls.get (MainControls::threshold).getComponentID(), "threshold");
    EXPECT_EQ (controls.get (MainControls::push).getComponentID(), "even");
    EXPECT_EQ (controls.getCaption (MainControls::ratioCaption).getText(), "RATIO");
    EXPECT_EQ (controls.getCaption (MainControls::thresholdCaption).getText(), "THRESH");

    auto& top = editor->getTopBar();
    // The preset name is padded with a space on each side; a modified slot shows " Default * ", as
    // the star test below checks.
    EXPECT_EQ (top.presetDisplay.getButtonText(), " Default ");
    EXPECT_EQ (top.info.getButtonText(), "+");
    EXPECT_TRUE (top.slotA.isLit());
    EXPECT_FALSE (top.slotB.isLit());
    EXPECT_FALSE (top.bypass.getToggleState());

    auto& info = editor->getInfoPanel();
    EXPECT_FALSE (info.isVisible());
    EXPECT_EQ (info.vintage.getButtonText(), "CLASSIC");
    EXPECT_EQ (info.dualMono.getButtonText(), "STEREO");
    EXPECT_TRUE (info.dualMono.isEnabled());
    EXPECT_EQ (info.limiter.getButtonText(), "SAFE");
    // modeIndex is a component property holding the limiter choice as an int: 1 here for SAFE,
    // while the switch test checks 0 for OFF and 2 for AGGRO.
    EXPECT_EQ ((int) info.limiter.getProperties()["modeIndex"], 1);
    EXPECT_EQ (info.knee.getButtonText(), "SOFT KNEE");
    EXPECT_TRUE (info.inputTransformer.getToggleState());
    EXPECT_TRUE (info.outputTransformer.getToggleState());
    EXPECT_EQ (info.versionLabel.getText(), juce::String ("Brisa v") + BRISA_VERSION_STRING) << "the project version of this build";

    EXPECT_FALSE (editor->getDeveloperPanel().isVisible());
    EXPECT_FALSE (editor->getAboutPanel().isVisible());
    EXPECT_TRUE (editor->getAboutPanel().shortcuts.isLit());
    EXPECT_FALSE (editor->getBypassShade().isVisible());
    // An amount of 0 is the classic look; the restore test shows 1 once mod has been set to 1.
    EXPECT_EQ (editor->getVintageAnimation().getAmount(), 0.0f);
    EXPECT_EQ (editor->getBackgroundLayer().getAmount(), 0.0f);
    EXPECT_TRUE (editor->getGainReductionMeter().isVisible());
    EXPECT_EQ (editor->getGainReductionMeter().getBounds(), EditorLayout::gainReductionMeter);
    EXPECT_EQ (editor->getPeakMeter().getBounds(), EditorLayout::outputPeakMeter);
}

TEST_F (EditorTest, ReopenedAfterASessionRestoreShowsTheRestoredPanelLookAndFlags)
{
    // The info panel toggle, the shortcuts click and both parameter values must all survive the
    // saved session, because the reopened editor is checked for each of them.
    editor->handleCommandMessage (ToggleInfoPanel);
    component_testing::click (editor->getAboutPanel().shortcuts);
    setNatural (ParamIDs::mod, 1.0f);
    setNatural (ParamIDs::threshold, -33.0f);
    juce::MemoryBlock session;
    processor.getStateInformation (session);
    // The first editor is closed before the restore, so the new editor can only take these values
    // from the restored processor.
    closeEditor();

    BrisaAudioProcessor restored;
    restored.setStateInformation (session.getData(), (int) session.getSize());
    BrisaAudioProcessorEditor reopened (restored);

    EXPECT_TRUE (reopened.getInfoPanel().isVisible());
    EXPECT_EQ (reopened.getTopBar().info.getButtonText(), "-");
    EXPECT_FALSE (reopened.getAboutPanel().shortcuts.isLit());
    // A restored look jumps straight to 1 with its timer stopped, whereas a live change of mod
    // starts the glide, as the automation test checks.
    EXPECT_EQ (reopened.getVintageAnimation().getAmount(), 1.0f) << "the look is applied at once, not animated";
    EXPECT_FALSE (reopened.getVintageAnimation().isTimerRunning());
    EXPECT_EQ (reopened.getBackgroundLayer().getAmount(), 1.0f);
    EXPECT_EQ (reopened.getInfoPanel().vintage.getButtonText(), "VINTAGE");
    EXPECT_NEAR (reopened.getMainControls().get (MainControls::threshold).getValue(), -33.0, 1.0e-3);
    EXPECT_EQ (reopened.getMainControls().getCaption (MainControls::pushCaption).findColour (juce::Label::textColourId),
               OrloColours::offWhite);

    // Shortcuts are off in the restored session: a letter does nothing.
    reopened.addToDesktop (0);
    // The editor needs a desktop peer to receive a key press. handleKeyPress returning false means
    // nothing used the 'i', so the info panel stays shown.
    reopened.setVisible (true);
    EXPECT_FALSE (reopened.getPeer()->handleKeyPress (juce::KeyPress ('i', {}, 'i')));
    EXPECT_TRUE (reopened.getInfoPanel().isVisible());
}

TEST_F (EditorTest, TheModifiedStarShowsFromTheFirstPaintAfterAReopenAndARestore)
{
    // Stepping on from a slot that looks clean loses its edits: the star must be there as soon
    // as an editor shows the slot, whenever that editor was opened.
    const auto display = [] (BrisaAudioProcessorEditor& e) { return e.getTopBar().presetDisplay.getButtonText(); };
    // Moving threshold away from the slot's stored value marks Default as modified, and
    // handleAsyncUpdate carries that to the top bar without waiting for the message loop.
    setNatural (ParamIDs::threshold, -21.0f);
    editor->handleAsyncUpdate();
    ASSERT_EQ (display (*editor), " Default * ");

    closeEditor();
    // The fresh editor must read the modified flag from the processor, because the editor that
    // first showed the star is gone.
    openEditor();
    EXPECT_EQ (display (*editor), " Default * ") << "reopened";
    setNatural (ParamIDs::threshold, -22.0f);
    editor->handleAsyncUpdate();
    EXPECT_EQ (display (*editor), " Default * ") << "edited after reopening";

    juce::MemoryBlock session;
    processor.getStateInformation (session);
    closeEditor();
    BrisaAudioProcessor restored;
    restored.setStateInformation (session.getData(), (int) session.getSize());
    // This processor never had an editor, so the modified flag can only have come through the
    // saved state.
    BrisaAudioProcessorEditor opened (restored);
    EXPECT_EQ (display (opened), " Default * ") << "restored before the editor existed";
}

// Each main control at both ends of its range: set by the host, shown by the control in the
// control's own text; and moved by the control, written to the parameter.
struct ControlBoundCase
{
    // minimum and maximum are in the parameter's own units; minimumText and maximumText are what
    // the slider's getTextFromValue returns at those ends.
    MainControls::Control control;
    const char* id;
    float minimum, maximum;
    const char* minimumText;
    const char* maximumText;
};

// Prints only the parameter ID, so a failing case is named by its parameter and gtest does not
// dump the struct's bytes.
void PrintTo (const ControlBoundCase& c, std::ostream* os)
{
    *os << c.id;
}

// Combines the editor fixture with gtest's value parameters, so each case gets a freshly opened
// editor.
class ControlBounds : public EditorTest, public ::testing::WithParamInterface<ControlBoundCase> {};

TEST_P (ControlBounds, ShowsBothEndsAndWritesThem)
{
    const auto& c = GetParam();
    auto& slider = editor->getMainControls().get (c.control);

    // setNatural moves the parameter as a host would; both the slider's value and its minimum must
    // agree with the case.
    setNatural (c.id, c.minimum);
    EXPECT_NEAR (slider.getValue(), c.minimum, 1.0e-4);
    EXPECT_EQ (slider.getTextFromValue (slider.getValue()), c.minimumText);
    EXPECT_NEAR (slider.getMinimum(), c.minimum, 1.0e-4);

    setNatural (c.id, c.maximum);
    EXPECT_NEAR (slider.getValue(), c.maximum, 1.0e-4);
    EXPECT_EQ (slider.getTextFromValue (slider.getValue()), c.maximumText);
    EXPECT_NEAR (slider.getMaximum(), c.maximum, 1.0e-4);

    // With sendNotificationSync the slider's listeners run inside setValue, so natural can be read
    // straight afterwards.
    slider.setValue (c.minimum, juce::sendNotificationSync);
    EXPECT_NEAR (natural (c.id), c.minimum, 1.0e-3);
    // Adding 1000 asks for far past the top; the parameter must still end exactly at its maximum.
    slider.setValue (c.maximum + 1000.0, juce::sendNotificationSync);
    EXPECT_NEAR (natural (c.id), c.maximum, 1.0e-3) << "beyond the end is the end";
}

// Attack at 0.01 ms shows as "0.0ms" because its text has one decimal. Ratio's natural values are
// steps 0 to 7, shown from "1.5:1" up to "SMASH".
const ControlBoundCase controlBoundCases[] {
    { MainControls::inputGain, ParamIDs::inputGain, -30.0f, 30.0f, "-30.00", "30.00" },
    { MainControls::outputGain, ParamIDs::outputGain, -30.0f, 30.0f, "-30.00", "30.00" },
    { MainControls::attack, ParamIDs::attack, 0.01f, 50.0f, "0.0ms", "50.0ms" },
    { MainControls::release, ParamIDs::release, 1.0f, 1500.0f, "1ms", "1500ms" },
    { MainControls::threshold, ParamIDs::threshold, -50.0f, 0.0f, "-50.00", "0.00" },
    { MainControls::ratio, ParamIDs::ratio, 0.0f, 7.0f, "1.5:1", "SMASH" },
    { MainControls::push, ParamIDs::evenSaturation, 0.0f, 100.0f, "0%", "100%" },
    { MainControls::glow, ParamIDs::oddSaturation, 0.0f, 100.0f, "0%", "100%" },
    { MainControls::releaseShape, ParamIDs::releaseShape, 0.0f, 1.0f, "0%", "100%" },
    { MainControls::mix, ParamIDs::mix, 0.0f, 1.0f, "0%", "100%" },
};

// The name generator uses each case's parameter ID as its test name.
INSTANTIATE_TEST_SUITE_P (Editor, ControlBounds, ::testing::ValuesIn (controlBoundCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.id); });

TEST_F (EditorTest, TypedValuesAreReadInEachControlsOwnForm)
{
    auto& controls = editor->getMainControls();
    struct Case { MainControls::Control control; const char* typed; double expected; };
    // Ratio text maps to a step: "5:1" gives step 2, a bare "3" step 1, "7" step 3, and "smash" or
    // "All" the top step 7. Out-of-range entries clamp, so "250" gives 100 and "-70" gives -50.
    // Mix and release shape read percent into 0..1, so "80" gives 0.8. Attack "12.349" comes back
    // as 12.34, so digits past the second decimal are dropped rather than rounded.
    const Case cases[] {
        { MainControls::ratio, "smash", 7.0 }, { MainControls::ratio, "All", 7.0 }, { MainControls::ratio, "5:1", 2.0 },
        { MainControls::ratio, "3", 1.0 }, { MainControls::ratio, "7", 3.0 }, { MainControls::push, "70%", 70.0 },
        { MainControls::glow, "250", 100.0 }, { MainControls::releaseShape, "35%", 0.35 }, { MainControls::mix, "80", 0.8 },
        { MainControls::attack, "12.349", 12.34 }, { MainControls::threshold, "-70", -50.0 },
    };
    for (const auto& c : cases)
        EXPECT_NEAR (controls.get (c.control).getValueFromText (c.typed), c.expected, 1.0e-6) << c.typed;

    // Text without a number leaves every control where it is.
    for (auto control : { MainControls::ratio, MainControls::push, MainControls::mix, MainControls::inputGain })
    {
        auto& slider = controls.get (control);
        // getValueFromText returns the slider's current value for text it cannot read, so a failed
        // entry leaves the control where it was.
        EXPECT_EQ (slider.getValueFromText ("loud"), slider.getValue());
    }
}

TEST_F (EditorTest, SwitchesShowBothEndsOfTheirParameters)
{
    auto& info = editor->getInfoPanel();

    // The fixture's layout leaves the switch enabled, as checked at open, so setting 1 must switch
    // both its text and its toggle state.
    setNatural (ParamIDs::dualMono, 1.0f);
    editor->handleAsyncUpdate();
    EXPECT_EQ (info.dualMono.getButtonText(), "DUAL MONO");
    EXPECT_TRUE (info.dualMono.getToggleState());

    setNatural (ParamIDs::kneeType, 0.0f);
    editor->handleAsyncUpdate();
    EXPECT_EQ (info.knee.getButtonText(), "HARD KNEE");

    for (auto [choice, text] : { std::pair { 0.0f, "OFF" }, std::pair { 2.0f, "AGGRO" } })
    {
        // The limiter is a three-way choice and opens on 1 (SAFE), so only the other two choices
        // are tried here.
        setNatural (ParamIDs::safeLimiterMode, choice);
        editor->handleAsyncUpdate();
        EXPECT_EQ (info.limiter.getButtonText(), text);
        EXPECT_EQ ((int) info.limiter.getProperties()["modeIndex"], (int) choice);
    }

    // These two are checked without calling handleAsyncUpdate, so their toggles must follow the
    // parameters as soon as they change.
    setNatural (ParamIDs::trafo1, 0.0f);
    setNatural (ParamIDs::trafo2, 0.0f);
    EXPECT_FALSE (info.inputTransformer.getToggleState());
    EXPECT_FALSE (info.outputTransformer.getToggleState());

    // The sidechain high-pass control writes the parameter's steps: off, then 10..250 Hz.
    auto& highPass = info.sidechainHighPass;
    // Step 0 is off and step n is 9 + n Hz: 10 Hz is step 1, 120 Hz step 111 and 250 Hz step 241.
    // 400 Hz clamps to 241, and 5 Hz, below the lowest step, turns the filter off.
    for (auto [hz, index] : { std::pair { 10.0f, 1.0f }, std::pair { 120.0f, 111.0f }, std::pair { 250.0f, 241.0f },
                              std::pair { 400.0f, 241.0f }, std::pair { 5.0f, 0.0f } })
    {
        highPass.setFrequency (hz);
        EXPECT_EQ (natural (ParamIDs::hpfSidechain), index) << hz;
    }
}

TEST_F (EditorTest, ClickingTheAttachedSwitchesSetsTheirParameters)
{
    auto& info = editor->getInfoPanel();
    const std::pair<BarButton*, const char*> switches[] {
        { &info.dualMono, ParamIDs::dualMono }, { &info.knee, ParamIDs::kneeType },
        { &info.inputTransformer, ParamIDs::trafo1 }, { &info.outputTransformer, ParamIDs::trafo2 },
        { &editor->getTopBar().bypass, ParamIDs::bypass },
    };
    for (const auto& [button, id] : switches)
    {
        // Each click flips the switch: from above 0.5 it goes to 0, otherwise to 1. A second click
        // must bring back the starting value, which tests the binding in both directions.
        const auto before = natural (id);
        component_testing::click (*button);
        EXPECT_EQ (natural (id), before > 0.5f ? 0.0f : 1.0f) << id;
        component_testing::click (*button);
        EXPECT_EQ (natural (id), before) << id;
    }
}

TEST_F (EditorTest, DualMonoSwitchReadsMonoAndIsDisabledWithoutAStereoPair)
{
    // The layout is changed while no editor exists, so the next editor reads the mono layout when
    // it is built.
    closeEditor();
    juce::AudioProcessor::BusesLayout mono;
    mono.inputBuses.add (juce::AudioChannelSet::mono());
    mono.outputBuses.add (juce::AudioChannelSet::mono());
    ASSERT_TRUE (processor.setBusesLayout (mono));
    openEditor();

    auto& dualMono = editor->getInfoPanel().dualMono;
    EXPECT_EQ (dualMono.getButtonText(), "MONO");
    EXPECT_FALSE (dualMono.isEnabled());

    // Even with dualMono set to 1 there is no stereo pair to split, so the text and the disabled
    // state must not change.
    setNatural (ParamIDs::dualMono, 1.0f);
    editor->handleAsyncUpdate();
    EXPECT_EQ (dualMono.getButtonText(), "MONO") << "still no stereo pair to split";
    EXPECT_FALSE (dualMono.isEnabled());
}

// Hosts automate from their own threads. The editor's controls may only move on the message
// thread: nothing shows before the editor looks, everything after.
TEST_F (EditorTest, AutomationFromAnotherThreadReachesTheControlsOnlyOnTheMessageThread)
{
    auto& controls = editor->getMainControls();
    auto& info = editor->getInfoPanel();

    // Every main control's onValueChange records whether it ever fired off the message thread; the
    // flag is checked after all the changes have been applied.
    bool movedOffTheMessageThread = false;
    for (int i = 0; i < MainControls::numControls; ++i)
        controls.get ((MainControls::Control) i).onValueChange = [&]
        { movedOffTheMessageThread |= ! juce::MessageManager::existsAndIsCurrentThread(); };

    // Every tracked parameter and the two untracked ones, to the far end of its range.
    juce::StringArray ids (TrackedParameters::ids, TrackedParameters::count);
    // bypass and kneeType are not in TrackedParameters, so they are added by hand.
    ids.addArray ({ ParamIDs::bypass, ParamIDs::kneeType });
    // The starting values are kept so that each control can later be shown to have really moved.
    std::map<juce::String, float> before;
    for (const auto& id : ids)
        before[id] = natural (id.toRawUTF8());

    std::thread host ([&]
    {
        for (const auto& id : ids)
        {
            auto* parameter = processor.getValueTreeState().getParameter (id);
            // Flipping the normalised value to the far end guarantees a change from any start:
            // below 0.5 goes to 1, anything else to 0.
            parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);
        }
    });
    host.join();

    // Nothing has run on the message thread yet, so threshold, the look and bypass must still show
    // their old values.
    EXPECT_NEAR (controls.get (MainControls::threshold).getValue(), before[ParamIDs::threshold], 1.0e-4) << "not before the editor looks";
    EXPECT_EQ (info.vintage.getButtonText(), "CLASSIC");
    EXPECT_FALSE (editor->getTopBar().bypass.getToggleState());

    // Brings everything queued by the host thread onto this thread, the message thread, in one
    // call.
    editor->applyChangesFromOtherThreads();

    for (const auto& [control, id] : boundControls)
    {
        EXPECT_NEAR (controls.get (control).getValue(), natural (id), 1.0e-4) << id;
        EXPECT_NE (natural (id), before[id]) << id;
    }

    EXPECT_EQ (info.vintage.getButtonText(), "VINTAGE");
    // A look change arriving by automation glides, unlike the instant look in the restored
    // session.
    EXPECT_TRUE (editor->getVintageAnimation().isTimerRunning()) << "the look glides over";
    EXPECT_EQ (info.dualMono.getButtonText(), "DUAL MONO");
    // The limiter's flipped end depends on where it started, giving choice 0 or 2, so the expected
    // text is worked out from the parameter.
    EXPECT_EQ (info.limiter.getButtonText(), natural (ParamIDs::safeLimiterMode) > 1.5f ? "AGGRO" : "OFF");
    EXPECT_EQ (info.knee.getButtonText(), "HARD KNEE");
    EXPECT_EQ (info.inputTransformer.getToggleState(), natural (ParamIDs::trafo1) > 0.5f);
    EXPECT_EQ (controls.getCaption (MainControls::ratioCaption).getText(), "SMASH");
    EXPECT_TRUE (editor->getTopBar().bypass.getToggleState());
    EXPECT_TRUE (editor->getBypassShade().isVisible());
    // Automation of the tracked parameters also marks the active slot as modified.
    EXPECT_EQ (editor->getTopBar().presetDisplay.getButtonText(), " Default * ");
    EXPECT_FALSE (movedOffTheMessageThread);

    // The meters' frame does the same by itself.
    std::thread ([&] { setNatural (ParamIDs::threshold, -42.0f); }).join();
    // No explicit apply this time: the editor's own frame must pick up the change, so the loop is
    // pumped until threshold reads -42.
    EXPECT_TRUE (testing_helpers::pumpUntil ([&] { return std::abs (controls.get (MainControls::threshold).getValue() + 42.0) <= 1.0e-4; }))
        << controls.get (MainControls::threshold).getValue();
}

// After the animations have ended the editor costs nothing: only the meters poll (and the
// sidechain high-pass control, which reads its parameter for as long as it lives).
TEST_F (EditorTest, NoTimerRunsOnceTheAnimationsHaveEnded)
{
    editor->addToDesktop (0);
    editor->setVisible (true);

    // Sets off as many moving parts as possible before the timers are gathered: the look, bypass,
    // the info panel, a limiter click, a slot copy and a preset step.
    setNatural (ParamIDs::mod, 1.0f);
    setNatural (ParamIDs::bypass, 1.0f);
    editor->handleAsyncUpdate();
    component_testing::click (editor->getTopBar().info);
    component_testing::click (editor->getInfoPanel().limiter);
    editor->handleCommandMessage (CopyActiveSlot);
    editor->handleCommandMessage (NextPreset);
    editor->handleAsyncUpdate();

    // The vintage animation is listed by hand; the recursive walk adds every component in the tree
    // that is also a Timer.
    std::vector<juce::Timer*> animations { &editor->getVintageAnimation() };
    std::function<void (juce::Component&)> collect = [&] (juce::Component& c)
    {
        // Meter bars and the sidechain high-pass control are left out because they are expected to
        // keep polling.
        if (auto* timer = dynamic_cast<juce::Timer*> (&c))
            if (dynamic_cast<LedMeterBar*> (&c) == nullptr && dynamic_cast<ScHpfControl*> (&c) == nullptr)
                animations.push_back (timer);
        for (auto* child : c.getChildren())
            collect (*child);
    };
    collect (*editor);

    // The overlays step by frame, the rest by the editor's clock; the panels fade on the desktop's animator.
    for (int frame = 0; frame < 100; ++frame)
    {
        // 100 frames of 16 ms advance the editor clock by 1.6 seconds, and each running timer is
        // called by hand once per frame, so no real time has to pass.
        EditorClock::advance (16.0);
        for (auto* timer : animations)
            if (timer->isTimerRunning())
                timer->timerCallback();
    }
    // The panel fades run on the desktop animator in real time, so the message loop is pumped
    // until they finish.
    EXPECT_TRUE (testing_helpers::pumpUntil ([] { return ! juce::Desktop::getInstance().getAnimator().isAnimating(); }));

    for (auto* timer : animations)
    {
        const auto* component = dynamic_cast<juce::Component*> (timer);
        // The component's type name identifies which timer kept running; an entry that is not a
        // component is reported as the vintage animation.
        EXPECT_FALSE (timer->isTimerRunning()) << (component != nullptr ? typeid (*component).name() : "vintage animation");
    }
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating());
    EXPECT_TRUE (editor->getGainReductionMeter().isVisible());
    // Once settled, the look's amount must equal the end that mod selects: 1 if mod is on,
    // otherwise 0.
    EXPECT_EQ (editor->getVintageAnimation().getAmount(), natural (ParamIDs::mod) > 0.5f ? 1.0f : 0.0f);
}
} // namespace

namespace
{
// Closing in the middle of everything: fades, glides, flashes, pending updates. Whatever the
// processor does afterwards must reach nothing of the editor.
TEST_F (EditorTest, ClosingMidAnimationLeavesNothingBehind)
{
    editor->addToDesktop (0);
    editor->setVisible (true);
    component_testing::click (editor->getTopBar().info);
    component_testing::click (editor->getLogoHitbox());
    component_testing::click (editor->getTopBar().bypass);
    setNatural (ParamIDs::mod, 1.0f);
    editor->handleAsyncUpdate();
    // Steps the vintage glide 48 ms forward, so the look is already changing when the editor
    // closes.
    testing_helpers::stepTimer (editor->getVintageAnimation(), 48.0);
    component_testing::click (editor->getTopBar().info); // fading out through a picture of the panel
    setNatural (ParamIDs::ratio, 7.0f);                   // an update still pending
    // Makes sure a fade really is under way at close, otherwise the check after closeEditor would
    // prove nothing.
    ASSERT_TRUE (juce::Desktop::getInstance().getAnimator().isAnimating());

    closeEditor();
    // Closing must stop the editor's fades on the desktop animator instead of leaving them running
    // on destroyed components.
    EXPECT_FALSE (juce::Desktop::getInstance().getAnimator().isAnimating());

    // Changes from another thread after the close may only reach the processor; no listener, timer
    // or callback of the closed editor may still run.
    std::thread host ([this]
    {
        for (auto* id : TrackedParameters::ids)
            setNatural (id, 0.0f);
        setNatural (ParamIDs::bypass, 0.0f);
    });
    host.join();
    setNatural (ParamIDs::kneeType, 0.0f);
    // Gives any async update queued for the closed editor time to come due.
    pumpMessages (100);

    // The processor works on as before, and a new editor opens on its present state.
    openEditor();
    // The new editor shows the knee and look set after the close, not anything left over from the
    // closed editor's glide.
    EXPECT_EQ (editor->getInfoPanel().knee.getButtonText(), "HARD KNEE");
    EXPECT_EQ (editor->getVintageAnimation().getAmount(), 0.0f);
}
} // namespace
