/*
 * Helpers that let the preset tests work against a real filesystem and read or set parameters.
 * ScratchFolder owns a unique temp folder for its lifetime. WriteBarrier tries, one after another,
 * the means this process has to make a path unwritable, proves each one with a real write attempt,
 * and undoes what it did in remove(), which the destructor also calls. FileSizeLimit swaps the
 * process's file-size soft limit and its SIGXFSZ handler for its lifetime. The free functions
 * write files along with their folders, fingerprint a folder tree, and move parameter values
 * between natural and normalised units.
 */
#include "PresetTestSupport.h"

#include "support/TempFolder.h"

#include <csignal>
#include <limits>
#include <cstdlib>

#if ! JUCE_WINDOWS
 #include <sys/resource.h>
 #include <sys/stat.h>
 #include <unistd.h>
#endif

ScratchFolder::ScratchFolder()
    : folder (testing_helpers::makeUniqueTempFolder ("brisa-preset-test"))
{
}

ScratchFolder::~ScratchFolder()
{
    // Removes the folder and everything written inside it, so no test leaves files behind.
    folder.deleteRecursively();
}

//==============================================================================
namespace
{
// True only if the command starts, finishes within 10 seconds and exits with status 0; a command
// that is missing or refused yields false, and the caller moves on to its next means.
bool run (const juce::StringArray& command)
{
    juce::ChildProcess process;
    return process.start (command, 0) && process.waitForProcessToFinish (10000) && process.getExitCode() == 0;
}
} // namespace

WriteBarrier::WriteBarrier (const juce::File& t) : target (t)
{
   #if ! JUCE_WINDOWS
    // Permission bits do not stop root, so root tries the immutable attribute and then the
    // read-only mount, and kind stays none if both fail; other users try the permission bits only.
    if (::geteuid() == 0)
    {
        if (tryImmutable() || tryReadOnlyMount())
            return;
    }
    else if (tryPermissionBits())
    {
        return;
    }
   #endif
}

WriteBarrier::~WriteBarrier()
{
    remove();
}

juce::String WriteBarrier::describe() const
{
    switch (kind)
    {
        case Kind::immutable:      return "immutable attribute";
        case Kind::readOnlyMount:  return "read-only bind mount";
        case Kind::permissionBits: return "write permission bits removed";
        case Kind::none:           break;
    }
   #if JUCE_WINDOWS
    return "no barrier: Windows has neither the immutable attribute nor read-only mounts, and under Wine, run "
           "as root, the read-only attribute (permission bits) stops nothing";
   #else
    return ::geteuid() == 0 ? "no barrier: neither the immutable attribute nor a read-only mount is allowed here, "
                              "and permission bits do not stop root"
                            : "no barrier: removing the write permission bits does not stop writes here";
   #endif
}

bool WriteBarrier::tryImmutable()
{
    // kind is set before the attempt so that remove() knows what to undo if the command half
    // succeeds or the probe shows that writes still get through.
    kind = Kind::immutable;
    if (run ({ "chattr", "+i", target.getFullPathName() }) && stopsWrites())
        return true;
    remove();
    return false;
}

bool WriteBarrier::tryReadOnlyMount()
{
    // The target is mounted onto itself, then that mount is made read-only.
    kind = Kind::readOnlyMount;
    const auto path = target.getFullPathName();
    // mounted records whether the bind mount exists, so remove() unmounts it even when the
    // read-only remount or the probe fails afterwards.
    mounted = run ({ "mount", "--bind", path, path });
    if (mounted && run ({ "mount", "-o", "remount,bind,ro", path }) && stopsWrites())
        return true;
    remove();
    return false;
}

bool WriteBarrier::tryPermissionBits()
{
   #if JUCE_WINDOWS
    return false;
   #else
    struct stat info {};
    if (::stat (target.getFullPathName().toRawUTF8(), &info) != 0)
        return false;

    kind = Kind::permissionBits;
    // Keeps the permission and special bits so that remove() restores exactly those; clearing 0222
    // drops only the three write bits, so 0755 becomes 0555.
    originalMode = (unsigned int) (info.st_mode & 07777);
    if (::chmod (target.getFullPathName().toRawUTF8(), (mode_t) (originalMode & ~0222u)) == 0 && stopsWrites())
        return true;
    remove();
    return false;
   #endif
}

