#include "ExternalLinks.h"

#include <juce_events/juce_events.h>

namespace
{
juce::File runningBinary()
{
    // For a plug-in this is its own library, not the host's program. JUCE names a program by the
    // path it was started with, which is a bare name when a shell found it through PATH; for the
    // Standalone the system's own record of the running program is asked instead.
    return juce::File::getSpecialLocation (juce::JUCEApplicationBase::isStandaloneApp() ? juce::File::hostApplicationPath
                                                                                      : juce::File::currentExecutableFile);
}
} // namespace

juce::URL ExternalLinks::websiteUrl()
{
    return juce::URL (BRISA_WEBSITE_URL);
}

juce::File ExternalLinks::findManual (const juce::File& binaryFile)
{
    const auto folder = binaryFile.getParentDirectory();

    // The Standalone program and an LV2 bundle keep it beside the binary; a VST3 bundle keeps
    // it in Contents/Resources, next to the architecture folder that holds the binary.
    for (const auto& candidate : { folder.getChildFile (manualPagePath),
                                   folder.getSiblingFile ("Resources").getChildFile (manualPagePath) })
        if (candidate.existsAsFile())
            return candidate;

    return {};
}

void ExternalLinks::openManual() const
{
    const auto manual = findManual (runningBinary());

    if (launch != nullptr)
        launch (manual != juce::File() ? juce::URL (manual) : websiteUrl());
}

void ExternalLinks::openWebsite() const
{
    if (launch != nullptr)
        launch (websiteUrl());
}
