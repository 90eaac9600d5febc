#pragma once

#include <juce_core/juce_core.h>

namespace testing_helpers
{
/** A fresh folder under the system's temporary folder. CTest runs tests as parallel
    processes, so the name is made unique (a UUID) instead of taking the first free name,
    which two processes could pick at the same moment. */
inline juce::File makeUniqueTempFolder (const juce::String& prefix)
{
    auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                      .getChildFile (prefix + "-" + juce::Uuid().toDashedString());
    folder.createDirectory();
    return folder;
}
} // namespace testing_helpers
