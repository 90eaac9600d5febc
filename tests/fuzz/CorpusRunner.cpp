// Replays a fuzz target's seed corpus as an ordinary test: every file in the folders (or the
// files) given on the command line is fed to the target once. Built when the real libFuzzer
// driver is not, so the corpus guards against regressions in every normal build. The targets
// build processors, which install presets below HOME, so the run gets a private one.
#include <juce_core/juce_core.h>

#include "support/PrivateTestRoot.h"

#include <cstdint>
#include <cstdio>

extern "C" int LLVMFuzzerTestOneInput (const uint8_t* data, size_t size);
extern "C" int LLVMFuzzerInitialize (int* argc, char*** argv);

int main (int argc, char** argv)
{
    const testing_helpers::PrivateTestRoot privateRoot;
    LLVMFuzzerInitialize (&argc, &argv);

    juce::Array<juce::File> inputs;
    for (int i = 1; i < argc; ++i)
    {
        const juce::File path (juce::File::getCurrentWorkingDirectory().getChildFile (argv[i]));
        if (path.isDirectory())
            inputs.addArray (path.findChildFiles (juce::File::findFiles, true));
        else
            inputs.add (path);
    }

    if (inputs.isEmpty())
    {
        std::fprintf (stderr, "no corpus files given\n");
        return 1;
    }

    for (const auto& file : inputs)
    {
        juce::MemoryBlock bytes;
        if (! file.loadFileAsData (bytes))
        {
            std::fprintf (stderr, "cannot read %s\n", file.getFullPathName().toRawUTF8());
            return 1;
        }
        LLVMFuzzerTestOneInput (static_cast<const uint8_t*> (bytes.getData()), bytes.getSize());
    }

    std::printf ("%d corpus inputs replayed\n", inputs.size());
    return 0;
}
