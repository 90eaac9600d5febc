/*
 * Checks, creates and writes files for the preset code. writeThroughTemporaryFile does the work in
 * stages: it makes sure the folder exists and can be written, writes into a TemporaryFile beside
 * the target, and checks that file's size. Only then does it let TemporaryFile replace the target,
 * and each stage that fails returns its own FileWriteStage. writeFileAtomically wraps it with a
 * fixed buffer and refuses empty data.
 */
#include "presets/SafeFileWriter.h"

#include <cstring>

#if ! JUCE_WINDOWS
 #include <unistd.h>
#endif

bool hasWriteAccess (const juce::File& fileOrFolder)
{
    if (fileOrFolder == juce::File())
        return false;

   #if JUCE_WINDOWS
    return fileOrFolder.hasWriteAccess();
   #else
    // access with W_OK asks the system for the process's real rights, so a read-only mount reports
    // false even for root.
    return ::access (fileOrFolder.getFullPathName().toRawUTF8(), W_OK) == 0;
   #endif
}

bool ensureFolderExists (const juce::File& folder)
{
    if (folder == juce::File())
        return false;

    // The second isDirectory makes success mean that a folder is really there.
    return folder.isDirectory() || (folder.createDirectory().wasOk() && folder.isDirectory());
}

bool fileHoldsBytes (const juce::File& file, const void* data, size_t size)
{
    // The size is checked first, so a file of another size is rejected without being read. memcmp
    // is skipped for zero bytes.
    if (! file.existsAsFile() || file.getSize() != (juce::int64) size)
        return false;

    juce::MemoryBlock contents;
    return file.loadFileAsData (contents)
        && contents.getSize() == size
        && (size == 0 || std::memcmp (contents.getData(), data, size) == 0);
}

FileWriteStage writeThroughTemporaryFile (const juce::File& target, const void* data, size_t size,
                                          size_t bufferSize)
{
    const auto folder = target.getParentDirectory();

    if (! ensureFolderExists (folder))
        return FileWriteStage::folderNotCreated;

    if (! hasWriteAccess (target.existsAsFile() ? target : folder))
        return FileWriteStage::noWriteAccess;

    // Hidden and not ending in ".orlo", so a temporary file left by a crash never shows up as a preset.
    const juce::TemporaryFile temporary (target, folder.getNonexistentChildFile ("." + target.getFileName(), ".tmp", false));

    {
        // The stream has its own block so it is closed before the size is read and before the
        // temporary file replaces the target.
        juce::FileOutputStream out (temporary.getFile(), bufferSize);

        if (! out.openedOk())
            return FileWriteStage::temporaryNotOpened;

        const bool written = out.write (data, size);
        out.flush();

        if (! written || out.getStatus().failed())
            return FileWriteStage::writeFailed;
    }

    // The stream does not report a short write (a full disk, a file size limit), so the size of
    // the closed temporary file is the real test.
    if (temporary.getFile().getSize() != (juce::int64) size)
        return FileWriteStage::writeFailed;

    // On any early return, the TemporaryFile destructor deletes the temporary file and the target
    // is left as it was.
    if (! temporary.overwriteTargetFileWithTemporary())
        return FileWriteStage::replaceFailed;

    if (! target.existsAsFile() || target.getSize() != (juce::int64) size)
        return FileWriteStage::targetMissing;

    return FileWriteStage::done;
}

bool writeFileAtomically (const juce::File& file, const void* data, size_t size)
{
    constexpr size_t bufferSize = 32768;

    // Zero bytes are refused here, although writeThroughTemporaryFile would accept them.
    if (data == nullptr || size == 0)
        return false;

    return writeThroughTemporaryFile (file, data, size, bufferSize) == FileWriteStage::done;
}
