#pragma once

#include <juce_core/juce_core.h>

// Text rules for preset keys, shipped paths and typed preset names, and the containment checks
// that keep every path derived from them inside its folder.

namespace PresetPaths
{
inline constexpr const char* extension = ".orlo";
inline constexpr const char* defaultPresetKey = "Factory/Default";
inline constexpr const char* factoryFolderName = "Factory";
inline constexpr const char* userFolderName = "User";
inline constexpr const char* userKeyPrefix = "User/";
inline constexpr int maxNameLength = 64;

/** Trims, turns "\" into "/", drops leading "/" characters and collapses "//". */
juce::String normaliseRelativePath (const juce::String& path);

/** A preset key in its canonical form: as normaliseRelativePath, with a trailing ".orlo"
    (any letter case) removed before the slashes are cleaned up. */
juce::String normalisePresetKey (const juce::String& key);

/** A normalised relative path (a key or a shipped path) that stays below whatever folder it is
    joined to, by its text alone: not empty, no ":", and no part that is empty or only dots and
    spaces ("." and "..", and what Windows trims to them). Windows also refuses device names
    ("CON", "nul.orlo"), which open the device there whatever the folder; elsewhere they are
    ordinary names. Typed names follow the stricter sanitisePresetName. */
bool isContainedRelativePath (const juce::String& normalisedPath);

/** The folder joined with a path that passed isContainedRelativePath. The join is textual, so the
    file lies below the folder by its path; links the user made inside are followed when it is used. */
juce::File childByPath (const juce::File& folder, const juce::String& containedPath);

/** The file a chain of symbolic links ends at; the file itself when it is no link. */
juce::File linkedFileOf (const juce::File& file);

/** True when the name, up to its first ".", is a device name ("CON", "nul", "COM1", ...). */
bool isReservedDeviceName (const juce::String& name);

/** Cleans a typed preset name into a portable file name; empty when it cannot be used. */
juce::String sanitisePresetName (const juce::String& text);

/** A key that names a preset in a folder other than the user's: after trimming and turning "\"
    into "/" it holds a "/" and does not begin with "User/" (any letter case). */
bool isFactoryKey (const juce::String& key);

/** The part of a key after its last "/" when the key splits at its first "/" into a non-empty
    folder and a non-empty name; otherwise the whole key. */
juce::String presetNameOf (const juce::String& key);

/** The folder before a key's first "/" when the key splits into a non-empty folder and a
    non-empty name (as presetNameOf); otherwise empty. */
juce::String presetFolderOf (const juce::String& key);

/** True when the file lies strictly below the folder once both paths are resolved (".." parts
    and symbolic links followed), so a link inside the folder cannot lead out of it. The factory
    install uses it: it overwrites and deletes files, and never through a link. */
bool isInsideFolder (const juce::File& file, const juce::File& folder);
} // namespace PresetPaths
