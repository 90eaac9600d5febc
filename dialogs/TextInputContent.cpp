/*
 * Builds a dialog that asks for one line of text: a header, a prompt, a single-line field, and
 * confirm and cancel buttons. Return in the field goes to submit(), which calls onSubmit. layOut
 * places the header down to a limit, centres the prompt and field as one block between the header
 * and the buttons, then places the buttons. Subclasses call layOut with their own limit.
 */
#include "TextInputContent.h"

#include "DialogParts.h"
#include "kit/look/OrloColours.h"
#include "kit/look/OrloFonts.h"

namespace OrloDialog
{
namespace
{
constexpr int headerLimit = 40;
constexpr int promptHeight = 16;
constexpr int promptRise = 10;              // the prompt starts this far above the header limit
constexpr int editorDrop = 20;              // the field starts this far below it
constexpr int editorSideMargin = 24;
constexpr int editorHeight = 32;
constexpr int promptAndEditorBlock = 68;    // the prompt and the field are centred as a block this tall

void setUpEditor (OrloDialogTextEditor& editor, const juce::String& text)
{
    editor.setMultiLine (false);
    editor.setReturnKeyStartsNewLine (false);
    editor.setFont (OrloFonts::montserratMedium (DialogParts::textSize));
    editor.setJustification (juce::Justification::centred);

    editor.setColour (juce::TextEditor::backgroundColourId, OrloColours::switchOff);
    editor.setColour (juce::TextEditor::textColourId, juce::Colours::white);
    editor.setColour (juce::TextEditor::highlightColourId, OrloColours::pink.withAlpha ((juce::uint8) 0x42));
    editor.setColour (juce::TextEditor::highlightedTextColourId, juce::Colours::white);
    editor.setColour (juce::CaretComponent::caretColourId, OrloColours::pink);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::ScrollBar::thumbColourId, juce::Colours::white);

    // The text is set without sending a change notification.
    editor.setText (text, false);
}
} // namespace

TextInputContent::TextInputContent (const juce::String& title, const juce::String& prompt, const juce::String& defaultText,
                                    const juce::String& confirmText)
    : confirmButton ({}, OrloFonts::montserratMedium (DialogParts::textSize)),
      cancelButton ({}, OrloFonts::montserratMedium (DialogParts::textSize))
{
    DialogParts::setUpHeader (prefixLabel, titleLabel, title);
    DialogParts::setUpBody (promptLabel, prompt);
    setUpEditor (editor, defaultText);
    // Because onReturnPressed is set, the field consumes Return itself and hands it to submit().
    editor.onReturnPressed = [this] { submit(); };
    DialogParts::setUpButton (confirmButton, confirmText);
    DialogParts::setUpButton (cancelButton, "CANCEL");

    for (auto* child : std::initializer_list<juce::Component*> { &prefixLabel, &titleLabel, &promptLabel, &editor,
                                                                  &confirmButton, &cancelButton })
        addAndMakeVisible (child);

    // Called last so the resize it triggers finds every child added. Inside this constructor it is
    // the base layout that runs, even for a subclass.
    setSize (defaultWidth, defaultHeight);
}

void TextInputContent::resized()
{
    layOut (headerLimit);
}

void TextInputContent::layOut (int limit)
{
    const auto bounds = getLocalBounds();
    const auto headerBottom = DialogParts::layOutHeader (prefixLabel, titleLabel, bounds, limit);
    const auto buttonsTop = getHeight() - DialogParts::buttonRowFromBottom;
    // room is half the space left over beyond the 68-pixel block, and zero when space is short.
    // For example, 200 pixels between header and buttons give room 66, placing the prompt at
    // header bottom + 56 and the field at header bottom + 86.
    const auto room = juce::jmax ((buttonsTop - headerBottom - promptAndEditorBlock) / 2, 0);

    promptLabel.setBounds (DialogParts::headerSideMargin, room + headerBottom - promptRise,
                           juce::jmax (getWidth() - 2 * DialogParts::headerSideMargin, 0), promptHeight);
    // A 640-wide dialog gives a 592-wide field; a dialog narrower than the two margins gives width
    // 0.
    editor.setBounds (editorSideMargin, headerBottom + editorDrop + room,
                      juce::jmax (getWidth() - 2 * editorSideMargin, 0), editorHeight);
    DialogParts::layOutButtons (confirmButton, cancelButton, bounds);
}

// With onSubmit empty, Return in the field does nothing.
void TextInputContent::submit()
{
    // Submitting may delete this content: call a copy, never the member itself.
    if (const auto callback = onSubmit)
        callback();
}
} // namespace OrloDialog
