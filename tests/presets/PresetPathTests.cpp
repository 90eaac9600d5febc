/*
 * Checks how typed preset names are cleaned into file names, how keys map to files below the
 * presets root, what listing returns and which keys deletion accepts. The name table calls
 * PresetPaths::sanitisePresetName directly. The other tests start a library on the fixture's
 * scratch folder and write files below root(). They then compare what resolvePresetFile,
 * listPresetKeys or deleteUserPreset does with paths built from the same root.
 */
#include "PresetLibraryFixture.h"

#include "presets/PresetPaths.h"

TEST (PresetNames, AreCleanedIntoPortableFileNames)
{
    // Lengths count characters, not bytes.
    const auto accented = juce::String::fromUTF8 ("\xc3\xa9");

    struct Case { juce::String typed; juce::String expected; };
    // Cleaning steps build on each other: "Spaced .orlo " is trimmed, loses ".orlo", then loses
    // its new trailing space. Device names are judged by the part before the first dot, so
    // "Con.backup" is refused while "CONSOLE" stays, and "COM0" and "COM10" stay while "COM1"
    // goes. Long names are cut to 64 characters before trailing dots and spaces go: 62 a's plus "
    // .bbbbbbbb" is 72 characters, cut to 62 a's and " .", which then loses " .".
    const Case cases[] = {
        { "  My Preset  ", "My Preset" },
        { "a*b?c|d", "a b c d" },
        { "a<>b", "a b" },
        { "Kick:\"Punch\"", "Kick Punch" },
        { "a/b\\c", "a b c" },
        { juce::String ("tab\there\nnew"), "tab here new" },
        { "My Preset.orlo", "My Preset" },
        { "Mix.ORLO", "Mix" },
        { "Spaced .orlo ", "Spaced" },
        { ".orlo", "" },
        { "Name...", "Name" },
        { "Name. . .", "Name" },
        { ".hidden", ".hidden" },
        { ".", "" },
        { "..", "" },
        { "   ", "" },
        { "***", "" },
        { "CON", "" },
        { "con", "" },
        { "Con.backup", "" },
        { "CONSOLE", "CONSOLE" },
        { "Contrast", "Contrast" },
        { "nul", "" },
        { "AUX", "" },
        { "prn", "" },
        { "COM1", "" },
        { "com1.orlo", "" },
        { "COM1.mine", "" },
        { "LPT9", "" },
        { "COM0", "COM0" },
        { "COM10", "COM10" },
        { "COMA", "COMA" },
        { juce::String::repeatedString ("a", 70), juce::String::repeatedString ("a", 64) },
        { juce::String::repeatedString ("a", 62) + " .bbbbbbbb", juce::String::repeatedString ("a", 62) },
        { juce::String::repeatedString (accented, 70), juce::String::repeatedString (accented, 64) },
    };

    for (const auto& c : cases)
        EXPECT_EQ (PresetPaths::sanitisePresetName (c.typed), c.expected) << c.typed;
}

