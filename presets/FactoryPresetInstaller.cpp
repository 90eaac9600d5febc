/*
 * Puts the compiled-in preset bytes on disk below a presets root and keeps that folder matched to
 * the build. installInto copies every compiled-in preset file into a folder, only ever overwriting
 * "Default.orlo". syncShippedPresets runs writeShippedFiles, then deleteDroppedFiles, then
 * rewrites the marker file. The marker records which paths were shipped last, so a later build can
 * delete the ones it dropped. One process-wide atomic flag lets a single caller claim the install.
 */
#include "presets/FactoryPresetInstaller.h"

#include "presets/PresetPaths.h"
#include "presets/SafeFileWriter.h"

#include <atomic>

namespace
{
// Holds 0 until the first claim; compare_exchange moves it to 1 exactly once, so only one
// concurrent caller wins until resetProcessInstall stores 0 again.
std::atomic<int> processInstallClaimed { 0 };

// Buffer sizes handed to writeThroughTemporaryFile, by installInto and by writeShippedFiles
// respectively.
constexpr size_t installBufferSize = 8192;
constexpr size_t syncBufferSize = 32768;
// Sits in the presets root and holds one normalised relative path per line, sorted and
// newline-terminated.
constexpr const char* markerFileName = ".orloDSP-shipped-presets-v1.txt";
constexpr const char* defaultFileName = "Default.orlo";
} // namespace

// A default-constructed root leaves userFolder default-constructed too, rather than a child path
// of nothing.
FactoryPresetInstaller::FactoryPresetInstaller (const juce::File& root)
    : presetsRoot (root),
      userFolder (root == juce::File() ? juce::File() : root.getChildFile (PresetPaths::userFolderName))
{
}

bool FactoryPresetInstaller::claimProcessInstall() noexcept
{
    int expected = 0;
    return processInstallClaimed.compare_exchange_strong (expected, 1);
}

void FactoryPresetInstaller::resetProcessInstall() noexcept
{
    processInstallClaimed.store (0);
}

juce::File FactoryPresetInstaller::getMarkerFile() const
{
    return presetsRoot == juce::File() ? juce::File() : presetsRoot.getChildFile (markerFileName);
}

bool FactoryPresetInstaller::installInto (const juce::File& factoryFolder) const
{
    if (! ensureFolderExists (factoryFolder))
        return false;

    bool defaultInstalled = false;

    // Entries that lack the preset extension or whose bytes are missing are skipped without
    // affecting the result.
    for (const auto& entry : getCompiledResourceTable())
    {
        const juce::String fileName (entry.sourceFileName);
        const auto text = findCompiledResource (entry.resourceName);

        if (! fileName.endsWithIgnoreCase (PresetPaths::extension) || text.isMissing())
            continue;

        const auto target = factoryFolder.getChildFile (fileName);
        const bool isDefault = fileName.equalsIgnoreCase (defaultFileName);

        // The Default is always brought back to its text, but an identical file is left alone.
        const bool needsWrite = isDefault ? ! fileHoldsBytes (target, text.data, (size_t) text.size)
                                          : ! target.existsAsFile();
        // True when nothing needed writing or the write reached done. Only the Default's outcome
        // is kept, so a failure on any other file goes unreported.
        const bool written = ! needsWrite
                          || writeThroughTemporaryFile (target, text.data, (size_t) text.size, installBufferSize) == FileWriteStage::done;

        if (isDefault)
            defaultInstalled = written;
    }

    // False also when no table entry is named "Default.orlo".
    return defaultInstalled;
}

bool FactoryPresetInstaller::isShippablePath (const juce::String& normalisedPath) const
{
    // Rejects paths with no folder part ("Default.orlo"), paths with a trailing slash, paths under
    // the user key prefix, and paths that escape the root. "Factory/Kick Snappy.orlo" passes these
    // checks.
    if (! normalisedPath.containsChar ('/') || normalisedPath.endsWithChar ('/')
        || normalisedPath.startsWithIgnoreCase (PresetPaths::userKeyPrefix)
        || ! PresetPaths::isContainedRelativePath (normalisedPath))
        return false;

    // The text checks above cannot see every spelling of a path (links, "User." on Windows), so
    // the location itself is checked as well.
    const auto target = presetsRoot.getChildFile (normalisedPath);
    return PresetPaths::isInsideFolder (target, presetsRoot) && ! PresetPaths::isInsideFolder (target, userFolder);
}

bool FactoryPresetInstaller::writeShippedFiles (const FactoryPresetList& list, juce::StringArray& shipped) const
{
    bool complete = true;

    for (const auto& entry : list)
    {
        const auto path = PresetPaths::normaliseRelativePath (entry.relativePath);

        // An unusable entry makes the sync incomplete, but the later entries are still written.
        if (! isShippablePath (path))
        {
            complete = false;
            continue;
        }

        shipped.addIfNotAlreadyThere (path);

        const auto text = findFactoryResource (entry.fileName);
        if (text.isMissing())
        {
            complete = false;
            continue;
        }

        const auto target = presetsRoot.getChildFile (path);
        const auto size = (size_t) text.size;

        // When the bytes already match, no write happens, so an unchanged install leaves every
        // file untouched.
        if (fileHoldsBytes (target, text.data, size))
            continue;

        // The file is read back after the write, so a write that reports done but leaves other
        // bytes still counts as incomplete.
        if (writeThroughTemporaryFile (target, text.data, size, syncBufferSize) != FileWriteStage::done
            || ! fileHoldsBytes (target, text.data, size))
            complete = false;
    }

    return complete;
}

bool FactoryPresetInstaller::deleteDroppedFiles (const juce::StringArray& previouslyShipped,
                                                  const juce::StringArray& shipped) const
{
    bool allDeleted = true;

    for (const auto& line : previouslyShipped)
    {
        const auto path = PresetPaths::normaliseRelativePath (line);

        // Lines still shipped, or lines failing the shippable checks, are never deleted, so no
        // marker line can reach a file under User.
        if (! isShippablePath (path) || shipped.contains (path))
            continue;

        const auto dropped = presetsRoot.getChildFile (path);
        // A file that is already gone counts as deleted.
        if (dropped.existsAsFile() && ! dropped.deleteFile())
            allDeleted = false;
    }

    return allDeleted;
}

bool FactoryPresetInstaller::syncShippedPresets (const FactoryPresetList& list) const
{
    // Nothing is read, written or deleted unless the root exists and is writable.
    if (! ensureFolderExists (presetsRoot) || ! hasWriteAccess (presetsRoot))
        return false;

    const auto marker = getMarkerFile();
    juce::StringArray previouslyShipped;
    // Without a marker, no file counts as dropped.
    if (marker.existsAsFile())
        previouslyShipped = juce::StringArray::fromLines (marker.loadFileAsString());

    juce::StringArray shipped;
    if (! writeShippedFiles (list, shipped))
        return false;

    // A failed deletion keeps the old marker, so the next start tries again.
    if (! deleteDroppedFiles (previouslyShipped, shipped))
        return false;

    // Sorting makes the same set always give the same bytes, so the comparison below can skip the
    // rewrite. An empty set gives empty text with no trailing newline.
    shipped.sortNatural();
    auto text = shipped.joinIntoString ("\n");
    if (! shipped.isEmpty())
        text << "\n";

    const auto size = text.getNumBytesAsUTF8();
    // The marker is rewritten only when its bytes differ.
    return fileHoldsBytes (marker, text.toRawUTF8(), size) || writeFileAtomically (marker, text.toRawUTF8(), size);
}
