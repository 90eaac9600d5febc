/*
 * Builds the ten main sliders and four captions from two static tables, one row per member of the
 * Control and Caption enums, and every loop uses a row's position as its enum value. The
 * constructor styles each slider from its row and gives each caption to its slider as the label
 * that shows the value. addTo, layOut and attach then walk the same tables to place, size and bind
 * the controls. attach installs each slider's text writing and reading after the parameter
 * binding. The sliders have to let go of their captions before the captions are destroyed, which
 * the destructor does through releaseCaptions.
 */
#include "MainControls.h"

#include "ParameterAttachments.h"
#include "kit/controls/ControlStyles.h"
#include "kit/controls/ValueFormat.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/OrloColours.h"
#include "kit/look/OrloFonts.h"
#include "parameters/ParameterIDs.h"

#include <optional>

namespace
{
// How a control reads a typed value (beyond the slider's own number reading).
enum class Reading
{
    // Leaves the reading to the slider itself: attach clears valueFromTextFunction for these
    // controls.
    number,
    // Read by ratioChoiceFromText into the ratio parameter's choice value, and written back by
    // ratioName.
    ratioChoice,
    percent,        // "70" or "70%" -> 70
    percentOfOne    // "70" or "70%" -> 0.7
};

// Picks the style the constructor applies: a rotary knob whose value font is 26 or 16, or a
// vertical slider whose value font is set to 18.
enum class Kind
{
    knob,        // value drawn inside in Jost 26
    smallKnob,   // value drawn inside in Montserrat Medium 16
    vertical     // value shown in its caption
};

// One row per control; knobType names the ControlStyles look, and vintageAsset is stored in the
// slider's properties under "vintage_asset".
struct ControlSpec
{
    const char* parameterId;
    juce::Rectangle<int> bounds;
    Kind kind;
    const char* knobType;
    const char* vintageAsset; // nullptr: no vintage image
    ValueFormat format;
    Reading reading;
    float dragSensitivity;
    const char* componentId;  // nullptr: none
};

// The rows follow MainControls::Control exactly, because the loops treat index i as the control.
// Swapping two rows would bind a slider to the other's parameter and put it in the other's place.
// The table is built once, on the first call.
const std::array<ControlSpec, MainControls::numControls>& controlSpecs()
{
    using namespace EditorLayout;
    static const std::array<ControlSpec, MainControls::numControls> specs { {
        { ParamIDs::inputGain, inputKnob, Kind::knob, "green", "knob", ValueFormat::twoDecimals(), Reading::number, 1.0f, nullptr },
        { ParamIDs::outputGain, outputKnob, Kind::knob, "green", "knob", ValueFormat::twoDecimals(), Reading::number, 1.0f, nullptr },
        { ParamIDs::attack, attackKnob, Kind::knob, "black", nullptr, ValueFormat::oneDecimal ("ms"), Reading::number, 1.0f, nullptr },
        { ParamIDs::release, releaseKnob, Kind::knob, "black", nullptr, ValueFormat::rounded ("ms"), Reading::number, 1.0f, nullptr },
        { ParamIDs::threshold, thresholdSlider, Kind::vertical, "sliderBlack", nullptr, ValueFormat::twoDecimals(), Reading::number, 1.0f, "threshold" },
        { ParamIDs::ratio, ratioSlider, Kind::vertical, "sliderGreen", "slider", ValueFormat::rounded(), Reading::ratioChoice, 0.5f, "ratio" },
        { ParamIDs::evenSaturation, pushSlider, Kind::vertical, "sliderGreen", "slider", ValueFormat::rounded ("%"), Reading::percent, 0.5f, "even" },
        { ParamIDs::oddSaturation, glowSlider, Kind::vertical, "sliderGreen", "slider", ValueFormat::rounded ("%"), Reading::percent, 0.5f, "odd" },
        { ParamIDs::releaseShape, Info::shapeKnob, Kind::smallKnob, "smallBlack", nullptr, ValueFormat::percentOfOne(), Reading::percentOfOne, 1.0f, nullptr },
        { ParamIDs::mix, Info::mixKnob, Kind::smallKnob, "smallBlack", nullptr, ValueFormat::percentOfOne(), Reading::percentOfOne, 1.0f, nullptr },
    } };
    return specs;
}

// slider names the control whose value the caption shows while that control is used.
struct CaptionSpec
{
    const char* text;
    juce::Rectangle<int> bounds;
    MainControls::Control slider;
    bool followsLook; // green in the modern look, off-white in the vintage one
};

// The rows follow MainControls::Caption, since captions[i] and row i are paired by index.
const std::array<CaptionSpec, MainControls::numCaptions>& captionSpecs()
{
    using namespace EditorLayout;
    static const std::array<CaptionSpec, MainControls::numCaptions> specs { {
        { "RATIO", ratioCaption, MainControls::ratio, true },
        { "THRESH", thresholdCaption, MainControls::threshold, false },
        { "PUSH", pushCaption, MainControls::push, true },
        { "GLOW", glowCaption, MainControls::glow, true },
    } };
    return specs;
}

juce::Font captionFont (const CaptionSpec& spec)
{
    // Captions that follow the look use bold 18; THRESH, the only one that does not, keeps the
    // larger 26.
    return spec.followsLook ? OrloFonts::montserratBold (18.0f) : OrloFonts::jost (26.0f);
}

juce::Colour captionColour (const CaptionSpec& spec, float vintageAmount)
{
    // A vintageAmount of 0 gives the accent green, 1 gives off-white, and 0.5 the colour halfway
    // between; THRESH stays near-black whatever the amount.
    return spec.followsLook ? OrloColours::accentGreen.interpolatedWith (OrloColours::offWhite, vintageAmount)
                            : OrloColours::nearBlack;
}

// Returns whatever the reading helper gives, which can be no value for unreadable text.
// Reading::number gives no value, but its controls never come here because attach clears their
// reading function.
std::optional<double> readTyped (Reading reading, const juce::String& text)
{
    switch (reading)
    {
        case Reading::ratioChoice: return ratioChoiceFromText (text);
        case Reading::percent: return percentFromText (text, 1.0);
        // With the same helper, "70%" reads as 70 for Reading::percent and as 0.7 here.
        case Reading::percentOfOne: return percentFromText (text, 100.0);
        case Reading::number: break;
    }
    return std::nullopt;
}
} // namespace

