#pragma once

#include "kit/look/OrloGlobalLNF.h"

// The look of a dialog's content and children: a rounded dark text field whose white outline
// shows only while it has the keyboard focus. Dialogs are drawn inside the editor, never in a
// window of their own, so window borders and title bars draw nothing.
class OrloDialogLookAndFeel : public OrloGlobalLNF
{
public:
    static constexpr float editorCornerRadius = 12.0f;
    static constexpr float focusOutlineThickness = 2.0f;

    OrloDialogLookAndFeel();

    void fillTextEditorBackground (juce::Graphics&, int width, int height, juce::TextEditor&) override;
    void drawTextEditorOutline (juce::Graphics&, int width, int height, juce::TextEditor&) override;

    void drawResizableWindowBorder (juce::Graphics&, int, int, const juce::BorderSize<int>&, juce::ResizableWindow&) override {}
    void drawDocumentWindowTitleBar (juce::DocumentWindow&, juce::Graphics&, int, int, int, int, const juce::Image*, bool) override {}
};
