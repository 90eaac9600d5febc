#include "ProcessorSetup.h"

#include "ParameterTextSetter.h"
#include "ToolError.h"

#include "parameters/SafeXml.h"
#include "presets/PresetDocument.h"
#include "presets/PresetPaths.h"

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}

juce::MemoryBlock readState (const juce::File& file)
{
    juce::MemoryBlock state;
    if (file == juce::File())
        return state;

    if (! file.loadFileAsData (state))
        fail ("cannot read state file " + file.getFullPathName());

    // The processor ignores what it cannot read, as a host session load must; here it is an error.
    if (state.isEmpty() || SafeXml::fromBinary (state) == nullptr)
        fail ("not a Brisa session state: " + file.getFullPathName());
    return state;
}
} // namespace

ProcessorSetup::ProcessorSetup (const RenderOptions& options)
    : seed (options.seed),
      state (readState (options.stateIn)),
      presetKey (options.presetKey),
      presetFile (options.presetFile),
      assignments (options.assignments)
{
}

ProcessorSetup ProcessorSetup::withOnlyPreset (const juce::String& key) const
{
    auto setup = *this;
    setup.state.reset();
    setup.presetKey = key;
    setup.presetFile = juce::File();
    setup.assignments.clear();
    return setup;
}

bool ProcessorSetup::changesSettings() const
{
    return ! state.isEmpty() || presetKey.isNotEmpty() || presetFile != juce::File() || ! assignments.isEmpty();
}

std::unique_ptr<BrisaAudioProcessor> ProcessorSetup::create (juce::StringArray* warnings) const
{
    auto processor = std::make_unique<BrisaAudioProcessor>();
    if (seed.has_value())
        processor->setFixedDriftSeed (*seed);

    if (! state.isEmpty())
        processor->setStateInformation (state.getData(), (int) state.getSize());

    applyPreset (*processor);
    applyAssignments (*processor, warnings);
    return processor;
}

void ProcessorSetup::applyPreset (BrisaAudioProcessor& processor) const
{
    auto& presets = *processor.getPresetManager();
    auto& slots = processor.getSlots();

    if (presetFile != juce::File())
    {
        if (readPresetDocument (presetFile) == nullptr)
            fail ("not a preset file: " + presetFile.getFullPathName());
        presets.loadPresetFile (presetFile);
        return;
    }

    // Without a preset the processor keeps what it started with, "Factory/Default", as a new
    // plug-in instance does (or what the state restored); the demo relies on that.
    if (presetKey.isEmpty())
        return;

    const auto file = presets.resolvePresetFile (presetKey);
    if (file == juce::File() || ! file.existsAsFile())
        fail ("unknown preset key \"" + presetKey + "\" (see --list-presets)");

    // As choosing it in the editor: the active slot remembers the key and is not modified.
    presets.loadPresetFile (file);
    const int slot = slots.getActiveSlot();
    slots.setPresetKey (slot, PresetPaths::normalisePresetKey (presetKey));
    slots.captureBaselineFromLive (slot);
    slots.setModified (slot, false);
}

void ProcessorSetup::applyAssignments (BrisaAudioProcessor& processor, juce::StringArray* warnings) const
{
    const ParameterTextSetter setter (processor.getValueTreeState());

    // Every value is read before the first is set, so a typo changes nothing.
    std::vector<ParameterAssignment> read;
    for (const auto& text : assignments)
        read.push_back (setter.read (text));

    for (const auto& assignment : read)
    {
        if (warnings != nullptr && assignment.warning.isNotEmpty())
            warnings->add (assignment.warning);
        ParameterTextSetter::apply (assignment);
    }
}