MainControls::MainControls()
{
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const auto& spec = controlSpecs()[i];
        auto& slider = sliders[i];

        if (spec.kind == Kind::vertical)
            ControlStyles::verticalSlider (slider, spec.knobType);
        else
            ControlStyles::rotaryKnob (slider, spec.knobType, spec.kind == Kind::knob ? 26.0f : 16.0f);

        if (spec.kind == Kind::knob)
            slider.setValueFontJost (true);
        if (spec.kind == Kind::vertical)
            slider.setValueFontSize (18.0f);
        if (spec.vintageAsset != nullptr)
            slider.getProperties().set ("vintage_asset", spec.vintageAsset);
        if (spec.componentId != nullptr)
            slider.setComponentID (spec.componentId);
        slider.setDragSensitivity (spec.dragSensitivity);
    }

    for (size_t i = 0; i < captions.size(); ++i)
    {
        const auto& spec = captionSpecs()[i];
        // Captions start in the modern colour (amount 0), and showVintageAmount changes it later.
        ControlStyles::caption (captions[i], spec.text, captionFont (spec), captionColour (spec, 0.0f));

        auto& slider = get (spec.slider);
        // The slider keeps a pointer to the caption from here on, and releaseCaptions clears it
        // again.
        slider.setValueLabel (&captions[i]);
        slider.shortenFades();
    }
}

// The body runs before any member is destroyed. The captions are declared after the sliders, so
// they would go first, and the sliders must drop their pointers to them before that.
MainControls::~MainControls()
{
    releaseCaptions();
}

void MainControls::addTo (juce::Component& editor, juce::Component& infoPanel)
{
    // The release-shape and mix knobs are left out here because they live in the info panel. The
    // captions are added last, so they sit in front of the sliders.
    for (auto control : { inputGain, outputGain, attack, release, threshold, ratio, push, glow })
        editor.addAndMakeVisible (get (control));
    for (auto control : { releaseShape, mix })
        infoPanel.addAndMakeVisible (get (control));
    for (auto& caption : captions)
        editor.addAndMakeVisible (caption);
}

void MainControls::layOut()
{
    for (size_t i = 0; i < sliders.size(); ++i)
        sliders[i].setBounds (controlSpecs()[i].bounds);
    for (size_t i = 0; i < captions.size(); ++i)
        captions[i].setBounds (captionSpecs()[i].bounds);
}

void MainControls::attach (EditorAttachments& attachments)
{
    for (size_t i = 0; i < sliders.size(); ++i)
    {
        const auto& spec = controlSpecs()[i];
        auto& slider = sliders[i];
        // A missing parameter makes attach return false and bind nothing, but the text functions
        // below are still installed.
        attachments.attach (slider, spec.parameterId);

        // The ratio shows the name of its choice rather than a formatted number.
        if (spec.reading == Reading::ratioChoice)
            slider.textFromValueFunction = [] (double value) { return ratioName (value); };
        else
            slider.textFromValueFunction = [format = spec.format] (double value) { return format.format (value); };

        // Text without a number leaves the value as it is.
        if (spec.reading == Reading::number)
            slider.valueFromTextFunction = nullptr;
        else
            slider.valueFromTextFunction = [&slider, reading = spec.reading] (const juce::String& text)
            { return readTyped (reading, text).value_or (slider.getValue()); };
    }
}

void MainControls::showVintageAmount (float amount)
{
    for (size_t i = 0; i < captions.size(); ++i)
    {
        const auto& spec = captionSpecs()[i];
        // A caption with a value being typed over it keeps its colour meanwhile.
        if (spec.followsLook && ! get (spec.slider).isEditing())
            captions[i].setColour (juce::Label::textColourId, captionColour (spec, amount));
    }

    // Repaints these six front controls; attack, release and the two info-panel knobs are left as
    // they are.
    for (auto control : { inputGain, outputGain, threshold, ratio, push, glow })
        get (control).repaint();
}

void MainControls::showRatioName (double choice)
{
    // Sets the text without sending a change message.
    getCaption (ratioCaption).setText (ratioName (choice), juce::dontSendNotification);
}

bool MainControls::isCaptionBeingEdited() const
{
    // Looks only at the four sliders that own a caption, using each row's slider value as the
    // index.
    for (const auto& spec : captionSpecs())
        if (sliders[(size_t) spec.slider].isEditing())
            return true;
    return false;
}

void MainControls::releaseCaptions()
{
    // Goes over all ten sliders, not only the four with captions.
    for (auto& slider : sliders)
    {
        slider.setValueLabel (nullptr);
        slider.hideValue();
    }
}
