/*
 * Turns render results into terminal text: a multi-line summary for a single render and, for a
 * batch, a progress bar, a line as each file finishes and a closing total. ProgressBar writes to
 * stderr only when allowed and stderr is a terminal, redrawing one line in place with carriage
 * returns. BatchReport owns one bar and clears it before printing any line, so output never lands
 * on top of the bar. A batch calls showProgress while it runs, fileFinished as each file ends, and
 * batchFinished at the end with every outcome.
 */
#include "RenderReport.h"

#include <cstdio>
#include <iostream>

#if JUCE_WINDOWS
 #include <io.h>
#else
 #include <unistd.h>
#endif

namespace
{
bool isTerminal (std::FILE* stream)
{
   #if JUCE_WINDOWS
    return ::_isatty (::_fileno (stream)) != 0;
   #else
    // isatty returns 1 for a terminal and 0 otherwise, so only an exact 1 counts.
    return ::isatty (::fileno (stream)) == 1;
   #endif
}

juce::String decibels (float value)
{
    return juce::String (value, 1) + " dB";
}

juce::String line (const juce::String& label, const juce::String& text)
{
    return label.paddedRight (' ', 16) + text + "\n";
}

juce::String describeAudio (const RenderResult& result)
{
    // Any channel count other than 1 is reported as stereo.
    return juce::String (result.trace.getLengthSeconds(), 2) + " s, " + juce::String (result.trace.sampleRate, 0) + " Hz, "
         + (result.numChannels == 1 ? "mono" : "stereo");
}

juce::String describeGainReduction (const RenderTrace& trace)
{
    // Subtracting from zero flips the sign, so a value of 6 prints as "-6.0 dB".
    return "max " + decibels (0.0f - trace.getDeepestGainReductionDb()) + ", average " + decibels (0.0f - trace.getAverageGainReductionDb());
}

juce::String describeSpeed (double audioSeconds, double renderSeconds)
{
    // A render time of zero prints 0.0x instead of dividing by zero.
    return juce::String (renderSeconds > 0.0 ? audioSeconds / renderSeconds : 0.0, 1) + "x real time";
}
} // namespace

juce::String formatRenderSummary (const RenderResult& result)
{
    juce::String sections;
    // Section lines are numbered from 1 and come before the fixed lines; a trace with no sections
    // gives only the five fixed lines.
    for (size_t i = 0; i < result.trace.sections.size(); ++i)
        sections += line ("part " + juce::String ((int) i + 1), result.trace.sections[i].name + ": gain reduction "
                                                                  + describeGainReduction (result.trace.getSection (i)));

    return sections
         + line ("duration", describeAudio (result))
         + line ("input", "peak " + decibels (result.input.getPeakDb()) + "FS, RMS " + decibels (result.input.getRmsDb()) + "FS")
         + line ("output", "peak " + decibels (result.output.getPeakDb()) + "FS, RMS " + decibels (result.output.getRmsDb()) + "FS")
         + line ("gain reduction", describeGainReduction (result.trace))
         + line ("render speed", describeSpeed (result.trace.getLengthSeconds(), result.renderSeconds));
}

//==============================================================================
ProgressBar::ProgressBar (bool allowed)
    : visible (allowed && isTerminal (stderr))
{
}

ProgressBar::~ProgressBar()
{
    clear();
}

void ProgressBar::update (double fraction, const juce::String& detail)
{
    if (! visible)
        return;

    // The cast truncates and jlimit clamps: 0.537 shows 53%, and anything past 1 shows 100%.
    const int percent = juce::jlimit (0, 100, (int) (100.0 * fraction));
    // Nothing visible changed, so the terminal is not rewritten.
    if (percent == shownPercent && detail == shownDetail)
        return;

    constexpr int width = 40;
    // At 53%, 53 * 40 / 100 gives 21 '#' and 19 '.'.
    const int filled = percent * width / 100;
    const auto text = "rendering [" + std::string ((size_t) filled, '#') + std::string ((size_t) (width - filled), '.') + "] "
                    + std::to_string (percent) + "%" + (detail.isEmpty() ? std::string() : "  " + detail.toStdString());

    // Spaces cover what is left of a longer text drawn before.
    std::cerr << "\r" << text << std::string (shownLength > text.size() ? shownLength - text.size() : 0, ' ') << std::flush;
    shownPercent = percent;
    shownDetail = detail;
    shownLength = text.size();
}

void ProgressBar::clear()
{
    if (! visible || shownLength == 0)
        return;

    std::cerr << "\r" << std::string (shownLength, ' ') << "\r" << std::flush;
    // -1 matches no clamped percent, so the next update always redraws, even with the same percent
    // and detail.
    shownPercent = -1;
    shownLength = 0;
}

//==============================================================================
BatchReport::BatchReport (size_t files, bool isVerbose)
    : numFiles (files), verbose (isVerbose), bar (isVerbose)
{
}

void BatchReport::showProgress (double filesDone)
{
    // jmax keeps an empty batch from dividing by zero; filesDone may be fractional, which moves
    // the bar within a file.
    bar.update (filesDone / (double) juce::jmax ((size_t) 1, numFiles),
                juce::String ((int) filesFinished) + " of " + juce::String ((int) numFiles) + " files");
}

void BatchReport::fileFinished (const BatchOutcome& outcome)
{
    ++filesFinished;
    // The bar comes off before the file's line is printed; the next showProgress draws it again
    // below that line.
    bar.clear();

    const auto name = outcome.job.input.getFileName();
    if (! outcome.succeeded())
    {
        // Failures print even with --quiet, and on stderr rather than stdout.
        std::cerr << "brisa-render: failed " << name << ": " << outcome.error << std::endl;
        return;
    }

    if (verbose)
        std::cout << "rendered " << name << " -> " << outcome.job.output.getFileName() << ": " << describeAudio (outcome.result)
                  << "; peak " << decibels (outcome.result.input.getPeakDb()) << "FS in, " << decibels (outcome.result.output.getPeakDb())
                  << "FS out; gain reduction " << describeGainReduction (outcome.result.trace) << "; "
                  << describeSpeed (outcome.result.trace.getLengthSeconds(), outcome.result.renderSeconds) << std::endl;
}

void BatchReport::batchFinished (const std::vector<BatchOutcome>& outcomes, double wallSeconds, int jobs)
{
    // The bar is removed even when quiet, so no half-drawn line remains on exit.
    bar.clear();
    if (! verbose)
        return;

    int rendered = 0;
    double audioSeconds = 0.0;
    for (const auto& outcome : outcomes)
    {
        if (outcome.succeeded())
        {
            ++rendered;
            audioSeconds += outcome.result.trace.getLengthSeconds();
        }
    }

    // Counts come from the outcomes passed in, not from filesFinished.
    const auto failed = (int) outcomes.size() - rendered;
    std::cout << "total: " << rendered << " of " << outcomes.size() << " files rendered"
              << (failed > 0 ? ", " + juce::String (failed) + " failed" : juce::String()) << "; " << juce::String (audioSeconds, 2)
              << " s of audio in " << juce::String (wallSeconds, 2) << " s, " << describeSpeed (audioSeconds, wallSeconds) << " with "
              << jobs << (jobs == 1 ? " job" : " jobs") << std::endl;
}