bool WriteBarrier::stopsWrites() const
{
    // Only a barrier that really stops this process counts.
    if (target.isDirectory())
    {
        // A folder counts as barred when no new child can be created in it; the probe is deleted
        // at once, so a write that gets through leaves nothing behind.
        const auto probe = target.getChildFile ("barrier-probe");
        const bool written = probe.create().wasOk();
        probe.deleteFile();
        return ! written;
    }

    // A file counts as barred when it cannot be opened for writing.
    juce::FileOutputStream stream (target);
    return ! stream.openedOk();
}

void WriteBarrier::remove()
{
    const auto path = target.getFullPathName();
    switch (kind)
    {
        case Kind::immutable:      run ({ "chattr", "-i", path }); break;
        case Kind::readOnlyMount:  if (mounted) run ({ "umount", path }); break;
        case Kind::permissionBits:
           #if ! JUCE_WINDOWS
            ::chmod (path.toRawUTF8(), (mode_t) originalMode);
           #endif
            break;
        case Kind::none:           break;
    }
    // Resetting kind makes isActive() false after a failed attempt, and makes a second call, such
    // as the destructor's, do nothing.
    kind = Kind::none;
    mounted = false;
}

//==============================================================================
FileSizeLimit::FileSizeLimit ([[maybe_unused]] long long maxBytes)
{
   #if ! JUCE_WINDOWS
    rlimit limit {};
    ::getrlimit (RLIMIT_FSIZE, &limit);
    // Saved so the destructor can put back the soft limit that was in force; the hard limit is
    // passed back unchanged.
    previousLimit = (long long) limit.rlim_cur;

    // Exceeding the limit raises SIGXFSZ, which would end the test run; the write fails instead.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    limit.rlim_cur = (rlim_t) maxBytes;
    // active is true only if the kernel accepted the new soft limit.
    active = ::setrlimit (RLIMIT_FSIZE, &limit) == 0;
   #endif
}

FileSizeLimit::~FileSizeLimit()
{
   #if ! JUCE_WINDOWS
    rlimit limit {};
    ::getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = (rlim_t) previousLimit;
    ::setrlimit (RLIMIT_FSIZE, &limit);
    // The handler the constructor replaced is restored after the limit, so the earlier behaviour
    // returns in full.
    std::signal (SIGXFSZ, previousHandler);
   #endif
}

//==============================================================================
void writeFile (const juce::File& file, const juce::String& text)
{
    // createDirectory also creates missing parents, so a path several folders deep can be written
    // directly.
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text, false, false, nullptr);
}

std::map<juce::String, juce::String> snapshotFolder (const juce::File& folder)
{
    std::map<juce::String, juce::String> snapshot;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto& file = entry.getFile();
        if (file.isDirectory())
        {
            // Folders carry only a marker, so adding or removing one changes the map while their
            // own timestamps do not.
            snapshot[file.getRelativePathFrom (folder)] = "folder";
            continue;
        }

        // A file's value is "size modificationMs contentHash", so a 12-byte file gives "12 <ms>
        // <hash>"; two snapshots are equal only if no file was added, removed, resized, touched or
        // rewritten.
        snapshot[file.getRelativePathFrom (folder)] = juce::String (file.getSize()) + " "
                                                     + juce::String (file.getLastModificationTime().toMilliseconds())
                                                     + " " + juce::String (file.loadFileAsString().hashCode64());
    }

    return snapshot;
}

float naturalValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    auto* raw = parameters.getRawParameterValue (id);
    // An unknown id yields NaN, which compares unequal to every value, so a check on a missing
    // parameter fails instead of silently reading 0.
    return raw != nullptr ? raw->load() : std::nanf ("");
}

void setNaturalValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    // The parameter's own range maps the natural value to 0..1, the form a host sends; an unknown
    // id is ignored.
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float normalisedRoundTripTolerance (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    const auto* parameter = parameters.getParameter (id);
    if (parameter == nullptr)
        return 0.0f;

    const auto& range = parameter->getNormalisableRange();
    // Four float epsilons of normalised precision, scaled back to the range's width: for a range
    // of 0 to 100 this is 100 × 4 × 1.19e-7 ≈ 4.8e-5. An unknown id gives 0, which demands exact
    // equality.
    return (range.end - range.start) * 4.0f * std::numeric_limits<float>::epsilon();
}
