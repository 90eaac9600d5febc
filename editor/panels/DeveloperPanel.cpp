/*
 * Shows the developer tuning values as knobs over three pages, plus two switches on the last page.
 * Each control reads and writes through the ValueFinder given at construction, which maps a
 * value's name to an atomic float. Without a finder or a match, a control still shows but writes
 * nowhere. Paging only changes visibility: every knob exists and is laid out on every page.
 */
#include "DeveloperPanel.h"

#include "engine/DevTuningTable.h"
#include "kit/controls/ControlStyles.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/OrloFonts.h"

namespace
{
constexpr float knobValueFontSize = 16.0f;
constexpr float captionFontSize = 15.0f;
constexpr float pageButtonFontSize = 16.0f;
constexpr float switchFontSize = 15.0f;
// The SHAPE and v3 switches show only on the third page, index 2.
constexpr int switchPage = 2;

const brisa::DevTuning::Entry* tuningEntry (const char* name)
{
    // A linear search that compares names as juce::String. A name missing from the table gives
    // nullptr, and the knob then keeps its default range.
    for (const auto& entry : brisa::DevTuning::table())
        if (juce::String (entry.name) == name)
            return &entry;
    return nullptr;
}
} // namespace

DeveloperPanel::DeveloperPanel (ValueFinder finder)
    : findValue (std::move (finder)),
      previousPage ("<", OrloFonts::montserratMedium (pageButtonFontSize)),
      nextPage (">", OrloFonts::montserratMedium (pageButtonFontSize)),
      shapeSwitch ("SHAPE", OrloFonts::montserratMedium (switchFontSize)),
      v3Switch ("v3", OrloFonts::montserratMedium (switchFontSize))
{
    // knobs[i] and captions[i] belong to DevPanelKnobs::all()[i]; the three arrays share one
    // index.
    for (size_t i = 0; i < knobs.size(); ++i)
        setUpKnob (i);

    ControlStyles::caption (title, {}, OrloFonts::montserratBold (captionFontSize), juce::Colours::white);
    title.setJustificationType (juce::Justification::centredLeft);
    addAndMakeVisible (title);

    // Off-white on the grey fill, as in the top bar: the plain button's near-black text all but
    // vanishes there. A page button at the end of the pages still greys out.
    for (auto* pageButton : { &previousPage, &nextPage })
        pageButton->setForcedLightText (true);
    previousPage.setCornerRadii (CornerRadii::leftSide (12.0f));
    nextPage.setCornerRadii (CornerRadii::rightSide (12.0f));
    // setPage clamps the page, so a click past either end stays on the first or last page.
    previousPage.onClick = [this] { setPage (page - 1); };
    nextPage.onClick = [this] { setPage (page + 1); };
    addAndMakeVisible (previousPage);
    addAndMakeVisible (nextPage);

    setUpSwitch (shapeSwitch, "DevShapeMatchMod");
    setUpSwitch (v3Switch, "DevV3");

    refreshPage();
}

DeveloperPanel::~DeveloperPanel()
{
    // Each callback captures this and is cleared before the members it reaches are destroyed.
    for (auto& knob : knobs)
        knob.onValueChange = nullptr;
    for (auto* button : { &previousPage, &nextPage, &shapeSwitch, &v3Switch })
        button->onClick = nullptr;
}

void DeveloperPanel::setUpKnob (size_t index)
{
    const auto& spec = DevPanelKnobs::all()[index];
    auto& knob = knobs[index];
    const auto* entry = tuningEntry (spec.name);

    ControlStyles::rotaryKnob (knob, "black", knobValueFontSize);
    knob.setWantsKeyboardFocus (false);
    knob.setName (spec.name);
    if (entry != nullptr)
        knob.setRange (entry->panelMin, entry->panelMax);

    const auto* value = findValue != nullptr ? findValue (spec.name) : nullptr;
    // Set without notification, before onValueChange is assigned; a value the finder can't find
    // shows as 0.
    knob.setValue (value != nullptr ? value->load() : 0.0, juce::dontSendNotification);

    knob.textFromValueFunction = [format = spec.format] (double v) { return format.format (v); };
    // The finder is asked again on every change rather than keeping the pointer found above. The
    // knob is captured by reference into the fixed knobs array.
    knob.onValueChange = [this, &knob, name = juce::String (spec.name)]
    {
        if (auto* target = findValue != nullptr ? findValue (name) : nullptr)
            target->store ((float) knob.getValue());
    };
    addAndMakeVisible (knob);

    auto& caption = captions[index];
    ControlStyles::caption (caption, spec.caption, OrloFonts::montserratMedium (captionFontSize), juce::Colours::white);
    addAndMakeVisible (caption);
}

void DeveloperPanel::setUpSwitch (BarButton& button, const char* valueName)
{
    ControlStyles::barSwitch (button);
    button.setClickingTogglesState (true);
    // A value above 0.5 counts as on. Without a value, the switch keeps its initial state.
    if (const auto* value = findValue != nullptr ? findValue (valueName) : nullptr)
        button.setToggleState (value->load() > 0.5f, juce::dontSendNotification);

    button.onClick = [this, &button, name = juce::String (valueName)]
    {
        if (auto* target = findValue != nullptr ? findValue (name) : nullptr)
            target->store (button.getToggleState() ? 1.0f : 0.0f);
    };
    addAndMakeVisible (button);
}

void DeveloperPanel::setPage (int newPage)
{
    // For example, setPage (3) stays on page 2.
    page = juce::jlimit (0, DevPanelKnobs::numPages - 1, newPage);
    refreshPage();
}

// Looks up a knob by the tuning name set in setUpKnob and returns nullptr if no knob edits that
// name.
InteractiveSlider* DeveloperPanel::findKnob (const juce::String& name)
{
    for (auto& knob : knobs)
        if (knob.getName() == name)
            return &knob;
    return nullptr;
}

void DeveloperPanel::resized()
{
    title.setBounds (EditorLayout::Developer::pageTitle);
    previousPage.setBounds (EditorLayout::Developer::previousPageButton);
    nextPage.setBounds (EditorLayout::Developer::nextPageButton);

    for (size_t i = 0; i < knobs.size(); ++i)
    {
        knobs[i].setBounds (DevPanelKnobs::knobBounds (DevPanelKnobs::all()[i]));
        captions[i].setBounds (DevPanelKnobs::captionBounds (DevPanelKnobs::all()[i]));
    }

    shapeSwitch.setBounds (EditorLayout::Developer::shapeSwitch);
    v3Switch.setBounds (EditorLayout::Developer::v3Switch);
    refreshPage();
}

void DeveloperPanel::refreshPage()
{
    for (size_t i = 0; i < knobs.size(); ++i)
    {
        const auto onPage = DevPanelKnobs::all()[i].page == page;
        knobs[i].setVisible (onPage);
        captions[i].setVisible (onPage);
    }

    shapeSwitch.setVisible (page == switchPage);
    v3Switch.setVisible (page == switchPage);
    title.setText (DevPanelKnobs::pageTitle (page), juce::dontSendNotification);
    // On the first page the previous-page button is disabled, and on the last page the next-page
    // button is.
    previousPage.setEnabled (page > 0);
    nextPage.setEnabled (page < DevPanelKnobs::numPages - 1);
    repaint();
}
