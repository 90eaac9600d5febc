#include "RenderCommand.h"

#include "AudioFiles.h"
#include "DemoSignal.h"
#include "Interruption.h"
#include "LevelPlot.h"
#include "OfflineRenderer.h"
#include "ParameterListing.h"
#include "ParameterTextSetter.h"
#include "RenderReport.h"
#include "ToolError.h"

#include "plugin/SafeXml.h"
#include "presets/PresetDocument.h"
#include "presets/PresetPaths.h"

#include <iostream>

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}

void warn (const juce::String& message)
{
    std::cerr << "brisa-render: warning: " << message << std::endl;
}

void checkReadable (const juce::File& file, const juce::String& what)
{
    if (file != juce::File() && ! file.existsAsFile())
        fail (what + " not found: " + file.getFullPathName());
}
} // namespace

RenderCommand::RenderCommand (const RenderOptions& o) : options (o)
{
}

juce::File RenderCommand::audioOutput() const
{
    return options.rendersDemo() ? options.demoOutput : options.output;
}

void RenderCommand::checkFiles() const
{
    checkReadable (options.stateIn, "state file");
    checkReadable (options.presetFile, "preset file");

    if (options.rendersFile() || options.rendersDemo())
        AudioOutputFile::checkTarget (audioOutput());
    if (options.plot != juce::File())
        checkWritableTarget (options.plot, "plot");
    if (options.stateOut != juce::File())
        checkWritableTarget (options.stateOut, "state file");

    if (options.plot != juce::File() && ! options.rendersFile() && ! options.rendersDemo())
        fail ("--plot needs a render: give IN and OUT, or --demo");
}

void RenderCommand::run()
{
    checkFiles();

    // The input is opened before the processor exists, so a bad file fails fast.
    AudioFileOpener opener;
    std::unique_ptr<juce::AudioFormatReader> input;
    if (options.rendersFile())
        input = opener.open (options.input);
    else if (options.rendersDemo())
        input = DemoSignal::createReader();

    BrisaAudioProcessor processor;
    if (options.seed.has_value())
        processor.setFixedDriftSeed (*options.seed);

    restoreState (processor);
    applyPreset (processor);
    applyAssignments (processor);

    if (options.listPresets)
        std::cout << processor.getPresetManager()->listPresetKeys().joinIntoString ("\n") << std::endl;
    if (options.listParameters)
        std::cout << formatParameterList (processor.getValueTreeState()) << std::flush;

    if (input != nullptr)
        render (processor, *input, options.rendersDemo() ? juce::String ("built-in demo") : options.input.getFileName());

    if (options.stateOut != juce::File())
        writeState (processor);
}

void RenderCommand::restoreState (BrisaAudioProcessor& processor) const
{
    if (options.stateIn == juce::File())
        return;

    juce::MemoryBlock state;
    if (! options.stateIn.loadFileAsData (state))
        fail ("cannot read state file " + options.stateIn.getFullPathName());

    // The processor ignores what it cannot read, as a host session load must; here it is an error.
    if (state.isEmpty() || SafeXml::fromBinary (state) == nullptr)
        fail ("not a Brisa session state: " + options.stateIn.getFullPathName());

    processor.setStateInformation (state.getData(), (int) state.getSize());
}

void RenderCommand::applyPreset (BrisaAudioProcessor& processor) const
{
    auto& presets = *processor.getPresetManager();
    auto& slots = processor.getSlots();

    if (options.presetFile != juce::File())
    {
        if (readPresetDocument (options.presetFile) == nullptr)
            fail ("not a preset file: " + options.presetFile.getFullPathName());
        presets.loadPresetFile (options.presetFile);
        return;
    }

    // Without a preset the processor keeps what it started with, "Factory/Default", as a new
    // plug-in instance does (or what --state-in restored); the demo relies on that.
    const auto& key = options.presetKey;
    if (key.isEmpty())
        return;

    const auto file = presets.resolvePresetFile (key);
    if (file == juce::File() || ! file.existsAsFile())
        fail ("unknown preset key \"" + key + "\" (see --list-presets)");

    // As choosing it in the editor: the active slot remembers the key and is not modified.
    presets.loadPresetFile (file);
    const int slot = slots.getActiveSlot();
    slots.setPresetKey (slot, PresetPaths::normalisePresetKey (key));
    slots.captureBaselineFromLive (slot);
    slots.setModified (slot, false);
}

void RenderCommand::applyAssignments (BrisaAudioProcessor& processor) const
{
    const ParameterTextSetter setter (processor.getValueTreeState());

    // Every value is read before the first is set, so a typo changes nothing.
    std::vector<ParameterAssignment> assignments;
    for (const auto& text : options.assignments)
        assignments.push_back (setter.read (text));

    for (const auto& assignment : assignments)
    {
        if (assignment.warning.isNotEmpty())
            warn (assignment.warning);
        ParameterTextSetter::apply (assignment);
    }
}

void RenderCommand::render (BrisaAudioProcessor& processor, juce::AudioFormatReader& input, const juce::String& inputName) const
{
    const auto target = audioOutput();
    AudioOutputFile output (target, { input.sampleRate, (int) input.numChannels,
                                      AudioOutputFile::chooseBitDepth (target, options.bitDepth, input) });

    const double seconds = (double) input.lengthInSamples / input.sampleRate;
    RenderResult result;
    {
        ProgressBar progress (seconds, ! options.quiet);
        result = OfflineRenderer (processor, options.blockSize)
                     .render (input, output, [&progress] (juce::int64 done, juce::int64 total)
                              {
                                  if (Interruption::wasRequested())
                                      fail ("interrupted; no output written");
                                  progress.update (done, total);
                              });
    }

    const auto plot = options.plot != juce::File()
                          ? LevelPlot::drawPng (result.trace, inputName + "  ->  " + target.getFileName())
                          : juce::MemoryBlock();

    output.commit();
    if (! plot.isEmpty())
        writeFileSafely (options.plot, plot, "plot");

    if (! options.quiet)
        std::cout << formatRenderSummary (result) << std::flush;
}

void RenderCommand::writeState (BrisaAudioProcessor& processor) const
{
    juce::MemoryBlock state;
    processor.getStateInformation (state);
    writeFileSafely (options.stateOut, state, "state file");
}
