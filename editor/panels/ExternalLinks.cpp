#include "ExternalLinks.h"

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
    // For a plug-in this is its own library, not the host's program.
    const auto manual = findManual (juce::File::getSpecialLocation (juce::File::currentExecutableFile));

    if (launch != nullptr)
        launch (manual != juce::File() ? juce::URL (manual) : websiteUrl());
}

void ExternalLinks::openWebsite() const
{
    if (launch != nullptr)
        launch (websiteUrl());
}
