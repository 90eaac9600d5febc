#pragma once

#include "kit/controls/ValueFormat.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

/** Where each developer tuning knob sits on the three developer pages, what its caption says
    and how it shows its value. Ranges come from the tuning values' own table. */
struct DevPanelKnob
{
    const char* name;     // the developer value it edits
    const char* caption;
    int page, row, column;
    ValueFormat format;
};

namespace DevPanelKnobs
{
    constexpr int numPages = 3;
    constexpr int numKnobs = 51;

    const std::array<DevPanelKnob, numKnobs>& all();

    /** "DEV I  ATTACK / DETECTOR / LAW" and the others; the two spaces belong to the titles. */
    const char* pageTitle (int page);

    /** Knob and caption positions inside the developer panel. */
    juce::Rectangle<int> knobBounds (const DevPanelKnob& knob);
    juce::Rectangle<int> captionBounds (const DevPanelKnob& knob);
} // namespace DevPanelKnobs
