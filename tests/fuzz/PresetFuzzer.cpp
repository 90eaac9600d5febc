// Feeds arbitrary bytes to the preset loader as the content of a preset file, as a damaged or
// hostile download would, then checks that the parameters are still usable: the live tree keeps
// its type, every value is finite and inside its range, and the state saves and loads back
// unchanged.
#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetDocument.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <map>

namespace
{
juce::ScopedJuceInitialiser_GUI* juceInitialiser = nullptr;
BrisaAudioProcessor* processor = nullptr;
juce::File* scratchFolder = nullptr;

std::map<juce::String, float> liveValues()
{
    std::map<juce::String, float> values;
    auto& tree = processor->getValueTreeState();

    for (auto* parameter : processor->getParameters())
    {
        const auto* ranged = dynamic_cast<juce::RangedAudioParameter*> (parameter);
        const auto value = tree.getRawParameterValue (ranged->getParameterID())->load();
        const auto& range = ranged->getNormalisableRange();

        if (! std::isfinite (value) || value < range.start || value > range.end)
            std::abort();

        values[ranged->getParameterID()] = value;
    }

    return values;
}
} // namespace

// JUCE and the instance live until the process ends: tearing them down from static
// destructors would race JUCE's own shutdown. They stay reachable, so no leak is reported.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juceInitialiser = new juce::ScopedJuceInitialiser_GUI();
    processor = new BrisaAudioProcessor();
    scratchFolder = new juce::File (juce::File::getSpecialLocation (juce::File::tempDirectory)
                                        .getNonexistentChildFile ("brisa-preset-fuzz", {}, false));
    scratchFolder->createDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    auto& library = *processor->getPresetManager();
    const auto input = scratchFolder->getChildFile ("input.orlo");
    if (! input.replaceWithData (data, size))
        return 0;

    library.loadPresetFile (input);

    const auto& state = processor->getValueTreeState().state;
    if (state.getType().toString() != "PARAMETERS_V2" || state.hasProperty ("isStateA"))
        std::abort();

    const auto loaded = liveValues();

    const auto document = library.createPresetXml();
    if (document == nullptr)
        std::abort();

    const auto resaved = scratchFolder->getChildFile ("resaved.orlo");
    const auto bytes = presetFileBytes (*document);
    if (! resaved.replaceWithData (bytes.getData(), bytes.getSize()))
        return 0;

    library.loadPresetFile (resaved);
    if (liveValues() != loaded)
        std::abort();

    return 0;
}