TEST_F (PresetLibraryTest, KeysResolveByTheirTextInsideThePresetsRoot)
{
    const auto library = start();
    writeFile (userFile ("Mine"), "x");
    writeFile (scratch / "outside/Secret.orlo", "x");
    // Wine cannot make symbolic links; the keys resolve by their text all the same.
    [[maybe_unused]] const bool linked = (scratch / "outside").createSymbolicLink (root().getChildFile ("User/Link"), true);
   #if ! JUCE_WINDOWS
    // Only a failed link off Windows stops the test; the User/Link case still expects its path by
    // text.
    ASSERT_TRUE (linked);
   #endif

    const auto defaultFile = factoryFile ("Default");
    // Windows opens a device for these names in every folder; elsewhere they are plain files.
   #if JUCE_WINDOWS
    constexpr bool deviceNamesAreFiles = false;
   #else
    constexpr bool deviceNamesAreFiles = true;
   #endif
    // On Windows the device-named cases expect an empty File, whose empty full path matches a
    // refused key.
    const auto unlessWindows = [] (const juce::File& file) { return deviceNamesAreFiles ? file : juce::File(); };

    struct Case { juce::String key; juce::File expected; };
    // Slashes of either kind, repeated separators, surrounding spaces and a .orlo extension in any
    // case are all normalised. A bare name resolves into User only where that file exists (Mine),
    // not into Factory (Default), while "User/Not Yet Saved" resolves though never written. A
    // leading slash keeps the key inside the root, and a segment that is empty, blank, made of
    // dots or holding a colon leaves the whole key unresolved.
    const Case cases[] = {
        { "Factory/Default", defaultFile },
        { "\\Factory\\Default.ORLO", defaultFile },
        { "  Factory/Default.orlo  ", defaultFile },
        { "//Factory//Default", defaultFile },
        { "Factory/Kick Snappy", factoryFile ("Kick Snappy") },
        { "User/Not Yet Saved", userFile ("Not Yet Saved") },
        { "User/Live/Drums/Snare", root().getChildFile ("User/Live/Drums/Snare.orlo") },
        { "Mine", userFile ("Mine") },
        { "Mine.orlo", userFile ("Mine") },
        { "Missing", {} },
        { "Default", {} },
        { "/etc/passwd", root().getChildFile ("etc/passwd.orlo") },
        { "", {} },
        { "   ", {} },
        { ".orlo", {} },
        { "../Secret", {} },
        { "User/../../outside/Secret", {} },
        { "Factory/..", {} },
        { "User/.../Secret", {} },
        { "User/.. /Secret", {} },
        { "User/ /Secret", {} },
        { "C:/Windows/win", {} },
        { "User/a:b", {} },
        { "User/./Mine", {} },
        // Names that are no way out: resolved by their text, below the root.
        { "User/a..b", userFile ("a..b") },
        { "~/Secret", juce::File (root().getFullPathName() + "/~/Secret.orlo") },
        { "User/CON", unlessWindows (userFile ("CON")) },
        { "User/nul.txt", unlessWindows (userFile ("nul.txt")) },
        { juce::String ("User/a") + juce::String::charToString (1) + "b", userFile (juce::String ("a") + juce::String::charToString (1) + "b") },
        // A folder the user linked in is followed wherever it leads.
        { "User/Link/Secret", root().getChildFile ("User/Link/Secret.orlo") },
    };

    for (const auto& c : cases)
        EXPECT_EQ (library->resolvePresetFile (c.key).getFullPathName(), c.expected.getFullPathName()) << c.key;
}

TEST_F (PresetLibraryTest, ListsPresetFilesBelowTheirFolders)
{
    const auto library = start();
    // Stray.orlo lies directly in the root and notes.txt lacks the extension, so neither becomes a
    // key.
    writeFile (root().getChildFile ("Stray.orlo"), "x");
    writeFile (userFile ("banana"), "x");
    writeFile (userFile ("Apple"), "x");
    writeFile (root().getChildFile ("User/Live/Drums/Deep.orlo"), "x");
    writeFile (root().getChildFile ("User/notes.txt"), "x");

    const auto keys = library->listPresetKeys();

    // The 19 keys ahead of the user ones come from starting the library; the three user presets
    // make 22.
    EXPECT_EQ (keys.size(), 19 + 3);
    EXPECT_FALSE (keys.contains ("Stray"));
    EXPECT_FALSE (keys.contains ("User/notes"));
    EXPECT_TRUE (keys.contains ("Factory/Default"));

    // Factory keys first, then the user keys in case-insensitive order.
    EXPECT_EQ (keys[19], "User/Apple");
    // Order ignores case, so Apple comes before banana, and the nested key follows both by its
    // full text.
    EXPECT_EQ (keys[20], "User/banana");
    EXPECT_EQ (keys[21], "User/Live/Drums/Deep");

    for (const auto& key : keys)
        EXPECT_TRUE (library->resolvePresetFile (key).existsAsFile()) << key;
}

TEST_F (PresetLibraryTest, DeletesOnlyUserPresets)
{
    const auto library = start();

    struct Case { const char* key; juce::File file; bool deleted; };
    // Bare names count as User ones; a key that reaches Factory through .. or names a folder
    // outside User/ leaves its file in place.
    const Case cases[] = {
        { "User/Old", userFile ("Old"), true },
        { "Bare", userFile ("Bare"), true },
        { "User/Sub/Deep", root().getChildFile ("User/Sub/Deep.orlo"), true },
        { "Factory/Kick Snappy", factoryFile ("Kick Snappy"), false },
        { "User/../Factory/Guitar Juice", factoryFile ("Guitar Juice"), false },
        { "Loose/Thing", root().getChildFile ("Loose/Thing.orlo"), false },
    };

    for (const auto& c : cases)
    {
        // Files the library already holds, such as factory presets, are kept; the rest are written
        // so each case has a file to delete.
        if (! c.file.existsAsFile())
            writeFile (c.file, "x");

        library->deleteUserPreset (c.key);
        EXPECT_EQ (c.file.existsAsFile(), ! c.deleted) << c.key;
    }
}
