// Feeds arbitrary bytes to the session restore, as a host handing back a damaged or hostile
// session would, then checks that the instance still saves a block it can read back.
#include "plugin/BrisaAudioProcessor.h"

#include <cstdint>
#include <cstdlib>

namespace
{
BrisaAudioProcessor* processor = nullptr;
}

// JUCE and the instance live until the process ends: tearing them down from static
// destructors would race JUCE's own shutdown. They stay reachable, so no leak is reported.
extern "C" int LLVMFuzzerInitialize (int*, char***)
{
    new juce::ScopedJuceInitialiser_GUI();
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

    // What the instance saved must restore without change.
    processor->setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    processor->getStateInformation (again);
    if (again != saved)
        std::abort();

    return 0;
}
