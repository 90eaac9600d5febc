/*
 * Styles and places the pieces that every dialog shares. The setUp functions run once and set the
 * text, font, colour and behaviour of each piece. The layOut functions run on every resize and
 * place the pieces from the content bounds, using the sizes and margins declared in the header.
 */
#include "DialogParts.h"

#include "kit/look/OrloColours.h"
#include "kit/look/OrloFonts.h"

#include <cmath>

namespace OrloDialog::DialogParts
{
namespace
{
// Set to true on every button that setUpButton styles.
const juce::Identifier isDialogButtonProperty { "isDialogButton" };
constexpr float buttonCornerRadius = 12.0f;

void setUpLabel (juce::Label& label, const juce::String& text, const juce::Font& font, juce::Colour colour,
                 juce::Justification justification)
{
    label.setText (text, juce::dontSendNotification);
    label.setFont (font);
    label.setColour (juce::Label::textColourId, colour);
    label.setJustificationType (justification);
}

/** The width the text needs in the font, whole pixels, rounded up. */
int textWidth (const juce::String& text, const juce::Font& font)
{
    juce::GlyphArrangement glyphs;
    glyphs.addLineOfText (font, text, 0.0f, 0.0f);
    // The bounding box includes whitespace, so the trailing spaces of the prefix count towards its
    // width. Rounding up keeps the text from being clipped by a fraction of a pixel.
    return (int) std::ceil (glyphs.getBoundingBox (0, -1, true).getWidth());
}
} // namespace

void setUpHeader (juce::Label& prefix, juce::Label& title, const juce::String& titleText)
{
    setUpLabel (prefix, prefixText, OrloFonts::montserratBold (textSize), OrloColours::offWhite, juce::Justification::centredLeft);
    // The prefix is laid out exactly as wide as its text: no inner margin may squeeze it. The
    // title keeps the label's usual margin, which spaces it from the bar.
    prefix.setBorderSize ({});
    setUpLabel (title, titleText, OrloFonts::montserratMedium (textSize), OrloColours::offWhite, juce::Justification::centredLeft);
}

void setUpBody (juce::Label& body, const juce::String& text)
{
    setUpLabel (body, text, OrloFonts::montserratMedium (textSize), juce::Colours::white, juce::Justification::centred);
}

void setUpButton (BarButton& button, const juce::String& text)
{
    // The text is upper-cased here, so callers may pass it in any case.
    button.setButtonText (text.toUpperCase());
    button.setFont (OrloFonts::montserratMedium (textSize));
    button.setBarStyle (true);
    button.setForcedLightText (true);
    button.setCornerRadius (buttonCornerRadius);
    button.getProperties().set (isDialogButtonProperty, true);
    button.setSize (buttonWidth, buttonHeight);
    // Neither focus call may be dropped: if a click moved the focus to a button, Return and Escape
    // would no longer reach the text field or the host.
    button.setWantsKeyboardFocus (false);
    button.setMouseClickGrabsKeyboardFocus (false);
}

int layOutHeader (juce::Label& prefix, juce::Label& title, juce::Rectangle<int> contentBounds, int headerLimit)
{
    // For content 480 by 180 with a limit of 40, the row is 456 wide and 28 high at y 6. The
    // prefix takes its text width, and the title takes what is left of the 456.
    const auto limit = juce::jmin (contentBounds.getHeight(), headerLimit);
    const auto rowWidth = juce::jmax (contentBounds.getWidth() - 2 * headerSideMargin, 0);
    const auto rowHeight = juce::jmax (limit - 2 * headerTop, 0);
    // Capping the prefix at the row width keeps the title's width from going negative.
    const auto prefixWidth = juce::jmin (rowWidth, textWidth (prefix.getText(), prefix.getFont()));

    prefix.setBounds (headerSideMargin, headerTop, prefixWidth, rowHeight);
    title.setBounds (headerSideMargin + prefixWidth, headerTop, rowWidth - prefixWidth, rowHeight);
    return limit;
}

void layOutButtons (BarButton& confirm, BarButton& cancel, juce::Rectangle<int> contentBounds)
{
    const auto width = contentBounds.getWidth();
    // The row's top is measured from the bottom: at 180 high it is 180 - 54 = 126.
    const auto y = contentBounds.getHeight() - buttonRowFromBottom;

    if (cancel.isVisible())
    {
        // The pair spans from the confirm button's left edge to the cancel button's right edge,
        // 148 + 128 = 276. At 480 wide that gives left = 102, the cancel button starts at 250, and
        // the gap between the buttons is 20.
        const auto left = (width - (buttonSpacing + buttonWidth)) / 2;
        confirm.setBounds (left, y, buttonWidth, buttonHeight);
        cancel.setBounds (left + buttonSpacing, y, buttonWidth, buttonHeight);
    }
    else
    {
        // Alone, the confirm button sits at (480 - 128) / 2 = 176.
        confirm.setBounds ((width - buttonWidth) / 2, y, buttonWidth, buttonHeight);
    }
}
} // namespace OrloDialog::DialogParts
