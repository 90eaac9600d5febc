/*
 * Draws a dialog's text fields as rounded rectangles in their own background colour, adding a
 * white rounded outline only while the field or one of its children holds the keyboard focus.
 */
#include "OrloDialogLookAndFeel.h"

#include "kit/look/OrloColours.h"

OrloDialogLookAndFeel::OrloDialogLookAndFeel()
{
    setColour (juce::ResizableWindow::backgroundColourId, OrloColours::hoverGrey);
}

void OrloDialogLookAndFeel::fillTextEditorBackground (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    g.setColour (editor.findColour (juce::TextEditor::backgroundColourId));
    g.fillRoundedRectangle (juce::Rectangle<int> (width, height).toFloat(), editorCornerRadius);
}

void OrloDialogLookAndFeel::drawTextEditorOutline (juce::Graphics& g, int width, int height, juce::TextEditor& editor)
{
    if (! editor.hasKeyboardFocus (true))
        return;

    juce::Path outline;
    // The half-pixel inset keeps the outline's path inside the field's bounds.
    outline.addRoundedRectangle (0.5f, 0.5f, (float) width - 1.0f, (float) height - 1.0f, editorCornerRadius);
    g.setColour (juce::Colours::white);
    g.strokePath (outline, juce::PathStrokeType (focusOutlineThickness));
}
