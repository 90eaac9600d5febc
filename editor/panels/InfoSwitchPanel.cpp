/*
 * Builds the info panel's six text switches, the sidechain high-pass control and three captions,
 * and keeps the switch texts in step with the values the editor passes to the show functions. The
 * constructor styles and adds each child, and resized places each one at a fixed rectangle from
 * EditorLayout::Info. Four switches flip their own toggle state on click. The vintage and limiter
 * switches leave their state alone: the editor changes their parameters and then calls back with
 * the result. The limiter and knee buttons also carry a "role" property, and the limiter a
 * "modeIndex", in their component property sets.
 */
#include "InfoSwitchPanel.h"

#include "kit/controls/ControlStyles.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/OrloColours.h"
#include "kit/look/OrloFonts.h"

namespace
{
constexpr float switchFontSize = 15.0f;
const juce::Identifier roleProperty { "role" };
const juce::Identifier modeIndexProperty { "modeIndex" };
} // namespace

InfoSwitchPanel::InfoSwitchPanel()
    : vintage ("CLASSIC", OrloFonts::montserratMedium (switchFontSize)),
      dualMono ("STEREO", OrloFonts::montserratMedium (switchFontSize)),
      limiter ("OFF", OrloFonts::montserratMedium (switchFontSize)),
      knee ("HARD KNEE", OrloFonts::montserratMedium (switchFontSize)),
      inputTransformer ("TRAFO IN", OrloFonts::montserratMedium (switchFontSize)),
      outputTransformer ("TRAFO OUT", OrloFonts::montserratMedium (switchFontSize))
{
    // The second styling argument is false only for the limiter, so it alone skips the shared
    // switch colouring.
    for (auto* button : getSwitches())
    {
        // The limiter's AGGRO look has green text on white.
        ControlStyles::barSwitch (*button, button != &limiter);
        addAndMakeVisible (*button);
    }

    // The vintage and limiter switches change their parameters through the editor.
    for (auto* button : { &dualMono, &knee, &inputTransformer, &outputTransformer })
        button->setClickingTogglesState (true);

    // Tags stored in each button's property set, so code holding only the Component can tell these
    // two switches from the rest.
    limiter.getProperties().set (roleProperty, "clip");
    knee.getProperties().set (roleProperty, "knee");
    // The high-pass control has no callbacks until bindSidechainHighPass runs, and the editor
    // makes that call only when the parameter exists.
    addAndMakeVisible (sidechainHighPass);

    ControlStyles::caption (shapeCaption, "dc", OrloFonts::montserratMedium (switchFontSize), juce::Colours::white);
    ControlStyles::caption (mixCaption, "mix", OrloFonts::montserratMedium (switchFontSize), juce::Colours::white);
    // The version text is joined from a build-time constant, so it never changes while the plug-in
    // runs.
    ControlStyles::caption (versionLabel, juce::String ("Brisa v") + BRISA_VERSION_STRING, OrloFonts::montserratBold (16.0f),
                            OrloColours::accentGreen);
    for (auto* label : { &shapeCaption, &mixCaption, &versionLabel })
        addAndMakeVisible (*label);
}

InfoSwitchPanel::~InfoSwitchPanel()
{
    // The bound callbacks capture the parameter by reference; clearing them here stops the control
    // from calling them once the panel is being destroyed.
    sidechainHighPass.setCallbacks (nullptr, nullptr, nullptr, nullptr);
}

// Same six buttons, in the constructor's order; the editor's allButtons lists them again.
std::array<BarButton*, 6> InfoSwitchPanel::getSwitches() noexcept
{
    return { &vintage, &dualMono, &limiter, &knee, &inputTransformer, &outputTransformer };
}

void InfoSwitchPanel::showVintage (bool isVintage)
{
    vintage.setButtonText (isVintage ? "VINTAGE" : "CLASSIC");
    vintage.setLit (isVintage);
}

void InfoSwitchPanel::showDualMono (bool isDualMono, bool stereoLayout)
{
    // The layout decides first. With a stereo pair, false reads "STEREO" and true reads "DUAL
    // MONO". Any other layout reads "MONO" and disables the button, so it can't be clicked.
    dualMono.setButtonText (! stereoLayout ? "MONO" : isDualMono ? "DUAL MONO" : "STEREO");
    dualMono.setEnabled (stereoLayout);
}

void InfoSwitchPanel::showLimiterMode (int choice)
{
    static const char* const names[] { "OFF", "SAFE", "AGGRO" };
    // The raw choice is stored unclamped, but the text is clamped. Choice 5 stores 5 and reads
    // "AGGRO", and -1 stores -1 and reads "OFF".
    limiter.getProperties().set (modeIndexProperty, choice);
    limiter.setButtonText (names[juce::jlimit (0, 2, choice)]);
    // Repainting here means drawing that depends on modeIndex updates even when the text stays the
    // same, as in a change from choice 2 to 3 (both "AGGRO").
    limiter.repaint();
}

void InfoSwitchPanel::showKnee (bool soft)
{
    knee.setButtonText (soft ? "SOFT KNEE" : "HARD KNEE");
}

void InfoSwitchPanel::bindSidechainHighPass (juce::RangedAudioParameter& parameter)
{
    // The getter turns the parameter's normalised value into its step index and then into Hz
    // through ScHpfMapping; the setter maps Hz back to a step index and normalises it. All four
    // lambdas capture the parameter by reference, so it must outlive the panel or be unbound
    // first.
    sidechainHighPass.setCallbacks (
        [&parameter] { return ScHpfMapping::frequencyForIndex (juce::roundToInt (parameter.convertFrom0to1 (parameter.getValue()))); },
        [&parameter] (float hz) { parameter.setValueNotifyingHost (parameter.convertTo0to1 ((float) ScHpfMapping::indexForFrequency (hz))); },
        [&parameter] { parameter.beginChangeGesture(); },
        [&parameter] { parameter.endChangeGesture(); });
}

void InfoSwitchPanel::resized()
{
    namespace layout = EditorLayout::Info;
    // Every rectangle is given in the panel's own coordinates.
    vintage.setBounds (layout::vintageSwitch);
    dualMono.setBounds (layout::dualMonoSwitch);
    limiter.setBounds (layout::limiterSwitch);
    knee.setBounds (layout::kneeSwitch);
    sidechainHighPass.setBounds (layout::sidechainHighPass);
    inputTransformer.setBounds (layout::inputTransformerSwitch);
    outputTransformer.setBounds (layout::outputTransformerSwitch);
    shapeCaption.setBounds (layout::shapeCaption);
    mixCaption.setBounds (layout::mixCaption);
    versionLabel.setBounds (layout::versionLabel);
}
