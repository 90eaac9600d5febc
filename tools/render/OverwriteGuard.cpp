#include "OverwriteGuard.h"

#include "ToolError.h"

#if JUCE_WINDOWS
 #include <iterator>
 #include <windows.h>
#else
 #include <climits>
 #include <cstdlib>
 #include <sys/stat.h>
#endif

namespace
{
/** What names a file on disk whichever path leads to it: the device (volume) and the inode
    (file index). */
struct FileIdentity
{
    unsigned long long device = 0, inode = 0;
};

#if JUCE_WINDOWS
/** A handle that follows links to the file or folder itself, opened for no access beyond its
    attributes, so files other programs have open can be looked at too. */
HANDLE openForLookUp (const juce::File& file)
{
    return ::CreateFileW (file.getFullPathName().toWideCharPointer(), 0,
                          FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                          FILE_FLAG_BACKUP_SEMANTICS, nullptr);
}

bool identify (const juce::File& file, FileIdentity& identity)
{
    const auto handle = openForLookUp (file);
    if (handle == INVALID_HANDLE_VALUE)
        return false;

    BY_HANDLE_FILE_INFORMATION information {};
    const bool known = ::GetFileInformationByHandle (handle, &information) != 0;
    ::CloseHandle (handle);

    identity.device = information.dwVolumeSerialNumber;
    identity.inode = (unsigned long long) information.nFileIndexHigh << 32 | information.nFileIndexLow;
    return known;
}

juce::String realPathOf (const juce::File& folder)
{
    const auto handle = openForLookUp (folder);
    if (handle == INVALID_HANDLE_VALUE)
        return {};

    wchar_t resolved[32768];
    const auto length = ::GetFinalPathNameByHandleW (handle, resolved, (DWORD) std::size (resolved), FILE_NAME_NORMALIZED);
    ::CloseHandle (handle);

    if (length == 0 || length >= std::size (resolved))
        return {};

    // The final path comes as "\\?\C:\..." (or "\\?\UNC\server\..." for a share).
    auto path = juce::String (resolved, (size_t) length);
    if (path.startsWith ("\\\\?\\UNC\\"))
        return "\\\\" + path.substring (8);
    return path.startsWith ("\\\\?\\") ? path.substring (4) : path;
}
#else
bool identify (const juce::File& file, FileIdentity& identity)
{
    // stat() follows symbolic links; the device and inode then name the file itself, whichever
    // hard link leads to it.
    struct stat status {};
    if (::stat (file.getFullPathName().toRawUTF8(), &status) != 0)
        return false;

    identity.device = (unsigned long long) status.st_dev;
    identity.inode = (unsigned long long) status.st_ino;
    return true;
}

/** The path with every link resolved, or an empty string when it does not exist. */
juce::String realPathOf (const juce::File& file)
{
    char resolved[PATH_MAX];
    return ::realpath (file.getFullPathName().toRawUTF8(), resolved) != nullptr ? juce::String::fromUTF8 (resolved) : juce::String();
}
#endif
} // namespace

OverwriteGuard::Entry OverwriteGuard::lookUp (const juce::File& file, const juce::String& what)
{
    Entry entry;
    entry.file = file;
    entry.what = what;

    FileIdentity identity;
    if (identify (file, identity))
    {
        entry.exists = true;
        entry.device = identity.device;
        entry.inode = identity.inode;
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

   #if JUCE_WINDOWS
    // Windows' file systems ignore the letter case of names.
    return resolvedPath.equalsIgnoreCase (other.resolvedPath);
   #else
    return resolvedPath == other.resolvedPath;
   #endif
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
