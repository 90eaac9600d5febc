// Feeds arbitrary bytes to the session restore, as a host handing back a damaged or hostile
// session would, then checks that the instance still saves a block it can read back.
#include "plugin/BrisaAudioProcessor.h"

#include <cstdint>
#include <cstdlib>

namespace
{
juce::ScopedJuceInitialiser_GUI* juceRuntime = nullptr;
BrisaAudioProcessor* processor = nullptr;
}

// JUCE and the instance live until the process ends: tearing them down from static
// destructors would race JUCE's own shutdown. They stay reachable, so no leak is reported.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    juceRuntime = new juce::ScopedJuceInitialiser_GUI();
    processor = new BrisaAudioProcessor();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size)
{
    processor->setStateInformation (data, (int) size);

    juce::MemoryBlock saved;
    processor->getStateInformation (saved);

    const auto xml = juce::AudioProcessor::getXmlFromBinary (saved.getData(), (int) saved.getSize());
    if (xml == nullptr || ! xml->hasTagName ("BrisaState"))
        std::abort();

    // Saving and restoring settles at once: a session whose slots were both unreadable is
    // saved with only the active slot, and restoring that fills the other slot with a copy of
    // it (the same values to the user). From then on a save restores without change.
    juce::MemoryBlock settled;
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    processor->getStateInformation (settled);

    processor->setStateInformation (settled.getData(), (int) settled.getSize());
    juce::MemoryBlock again;
    processor->getStateInformation (again);
    if (again != settled)
        std::abort();

    return 0;
}
