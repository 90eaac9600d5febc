#pragma once

#include <juce_core/juce_core.h>

// Writing a file so that a failure at any point leaves the old file as it was: the bytes go to a
// hidden temporary file beside the target, which replaces the target only once it is complete.

/** The step at which a write stopped. */
enum class FileWriteStage
{
    done,
    folderNotCreated,
    noWriteAccess,
    temporaryNotOpened,
    writeFailed,
    replaceFailed,
    targetMissing
};

/** Whether this process may write the file (an existing file) or create files in it (a folder).
    Unlike File::hasWriteAccess this asks the system even for root, so read-only mounts and
    immutable files are reported as such. */
bool hasWriteAccess (const juce::File& fileOrFolder);

/** Creates the folder (with its parents) unless it exists; false when it still is no folder. */
bool ensureFolderExists (const juce::File& folder);

/** True when the file exists and holds exactly these bytes. */
bool fileHoldsBytes (const juce::File& file, const void* data, size_t size);

/** Writes the bytes to the target through a temporary file in the target's folder (flushed to the
    disk before it replaces the target), then checks the target's size. */
FileWriteStage writeThroughTemporaryFile (const juce::File& target, const void* data, size_t size,
                                          size_t bufferSize);

/** Replaces the file with the bytes through a temporary file; false for no bytes or any failure. */
bool writeFileAtomically (const juce::File& file, const void* data, size_t size);
