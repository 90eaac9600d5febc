#pragma once

#include "OfflineRenderer.h"

/** The short text printed after a render: duration, levels in and out, gain reduction and speed. */
juce::String formatRenderSummary (const RenderResult& result);

/** A one-line progress bar on stderr, redrawn in place. It shows only when stderr is a terminal
    and the input is long enough for the wait to be noticed. */
class ProgressBar
{
public:
    static constexpr double minimumSeconds = 5.0;

    ProgressBar (double inputSeconds, bool allowed);
    ~ProgressBar();

    void update (juce::int64 done, juce::int64 total);

private:
    const bool visible;
    int shownPercent = -1;
};
