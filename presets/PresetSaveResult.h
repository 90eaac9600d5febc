#pragma once

#include <juce_core/juce_core.h>

/** The outcome of a preset save: a code, a detail text for diagnosis (empty on success) and the
    title and message that the user is shown for it. */
struct PresetSaveResult
{
    enum Code
    {
        saved = 0,
        invalidTarget = 1,
        folderNotCreated = 2,
        noWriteAccess = 3,
        temporaryNotOpened = 4,
        writeFailed = 5,
        commitFailed = 6,
        notSerialisable = 7
    };

    int code = saved;
    juce::String detail;

    bool wasSaved() const noexcept { return code == saved; }

    /** Title of the message box for a failed save. */
    juce::String getUserTitle() const;

    /** Message of the message box for a failed save. */
    juce::String getUserMessage() const;
};
