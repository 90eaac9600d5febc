/*
 * Runs one parsed command line in a fixed order. checkFiles validates every path and plans the
 * batch before anything is created. run then opens the input, builds the processor through
 * ProcessorSetup and prints any listings. It takes at most one of the file, demo or batch paths,
 * and writes the state last. The file render and the demo both go through render, which takes a
 * RenderInto callable, so one piece of output, progress, plot and summary handling serves a plain
 * processor pass and the demo tour. A batch failure is held back until the state file is written,
 * then thrown.
 */
#include "RenderCommand.h"

#include "AudioFiles.h"
#include "BatchRenderer.h"
#include "DemoSignal.h"
#include "DemoTour.h"
#include "Interruption.h"
#include "LevelPlot.h"
#include "OfflineRenderer.h"
#include "OverwriteGuard.h"
#include "ParameterListing.h"
#include "RenderReport.h"
#include "ToolError.h"

#include <algorithm>
#include <iostream>

namespace
{
// Thrown as ToolError so main prints the message alone on stderr and exits with status 1.
[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}

// Goes to stderr so warnings never mix with listings or summaries printed on stdout.
void warn (const juce::String& message)
{
    std::cerr << "brisa-render: warning: " << message << std::endl;
}

// An empty File means the option was not given, so only a given path fails. A directory fails too,
// since existsAsFile is false for it.
void checkReadable (const juce::File& file, const juce::String& what)
{
    if (file != juce::File() && ! file.existsAsFile())
        fail (what + " not found: " + file.getFullPathName());
}
} // namespace

RenderCommand::RenderCommand (const RenderOptions& o) : options (o)
{
}

// The demo writes to its own --demo path and a file render to the positional OUT; batch outputs
// come from the plan instead.
juce::File RenderCommand::audioOutput() const
{
    return options.rendersDemo() ? options.demoOutput : options.output;
}

BatchPlanner RenderCommand::batchPlanner() const
{
    return { options.outputFolder, options.batchFormat };
}

// Every check runs here, before any output is opened, so a bad path fails with nothing written.
// The guard is told each path read and written, and check() runs only once all of them are
// registered.
void RenderCommand::checkFiles()
{
    checkReadable (options.stateIn, "state file");
    checkReadable (options.presetFile, "preset file");

    OverwriteGuard guard;
    if (options.rendersFile())
        guard.reads (options.input, "input");
    if (options.rendersFile() || options.rendersDemo())
    {
        AudioOutputFile::checkTarget (audioOutput());
        guard.writes (audioOutput(), "output");
    }
    // The plan is kept in batch for renderBatch, and planning is handed the guard along with the
    // inputs.
    if (options.rendersBatch())
        batch = batchPlanner().plan (options.batchInputs, guard);
    if (options.plot != juce::File())
    {
        checkWritableTarget (options.plot, "plot");
        guard.writes (options.plot, "plot");
    }
    if (options.stateOut != juce::File())
    {
        checkWritableTarget (options.stateOut, "state file");
        guard.writes (options.stateOut, "state file");
    }
    guard.check();

    // Tested after the path checks: with only listings or --state-out there is no render to draw.
    // checkCombination already refuses --plot with --out-dir.
    if (options.plot != juce::File() && ! options.rendersFile() && ! options.rendersDemo())
        fail ("--plot needs a render: give IN and OUT, or --demo");
}

void RenderCommand::run()
{
    checkFiles();

    // The input is opened before the processor exists, so a bad file fails fast.
    AudioFileOpener opener;
    // Stays null unless this is a file render; the branch below tests it to choose the file path.
    std::unique_ptr<juce::AudioFormatReader> input;
    if (options.rendersFile())
        input = opener.open (options.input);

    // Built even when only listing or saving state, so listings and --state-out reflect the state,
    // preset and --set values already applied.
    const ProcessorSetup setup (options);
    juce::StringArray warnings;
    const auto processor = setup.create (&warnings);
    for (const auto& warning : warnings)
        warn (warning);

    if (options.listPresets)
        std::cout << processor->getPresetManager()->listPresetKeys().joinIntoString ("\n") << std::endl;
    if (options.listParameters)
        std::cout << formatParameterList (processor->getValueTreeState()) << std::flush;

    // A batch failure is kept as text instead of thrown at once, so --state-out is still written
    // after a partly failed batch.
    juce::String batchFailure;
    if (input != nullptr)
    {
        // The length in seconds decides whether a progress bar shows, e.g. 441000 samples at 44100
        // Hz give 10 s.
        render (*input, (double) input->lengthInSamples / input->sampleRate, options.input.getFileName(),
                renderThrough (*processor, *input));
    }
    else if (options.rendersDemo())
    {
        renderDemo (setup, *processor);
    }
    else if (options.rendersBatch())
    {
        // The batch builds its own processors from setup; the processor above serves only listings
        // and --state-out here.
        batchFailure = renderBatch (setup);
    }

    if (options.stateOut != juce::File())
        writeState (*processor);

    if (batchFailure.isNotEmpty())
        fail (batchFailure);
}

