/*
 * Builds the body of a message or question dialog from the shared dialog parts and lays it out.
 * The constructor styles and adds the header labels, the message and both buttons, then sets the
 * default size of 480 by 180, which runs resized. resized asks DialogParts where the header ends,
 * puts the message a little below it, and leaves the buttons to DialogParts.
 */
#include "ConfirmContent.h"

#include "DialogParts.h"
#include "kit/look/OrloFonts.h"

namespace OrloDialog
{
namespace
{
constexpr int headerLimit = 40;
constexpr int messageLeft = 14;
constexpr int messageGapBelowHeader = 6;
constexpr int fullMessageHeight = 68;    // once at least 80 pixels remain below the header
constexpr int roomForFullMessage = 80;
} // namespace

ConfirmContent::ConfirmContent (const juce::String& title, const juce::String& message,
                                const juce::String& confirmText, const juce::String& cancelText)
    : confirmButton ({}, OrloFonts::montserratMedium (DialogParts::textSize)),
      cancelButton ({}, OrloFonts::montserratMedium (DialogParts::textSize))
{
    DialogParts::setUpHeader (prefixLabel, titleLabel, title);
    DialogParts::setUpBody (messageLabel, message);
    DialogParts::setUpButton (confirmButton, confirmText.isEmpty() ? juce::String ("OK") : confirmText);
    DialogParts::setUpButton (cancelButton, cancelText.isEmpty() ? juce::String ("CANCEL") : cancelText);

    addAndMakeVisible (prefixLabel);
    addAndMakeVisible (titleLabel);
    addAndMakeVisible (messageLabel);
    addAndMakeVisible (confirmButton);
    // The cancel button is added hidden and shown only for a non-empty cancel text; this happens
    // before setSize, so the first layout already sees whether there are one or two buttons.
    addChildComponent (cancelButton);
    cancelButton.setVisible (cancelText.isNotEmpty());

    setSize (defaultWidth, defaultHeight);
}

void ConfirmContent::resized()
{
    const auto bounds = getLocalBounds();
    const auto headerBottom = DialogParts::layOutHeader (prefixLabel, titleLabel, bounds, headerLimit);

    const auto below = getHeight() - headerBottom;
    // At 180 high the header ends at 40 and 140 pixels remain, so the message gets its full 68,
    // from y 46 down to 114; at 100 high only 60 remain, so it gets 60 - 12 = 48.
    const auto messageHeight = below < roomForFullMessage ? below - 2 * messageGapBelowHeader : fullMessageHeight;
    // jmax keeps the width and height at zero or more when the content is very narrow or the
    // header takes nearly all the height.
    messageLabel.setBounds (messageLeft, headerBottom + messageGapBelowHeader,
                            juce::jmax (getWidth() - 2 * messageLeft, 0), juce::jmax (messageHeight, 0));

    DialogParts::layOutButtons (confirmButton, cancelButton, bounds);
}
} // namespace OrloDialog
