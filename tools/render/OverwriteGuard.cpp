#include "OverwriteGuard.h"

#include "ToolError.h"

#include <climits>
#include <cstdlib>
#include <sys/stat.h>

namespace
{
/** The path with every link resolved, or an empty string when it does not exist. */
juce::String realPathOf (const juce::File& file)
{
    char resolved[PATH_MAX];
    return ::realpath (file.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::String::fromUTF8 (resolved) : juce::String();
}
} // namespace

OverwriteGuard::Entry OverwriteGuard::lookUp (const juce::File& file, const juce::String& what)
{
    Entry entry;
    entry.file = file;
    entry.what = what;

    // stat() follows symbolic links; the device and inode then name the file itself, whichever
    // hard link leads to it.
    struct stat status {};
    if (::stat (file.getFullPathName().toRawUTF8(), &status) == 0)
    {
        entry.exists = true;
        entry.device = (unsigned long long) status.st_dev;
        entry.inode = (unsigned long long) status.st_ino;
    }

    // A file yet to be created is known by its folder's real path and its name.
    const auto folder = realPathOf (file.getParentDirectory());
    entry.resolvedPath = folder.isNotEmpty() ? juce::File (folder).getChildFile (file.getFileName()).getFullPathName()
                                             : file.getFullPathName();
    return entry;
}

bool OverwriteGuard::Entry::isSameFileAs (const Entry& other) const
{
    if (exists && other.exists)
        return device == other.device && inode == other.inode;
    return resolvedPath == other.resolvedPath;
}

void OverwriteGuard::reads (const juce::File& file, const juce::String& what)
{
    read.push_back (lookUp (file, what));
}

void OverwriteGuard::writes (const juce::File& file, const juce::String& what)
{
    written.push_back (lookUp (file, what));
}

void OverwriteGuard::check() const
{
    const auto refuse = [] (const Entry& output, const Entry& other, const char* consequence)
    {
        throw ToolError ((output.what + " " + output.file.getFullPathName() + " is the same file as " + other.what + " "
                          + other.file.getFullPathName() + "; " + consequence)
                             .toStdString());
    };

    for (size_t i = 0; i < written.size(); ++i)
    {
        for (const auto& source : read)
            if (written[i].isSameFileAs (source))
                refuse (written[i], source, "the source is never overwritten, nothing was read or written");

        for (size_t j = 0; j < i; ++j)
            if (written[i].isSameFileAs (written[j]))
                refuse (written[i], written[j], "nothing was read or written");
    }
}
