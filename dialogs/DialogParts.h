#pragma once

#include "kit/controls/BarButton.h"

#include <juce_gui_basics/juce_gui_basics.h>

// What every dialog is made of: the "orloDSP  |" prefix and the title on one header row, a
// centred body text, and one or two pink-hover buttons centred on a row near the bottom.
namespace OrloDialog::DialogParts
{
inline const juce::String prefixText { "orloDSP  |" };

inline constexpr float textSize = 16.0f;
inline constexpr int buttonWidth = 128;
inline constexpr int buttonHeight = 32;
inline constexpr int buttonSpacing = 148;          // left edge to left edge
inline constexpr int buttonRowFromBottom = 54;
inline constexpr int headerTop = 6;
inline constexpr int headerSideMargin = 12;

void setUpHeader (juce::Label& prefix, juce::Label& title, const juce::String& titleText);
void setUpBody (juce::Label& body, const juce::String& text);

/** A dialog button: bar style, white text, pink hover, all corners rounded, text upper-cased.
    It never takes the keyboard focus, so keys keep going to the text field or the dialog. */
void setUpButton (BarButton& button, const juce::String& text);

/** The header row in the top min(height, headerLimit) pixels: the prefix as wide as its text,
    the title taking the rest. Returns that limit (where the content below may start). */
int layOutHeader (juce::Label& prefix, juce::Label& title, juce::Rectangle<int> contentBounds, int headerLimit);

/** The buttons on their row: the pair centred, or the confirm button alone when the cancel
    button is hidden. */
void layOutButtons (BarButton& confirm, BarButton& cancel, juce::Rectangle<int> contentBounds);
} // namespace OrloDialog::DialogParts
