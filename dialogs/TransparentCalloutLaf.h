#pragma once

#include "kit/look/OrloGlobalLNF.h"

namespace OrloDialog
{
/** The look of the preset and state menus' callout boxes: no background, no arrow and no
    border, so only the content is seen and it paints its own panel. One instance serves the
    whole process; it is made the first time it is asked for and lives until the process ends,
    so it outlives every callout box that uses it. (Callers also set the box's arrow size to 0,
    for JUCE keeps at least that much room around the content.) */
class TransparentCalloutLaf : public OrloGlobalLNF
{
public:
    static TransparentCalloutLaf& getShared();

    void drawCallOutBoxBackground (juce::CallOutBox&, juce::Graphics&, const juce::Path&, juce::Image&) override {}
    int getCallOutBoxBorderSize (const juce::CallOutBox&) override { return 0; }

private:
    TransparentCalloutLaf() = default;
};
} // namespace OrloDialog
