#pragma once

#include <gtest/gtest.h>
#include <juce_core/juce_core.h>

// The exchange between the Linux and the Windows build: each side writes what it made into
// BRISA_EXCHANGE_OUT, and checks what the other platform wrote, found in BRISA_EXCHANGE_IN.
// CTest of the Windows build runs both sides in turn (tests/exchange/CMakeLists.txt).

namespace exchange
{
/** The folder named by the variable; fails the calling test (and returns no folder) when the
    variable is not set, which means the program was started outside the exchange. */
inline juce::File folderFrom (const char* variable)
{
    const auto path = juce::SystemStats::getEnvironmentVariable (variable, {});
    if (path.isEmpty())
    {
        ADD_FAILURE() << variable << " is not set: these tests run from CTest of the Windows build";
        return {};
    }

    const juce::File folder (path);
    folder.createDirectory();
    return folder;
}

inline juce::File outputFolder() { return folderFrom ("BRISA_EXCHANGE_OUT"); }
inline juce::File otherSidesFolder() { return folderFrom ("BRISA_EXCHANGE_IN"); }

/** The name of the platform this program was built for, as it appears in reports. */
inline const char* thisPlatform()
{
   #if JUCE_WINDOWS
    return "Windows";
   #else
    return "Linux";
   #endif
}
} // namespace exchange
