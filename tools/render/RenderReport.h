#pragma once

#include "BatchPlan.h"
#include "OfflineRenderer.h"

/** The short text printed after a render: duration, levels in and out, gain reduction and speed,
    preceded by a line for each section of a render made of several (the demo's presets). */
juce::String formatRenderSummary (const RenderResult& result);

/** A one-line progress bar on stderr, redrawn in place. It shows only when allowed and stderr is a
    terminal. */
class ProgressBar
{
public:
    /** Single renders shorter than this finish before a bar would be noticed. */
    static constexpr double minimumSeconds = 5.0;

    explicit ProgressBar (bool allowed);
    ~ProgressBar();

    /** Draws the bar at a fraction from 0 to 1, with a short text after it. */
    void update (double fraction, const juce::String& detail = {});

    /** Takes the bar off its line so other text can be printed there; the next update redraws it. */
    void clear();

private:
    const bool visible;
    int shownPercent = -1;
    juce::String shownDetail;
    size_t shownLength = 0;
};

/** What a batch shows while it runs: one overall progress bar, a line as each file finishes (on
    stdout, or for a failure on stderr with its reason) and a total at the end. Without `verbose`
    (--quiet) only the failures are printed. */
class BatchReport
{
public:
    BatchReport (size_t numFiles, bool verbose);

    void showProgress (double filesDone);
    void fileFinished (const BatchOutcome& outcome);
    void batchFinished (const std::vector<BatchOutcome>& outcomes, double wallSeconds, int jobs);

private:
    const size_t numFiles;
    const bool verbose;
    size_t filesFinished = 0;
    ProgressBar bar;
};
