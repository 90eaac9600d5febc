/*
 * Builds the about panel's four bar buttons with one style and font, tags each with a role
 * property, and sets them to fixed layout rectangles. The editor's size is written into the size
 * button's text.
 */
#include "AboutPanel.h"

#include "kit/controls/ControlStyles.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/EditorSizes.h"
#include "kit/look/OrloFonts.h"

AboutPanel::AboutPanel()
    : size (juce::String(), OrloFonts::montserratMedium (15.0f)),
      manual ("MANUAL", OrloFonts::montserratMedium (15.0f)),
      website ("WEBSITE", OrloFonts::montserratMedium (15.0f)),
      shortcuts ("SHORTCUTS", OrloFonts::montserratMedium (15.0f))
{
    // Each string becomes the button's "role" property; note that the shortcuts button's role is
    // "shortcut".
    const std::pair<BarButton*, const char*> roles[] { { &size, "size" }, { &manual, "manual" }, { &website, "website" },
                                                       { &shortcuts, "shortcut" } };
    for (const auto& [button, role] : roles)
    {
        ControlStyles::barSwitch (*button);
        button->getProperties().set ("role", role);
        addAndMakeVisible (*button);
    }
    // The size button starts with an empty label and shows the standard size until the editor
    // calls showSize.
    showSize (EditorSizes::standard);
}

void AboutPanel::resized()
{
    size.setBounds (EditorLayout::About::sizeButton);
    manual.setBounds (EditorLayout::About::manualButton);
    website.setBounds (EditorLayout::About::websiteButton);
    shortcuts.setBounds (EditorLayout::About::shortcutsButton);
}

void AboutPanel::showSize (float editorSize)
{
    size.setButtonText ("SIZE " + EditorSizes::percentText (editorSize));
}
