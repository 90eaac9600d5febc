#pragma once

#include <juce_data_structures/juce_data_structures.h>

// The editor size this user chose last, kept for every instance and session in a small XML
// properties file: <user application data>/orloDSP/Brisa/Editor.settings, key "scale" (a number,
// 0.75 to 2). Other keys in the file are kept as they are. A missing or unreadable file, or a
// value that is no number, reads as 100 %; a number outside the range as its nearest end.
// Without an application-data folder the size is 100 % and nothing is written. Message thread
// only.
class EditorSizeSetting
{
public:
    static constexpr const char* key = "scale";

    static juce::File userApplicationDataFolder();
    /** Editor.settings in the maker's folder under an application-data folder; no file at all
        when there is no such folder. */
    static juce::File defaultFile (const juce::File& applicationDataFolder = userApplicationDataFolder());

    explicit EditorSizeSetting (juce::File settingsFile = defaultFile());

    /** The stored size, made usable (EditorSizes::sanitised). */
    float load() const;

    /** Stores the size; false when the file could not be written. */
    bool save (float size) const;

    /** A stored text read as a size: only a plain decimal number counts. */
    static float sizeFromText (const juce::String& text);

    const juce::File& getFile() const noexcept { return file; }

private:
    juce::File file;
};