void RenderCommand::renderDemo (const ProcessorSetup& setup, BrisaAudioProcessor& processor) const
{
    // Settings given on the command line are rendered alone; without any, the tour shows a few
    // contrasting factory presets one after another.
    if (setup.changesSettings())
    {
        const auto signal = DemoSignal::createReader();
        render (*signal, DemoSignal::lengthSeconds, "built-in demo", renderThrough (processor, *signal));
        return;
    }

    const DemoTour tour (setup, options.blockSize);
    const auto signal = DemoTour::createSignalReader();
    // The tour plays the signal once per preset, so its length is the signal's length times the
    // preset count, e.g. 3 presets of a 20 s signal give 60 s.
    const auto numPresets = DemoTour::presetKeys().size();
    render (*signal, (double) numPresets * (double) signal->lengthInSamples / signal->sampleRate,
            "built-in demo through " + juce::String (numPresets) + " factory presets",
            [&tour] (AudioOutputFile& output, const OfflineRenderer::ProgressCallback& progress) { return tour.render (output, progress); });
}

// The callable holds the processor and input by reference, so both must outlive it; run and
// renderDemo use it before they return.
RenderCommand::RenderInto RenderCommand::renderThrough (BrisaAudioProcessor& processor, juce::AudioFormatReader& input) const
{
    return [this, &processor, &input] (AudioOutputFile& output, const OfflineRenderer::ProgressCallback& progress)
    { return OfflineRenderer (processor, options.blockSize).render (input, output, progress); };
}

// Opens the output with the source's rate and channel count, runs the callable, then commits. An
// exception from the render or the progress callback leaves commit() unrun.
void RenderCommand::render (const juce::AudioFormatReader& source, double seconds, const juce::String& inputName, const RenderInto& renderInto) const
{
    const auto target = audioOutput();
    AudioOutputFile output (target, { source.sampleRate, (int) source.numChannels,
                                      AudioOutputFile::chooseBitDepth (target, options.bitDepth, source) });

    RenderResult result;
    {
        // Shown only when not quiet and the render is longer than minimumSeconds. The inner scope
        // ends the bar before the plot and summary.
        ProgressBar progress (! options.quiet && seconds > ProgressBar::minimumSeconds);
        result = renderInto (output, [&progress] (juce::int64 done, juce::int64 total)
                             {
                                 // Checked at each progress report, so an interrupt stops the
                                 // render by throwing out of the renderer before commit.
                                 if (Interruption::wasRequested())
                                     fail ("interrupted; no output written");
                                 // A total of 0 counts as complete instead of dividing by zero.
                                 progress.update (total > 0 ? (double) done / (double) total : 1.0);
                             });
    }

    // Drawn before the audio is committed; an empty block means no --plot was given and nothing is
    // written.
    const auto plot = options.plot != juce::File()
                          ? LevelPlot::drawPng (result.trace, inputName + "  ->  " + target.getFileName())
                          : juce::MemoryBlock();

    output.commit();
    if (! plot.isEmpty())
        writeFileSafely (options.plot, plot, "plot");

    if (! options.quiet)
        std::cout << formatRenderSummary (result) << std::flush;
}

juce::String RenderCommand::renderBatch (const ProcessorSetup& setup) const
{
    batchPlanner().createOutputFolder();

    // Clamped to 1 through the batch size, e.g. 8 cores and 3 files give 3 jobs, and --jobs 4 with
    // 10 files gives 4.
    const int jobs = juce::jlimit (1, (int) batch.size(), options.jobs.value_or (juce::SystemStats::getNumCpus()));
    BatchReport report (batch.size(), ! options.quiet);
    const auto started = juce::Time::getMillisecondCounterHiRes();
    const auto outcomes = BatchRenderer (setup, { jobs, options.blockSize, options.bitDepth }, report).run (batch);
    report.batchFinished (outcomes, (juce::Time::getMillisecondCounterHiRes() - started) / 1000.0, jobs);

    const auto failed = std::count_if (outcomes.begin(), outcomes.end(), [] (const BatchOutcome& outcome) { return ! outcome.succeeded(); });
    // Interruption is reported ahead of the failure count.
    if (Interruption::wasRequested())
        return "interrupted; unfinished files left no output";
    if (failed > 0)
        return juce::String ((int) failed) + " of " + juce::String ((int) outcomes.size()) + " files failed";
    // An empty string means every file succeeded; run throws any other text.
    return {};
}

// Written after the render, from the single processor only, so it holds the state with the preset
// and --set values applied.
void RenderCommand::writeState (BrisaAudioProcessor& processor) const
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    writeFileSafely (options.stateOut, state, "state file");
}
