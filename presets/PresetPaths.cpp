/*
 * Turns typed names, stored keys and shipped paths into text that can safely be joined below a
 * folder, and checks the result. Keys pass normalisePresetKey, then isContainedRelativePath, and
 * only then are joined by childByPath, which works on text alone. Typed names go through
 * sanitisePresetName instead. isInsideFolder is the one check that asks the file system: it
 * resolves links and ".." parts before comparing paths. linkedFileOf follows a chain of links for
 * a bounded number of steps.
 */
#include "presets/PresetPaths.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace PresetPaths
{
namespace
{
// Leading slashes go first so a key cannot become an absolute path. The loop is needed because one
// replace pass can leave a pair: "a///b" becomes "a//b" and then "a/b".
juce::String collapseSlashes (juce::String path)
{
    while (path.startsWithChar ('/'))
        path = path.substring (1);

    while (path.contains ("//"))
        path = path.replace ("//", "/");

    return path;
}

// Loops because dropping a dot can expose a space and dropping a space can expose a dot: "name. ."
// becomes "name". The final trim also removes other whitespace at both ends.
juce::String trimTrailingDotsAndSpaces (juce::String text)
{
    while (text.endsWithChar ('.') || text.endsWithChar (' '))
        text = text.dropLastCharacters (1);

    return text.trim();
}

bool isUnusableName (const juce::String& text)
{
    return text.isEmpty() || text == "." || text == "..";
}

// On Windows the path goes through wide characters so non-ASCII names survive. Elsewhere the UTF-8
// text of the path is used.
std::filesystem::path toNativePath (const juce::File& file)
{
   #if JUCE_WINDOWS
    return std::filesystem::path (file.getFullPathName().toWideCharPointer());
   #else
    return std::filesystem::path (file.getFullPathName().toStdString());
   #endif
}
} // namespace

juce::String normaliseRelativePath (const juce::String& path)
{
    // Example: " \User\\A " trims to "\User\\A", becomes "/User//A" and collapses to "User/A".
    return collapseSlashes (path.trim().replaceCharacter ('\\', '/'));
}

juce::String normalisePresetKey (const juce::String& key)
{
    auto text = key.trim().replaceCharacter ('\\', '/');

    // Only one trailing extension is removed, in any letter case: "User/A.orlo.orlo" keeps one
    // ".orlo".
    if (text.endsWithIgnoreCase (extension))
        text = text.substring (0, text.lastIndexOfIgnoreCase (extension));

    return collapseSlashes (text);
}

bool isContainedRelativePath (const juce::String& normalisedPath)
{
    // A colon is refused anywhere, so no part can carry a drive prefix such as "C:".
    if (normalisedPath.isEmpty() || normalisedPath.containsChar (':'))
        return false;

    const auto parts = juce::StringArray::fromTokens (normalisedPath, "/", {});

    return std::none_of (parts.begin(), parts.end(), [] (const juce::String& part)
    {
       #if JUCE_WINDOWS
        if (isReservedDeviceName (part))
            return true;
       #endif
        // containsOnly is true for an empty string too, so "", ".", ".." and ". ." parts all fail
        // the check.
        return part.containsOnly (". ");
    });
}

juce::File childByPath (const juce::File& folder, const juce::String& containedPath)
{
    // Not File::getChildFile, which would read a leading "~" as the home folder.
    return juce::File (folder.getFullPathName() + juce::File::getSeparatorString()
                       + containedPath.replaceCharacter ('/', juce::File::getSeparatorChar()));
}

juce::File linkedFileOf (const juce::File& file)
{
    // A bounded walk: a loop of links ends where it stands and fails when it is used.
    constexpr int maxLinks = 40;

    auto target = file;
    // The walk stops at the first path that is no link, whether or not it exists. A link to a
    // missing file therefore gives that missing path.
    for (int i = 0; i < maxLinks && target.isSymbolicLink(); ++i)
        target = target.getLinkedTarget();
    return target;
}

bool isReservedDeviceName (const juce::String& name)
{
    // Only the text before the first dot counts, so "nul.orlo" and "com1.txt" match, while
    // "CONSOLE" does not.
    const auto stem = name.upToFirstOccurrenceOf (".", false, false).toUpperCase();

    if (stem == "CON" || stem == "PRN" || stem == "AUX" || stem == "NUL")
        return true;

    // Exactly four characters ending in a digit from 1 to 9: "LPT3" matches, while "COM0" and
    // "COM10" do not.
    return stem.length() == 4
        && (stem.startsWith ("COM") || stem.startsWith ("LPT"))
        && stem[3] >= '1' && stem[3] <= '9';
}

juce::String sanitisePresetName (const juce::String& text)
{
    auto name = text.trim();

    if (name.endsWithIgnoreCase (extension))
        name = name.dropLastCharacters (juce::String (extension).length()).trim();

    juce::String cleaned;
    // Control characters and the characters Windows forbids in file names become spaces rather
    // than vanishing, so "a/b" gives "a b" and the words stay apart.
    for (auto c : name)
        cleaned << (c < 32 || juce::String ("\"*/:<>?\\|").containsChar (c) ? juce::juce_wchar (' ') : c);

    name = cleaned.trim();
    while (name.contains ("  "))
        name = name.replace ("  ", " ");
    name = trimTrailingDotsAndSpaces (name.trim());

    // Checked before truncation, so a name made only of dots, such as "...", trims to empty and is
    // refused here.
    if (isUnusableName (name))
        return {};

    // Cutting to 64 characters can leave a space or dot at the cut; the trims after this step
    // remove it.
    if (name.length() > maxNameLength)
        name = name.substring (0, maxNameLength).trim();

    name = trimTrailingDotsAndSpaces (name);

    // Device names are checked here on every platform, not only on Windows, so a saved name stays
    // usable on any system.
    if (isUnusableName (name) || isReservedDeviceName (name))
        return {};

    return name;
}

bool isFactoryKey (const juce::String& key)
{
    const auto cleaned = key.trim().replaceCharacter ('\\', '/');
    // Decided by text alone: "Users/x" and "Anything/x" count as factory keys, while "User/x" and
    // a bare name without "/" do not.
    return cleaned.containsChar ('/') && ! cleaned.startsWithIgnoreCase (userKeyPrefix);
}

juce::String presetFolderOf (const juce::String& key)
{
    const auto slash = key.indexOfChar ('/');
    // The key is split at its first slash, but checked after its last one: "Factory/Sub/A" gives
    // "Factory", while "/A" and "Factory/" give empty.
    if (slash <= 0 || key.fromLastOccurrenceOf ("/", false, false).isEmpty())
        return {};
    return key.substring (0, slash);
}

juce::String presetNameOf (const juce::String& key)
{
    return presetFolderOf (key).isNotEmpty() ? key.fromLastOccurrenceOf ("/", false, false) : key;
}

bool isInsideFolder (const juce::File& file, const juce::File& folder)
{
    if (file == juce::File() || folder == juce::File())
        return false;

    std::error_code error;
    // weakly_canonical resolves the existing leading part of a path through links and ".." parts
    // and keeps the rest as written. A file not yet created can therefore still be checked. Any
    // error makes the answer false.
    const auto resolvedFolder = std::filesystem::weakly_canonical (toNativePath (folder), error);
    if (error)
        return false;

    const auto resolvedFile = std::filesystem::weakly_canonical (toNativePath (file), error);
    if (error)
        return false;

    const auto folderParts = std::distance (resolvedFolder.begin(), resolvedFolder.end());
    const auto fileParts = std::distance (resolvedFile.begin(), resolvedFile.end());

    // Paths are compared part by part, not as text, so "/p/User" does not contain "/p/Users/x".
    // The file needs more parts than the folder, so the folder never counts as inside itself.
    return fileParts > folderParts
        && std::equal (resolvedFolder.begin(), resolvedFolder.end(), resolvedFile.begin());
}
} // namespace PresetPaths
