#include "RenderReport.h"

#include <iostream>
#include <unistd.h>

namespace
{
juce::String decibels (float value)
{
    return juce::String (value, 1) + " dB";
}

juce::String line (const char* label, const juce::String& text)
{
    return juce::String (label).paddedRight (' ', 16) + text + "\n";
}
} // namespace

juce::String formatRenderSummary (const RenderResult& result)
{
    const auto seconds = result.trace.getLengthSeconds();
    const auto speed = result.renderSeconds > 0.0 ? seconds / result.renderSeconds : 0.0;

    return line ("duration", juce::String (seconds, 2) + " s, " + juce::String (result.trace.sampleRate, 0) + " Hz, "
                                 + (result.numChannels == 1 ? "mono" : "stereo"))
         + line ("input", "peak " + decibels (result.input.getPeakDb()) + "FS, RMS " + decibels (result.input.getRmsDb()) + "FS")
         + line ("output", "peak " + decibels (result.output.getPeakDb()) + "FS, RMS " + decibels (result.output.getRmsDb()) + "FS")
         + line ("gain reduction", "max " + decibels (0.0f - result.trace.getDeepestGainReductionDb())
                                       + ", average " + decibels (0.0f - result.trace.getAverageGainReductionDb()))
         + line ("render speed", juce::String (speed, 1) + "x real time");
}

//==============================================================================
ProgressBar::ProgressBar (double inputSeconds, bool allowed)
    : visible (allowed && inputSeconds > minimumSeconds && ::isatty (STDERR_FILENO) == 1)
{
}

ProgressBar::~ProgressBar()
{
    if (visible && shownPercent >= 0)
        std::cerr << "\r" << std::string (60, ' ') << "\r" << std::flush;
}

void ProgressBar::update (juce::int64 done, juce::int64 total)
{
    if (! visible || total <= 0)
        return;

    const int percent = (int) (100 * done / total);
    if (percent == shownPercent)
        return;

    shownPercent = percent;
    constexpr int width = 40;
    const int filled = percent * width / 100;
    std::cerr << "\rrendering [" << std::string ((size_t) filled, '#') << std::string ((size_t) (width - filled), '.')
              << "] " << percent << "%" << std::flush;
}
