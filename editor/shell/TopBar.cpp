/*
 * Builds the seven top-bar buttons with their text and fonts, rounds the preset row and the A/B
 * pair as joined groups, and puts the buttons on the editor at fixed layout rectangles. The editor
 * calls addTo once and layOut to place them. It then calls the show methods to reflect the active
 * slot, an open preset browser and an open panel.
 */
#include "TopBar.h"

#include "kit/look/EditorLayout.h"
#include "kit/look/OrloFonts.h"

namespace
{
constexpr float radius = 12.0f;
} // namespace

TopBar::TopBar()
    : previousPreset ("<", OrloFonts::montserratMedium (18.0f)),
      presetDisplay (" Default ", OrloFonts::montserratMedium (17.0f)),
      nextPreset (">", OrloFonts::montserratMedium (18.0f)),
      slotA ("A", OrloFonts::montserratMedium (18.0f)),
      slotB ("B", OrloFonts::montserratMedium (18.0f)),
      info ("+", OrloFonts::montserratMedium (23.0f)),
      bypass ("BYP", OrloFonts::montserratMedium (18.0f))
{
    // The preset row joins into one shape: rounded outer corners on "<" and ">", square corners on
    // the name between them. A and B form a pair in the same way.
    previousPreset.setCornerRadii (CornerRadii::leftSide (radius));
    presetDisplay.setCornerRadii (CornerRadii::all (0.0f));
    nextPreset.setCornerRadii (CornerRadii::rightSide (radius));
    slotA.setCornerRadii (CornerRadii::leftSide (radius));
    slotB.setCornerRadii (CornerRadii::rightSide (radius));
    info.setCornerRadius (radius);
    bypass.setCornerRadius (radius);

    // The preset name and the navigation glyphs are read, not switched: off-white text keeps
    // them legible on the grey fill (the near-black "off" text of a plain button all but
    // vanishes there). A, B and BYP keep their light-when-on text, which shows their state.
    for (auto* readable : { &previousPreset, &presetDisplay, &nextPreset, &info })
        readable->setForcedLightText (true);

    presetDisplay.getProperties().set ("isPresetDisplay", true);
    presetDisplay.setJustification (juce::Justification::centred);
    // Only info and bypass toggle themselves on a click; the other buttons do not.
    info.setClickingTogglesState (true);
    bypass.setClickingTogglesState (true);
}

void TopBar::addTo (juce::Component& editor)
{
    for (auto* button : inZOrder())
        editor.addAndMakeVisible (*button);
}

void TopBar::layOut()
{
    previousPreset.setBounds (EditorLayout::previousPresetButton);
    presetDisplay.setBounds (EditorLayout::presetDisplay);
    nextPreset.setBounds (EditorLayout::nextPresetButton);
    slotA.setBounds (EditorLayout::slotAButton);
    slotB.setBounds (EditorLayout::slotBButton);
    info.setBounds (EditorLayout::infoButton);
    bypass.setBounds (EditorLayout::bypassButton);
}

void TopBar::showActiveSlot (int slot)
{
    slotA.setLit (slot == 0);
    // Any slot other than 0 lights B, so slots 1 and 2 both show B.
    slotB.setLit (slot != 0);
}

void TopBar::showPresetBrowserOpen (bool open)
{
    for (auto* button : { &previousPreset, &presetDisplay, &nextPreset })
        button->setMenuHoverLock (open);
}

void TopBar::showPanelOpen (bool open)
{
    info.setButtonText (open ? "-" : "+");
}

std::array<BarButton*, 7> TopBar::inZOrder() noexcept
{
    // addTo adds the buttons in this order, so later ones sit in front, and the preset name lies
    // above both arrows.
    return { &previousPreset, &nextPreset, &presetDisplay, &slotA, &slotB, &info, &bypass };
}
