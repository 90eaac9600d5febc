/*
 * Exercises saveUserPreset from the caller's side: which keys it refuses before touching the disk,
 * how saved files read back, which result code each kind of disk failure gives, and the texts
 * shown for each code. Each test compares results, file contents or whole-folder snapshots. Write
 * failures are staged with WriteBarrier and FileSizeLimit, and the test is skipped where the
 * system cannot provide them. writeFileAtomically is tested on its own for all-or-nothing
 * replacement.
 */
#include "PresetLibraryFixture.h"

#include "presets/PresetDocument.h"
#include "presets/SafeFileWriter.h"

namespace
{
bool hasLeftoverTemporaryFiles (const juce::File& folder)
{
    // Looks only directly in the given folder, not below it.
    return folder.getNumberOfChildFiles (juce::File::findFiles, "*.tmp") > 0;
}
} // namespace

TEST_F (PresetLibraryTest, KeysOutsideUserAreRefusedWithoutTouchingTheDisk)
{
    const auto library = start();
    // The snapshot covers the whole scratch folder, so the final comparison also catches folders
    // created for a refused key.
    const auto before = snapshotFolder (scratch.get());

    struct Case { const char* key; const char* detail; };
    // A key must start with exactly "User/", so a leading space or "Users/" gives the first
    // message. Keys that do start with it but hold .., a colon or an empty segment give the
    // second.
    const Case cases[] = {
        { "Factory/Default", "Preset target must be inside User/." },
        { "Factory/New", "Preset target must be inside User/." },
        { "Mine", "Preset target must be inside User/." },
        { "", "Preset target must be inside User/." },
        { "Users/Mine", "Preset target must be inside User/." },
        { " User/Mine", "Preset target must be inside User/." },
        { "User/../Factory/Default", "Invalid user preset path." },
        { "User/../../Escape", "Invalid user preset path." },
        { "User/a:b", "Invalid user preset path." },
        { "User/", "Invalid user preset path." },
        { "User/.../Escape", "Invalid user preset path." },
        { "User//", "Invalid user preset path." },
    };

    for (const auto& c : cases)
    {
        const auto result = library->saveUserPreset (c.key);
        EXPECT_EQ (result.code, PresetSaveResult::invalidTarget) << c.key;
        EXPECT_EQ (result.detail, c.detail) << c.key;
    }

    EXPECT_EQ (snapshotFolder (scratch.get()), before);
}

TEST_F (PresetLibraryTest, SavedUserPresetsReadBackToTheSameValues)
{
    const auto library = start();

    struct Case { const char* key; const char* relativePath; float threshold; float ratio; float attack; };
    // The second case saves over the first with new values. The third key carries its own .orlo
    // extension yet lands in a file with a single extension.
    const Case cases[] = {
        { "User/Round Trip", "User/Round Trip.orlo", -23.17f, 5.0f, 3.33f },
        { "User/Round Trip", "User/Round Trip.orlo", -41.5f, 7.0f, 0.01f },  // overwrites
        { "User/Live/Drums/Snare.orlo", "User/Live/Drums/Snare.orlo", -3.0f, 0.0f, 49.99f },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.key);
        setNaturalValue (parameters, "threshold", c.threshold);
        setNaturalValue (parameters, "ratio", c.ratio);
        setNaturalValue (parameters, "Attack", c.attack);
        // The XML is taken before saving, so the file must match it exactly.
        const auto saved = createPresetXml (parameters)->toString();

        const auto result = library->saveUserPreset (c.key);
        ASSERT_EQ (result.code, PresetSaveResult::saved) << result.detail;
        EXPECT_TRUE (result.detail.isEmpty());

        const auto file = root().getChildFile (c.relativePath);
        EXPECT_EQ (file.loadFileAsString(), saved);
        EXPECT_FALSE (hasLeftoverTemporaryFiles (file.getParentDirectory()));

        // Loading the default preset and asserting that its threshold differs proves the next load
        // reads the saved file.
        library->loadPresetFile (library->resolvePresetFile ("Factory/Default"));
        ASSERT_NE (naturalValue (parameters, "threshold"), c.threshold);

        library->loadPresetFile (library->resolvePresetFile (c.key));
        EXPECT_EQ (naturalValue (parameters, "threshold"), c.threshold);
        EXPECT_EQ (naturalValue (parameters, "ratio"), c.ratio);
        EXPECT_FLOAT_EQ (naturalValue (parameters, "Attack"), c.attack);
    }

    EXPECT_TRUE (library->listPresetKeys().contains ("User/Live/Drums/Snare"));
}

TEST_F (PresetLibraryTest, FolderThatCannotBeCreatedIsCodeTwo)
{
    // A missing folder is the folder's fault, never the name's ("Invalid Name" is code 1).
    const auto library = start();
    writeFile (root().getChildFile ("User/Blocker"), "a file where a folder should be");
    const auto linked = (scratch / "unmounted").createSymbolicLink (root().getChildFile ("User/Synced"), false);
   #if JUCE_WINDOWS
    if (! linked)
        GTEST_SKIP() << "this system cannot make symbolic links";
   #endif
    ASSERT_TRUE (linked);
    // An empty application-data folder leaves the library no place to create folders.
    const PresetManager withoutApplicationData (parameters, "Brisa", juce::File());

    struct Case { const char* what; const PresetManager& library; const char* key; };
    // Each case holds a reference to its library, so the const local and the fixture's library go
    // through one loop.
    const Case cases[] = {
        { "a file in the way", *library, "User/Blocker/New" },
        { "a linked folder that is gone", *library, "User/Synced/New" },
        { "no application-data folder", withoutApplicationData, "User/New" },
    };

    for (const auto& c : cases)
    {
        const auto result = c.library.saveUserPreset (c.key);
        EXPECT_EQ (result.code, PresetSaveResult::folderNotCreated) << c.what;
        EXPECT_EQ (result.detail, "Failed to create preset parent directory.") << c.what;
    }
}

TEST_F (PresetLibraryTest, TargetWithoutWriteAccessIsCodeThreeAndStaysUnchanged)
{
    const auto library = start();
    // The first save makes User/Existing for the read-only file case, and the changed threshold
    // gives the refused save different content.
    ASSERT_TRUE (library->saveUserPreset ("User/Existing").wasSaved());
    setNaturalValue (parameters, "threshold", -33.0f);

    const auto existing = userFile ("Existing");
    const auto before = snapshotFolder (root());

    struct Case { const char* name; juce::File barrierOn; const char* key; };
    const Case cases[] = {
        { "read-only User folder, new preset", root().getChildFile ("User"), "User/New" },
        { "read-only preset file", existing, "User/Existing" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        // The barrier lasts one iteration; GTEST_SKIP returns from the whole test, so the
        // remaining cases are skipped as well.
        WriteBarrier barrier (c.barrierOn);
        if (! barrier.isActive())
            GTEST_SKIP() << barrier.describe();

        const auto result = library->saveUserPreset (c.key);
        EXPECT_EQ (result.code, PresetSaveResult::noWriteAccess);
        EXPECT_EQ (result.detail, "Write access denied for preset target.");
        // An unchanged root snapshot shows the refused save left neither new content nor temporary
        // files.
        EXPECT_EQ (snapshotFolder (root()), before);
    }
}

TEST_F (PresetLibraryTest, SaveThatFailsMidWayLeavesTheOldFileIntact)
{
    const auto library = start();
    ASSERT_TRUE (library->saveUserPreset ("User/Keep").wasSaved());
    const auto file = userFile ("Keep");
    const auto oldText = file.loadFileAsString();

    setNaturalValue (parameters, "threshold", -33.0f);

    // The result is declared outside the block so it outlives the limit, which is lifted before
    // the file is read back.
    PresetSaveResult result;
    {
        // The disk fills up after the first few hundred bytes of the new document.
        FileSizeLimit limit (300);
        if (! limit.isActive())
            GTEST_SKIP() << "this system has no per-process file size limit to fill the disk with";
        result = library->saveUserPreset ("User/Keep");
    }

    EXPECT_EQ (result.code, PresetSaveResult::writeFailed);
    EXPECT_EQ (result.detail, "Failed while writing temporary preset file.");
    EXPECT_EQ (file.loadFileAsString(), oldText);
    EXPECT_FALSE (hasLeftoverTemporaryFiles (file.getParentDirectory()));
}

TEST (AtomicWrites, ReplaceTheFileOnlyWithCompleteContent)
{
    ScratchFolder scratch;
    const auto file = scratch / "deeper/marker.txt";
    // first is 6 bytes and second is 700 (7 bytes times 100), so under the 64-byte limit only the
    // second write can fail.
    const juce::String first ("first\n"), second (juce::String::repeatedString ("second\n", 100));

    // Zero length and null data are both refused before the file is created.
    EXPECT_FALSE (writeFileAtomically (file, first.toRawUTF8(), 0));
    EXPECT_FALSE (writeFileAtomically (file, nullptr, 5));
    EXPECT_FALSE (file.exists());

    ASSERT_TRUE (writeFileAtomically (file, first.toRawUTF8(), first.getNumBytesAsUTF8()));
    EXPECT_EQ (file.loadFileAsString(), first);

    {
        // Where the system has no file size limit, only the replacing writes below run.
        FileSizeLimit limit (64);
        if (limit.isActive())
        {
            EXPECT_FALSE (writeFileAtomically (file, second.toRawUTF8(), second.getNumBytesAsUTF8()));
        }
    }
    // Whether or not the limited write ran, the file must still hold first.
    EXPECT_EQ (file.loadFileAsString(), first);
    EXPECT_FALSE (hasLeftoverTemporaryFiles (file.getParentDirectory()));

    ASSERT_TRUE (writeFileAtomically (file, second.toRawUTF8(), second.getNumBytesAsUTF8()));
    EXPECT_EQ (file.loadFileAsString(), second);
}

TEST (PresetSaveResults, CarryTheTextsTheUserIsShown)
{
    // Codes 1 to 7 each have their own title and text. Codes 8 and -1 fall back to Save Failed
    // with no message, and none of these codes counts as saved, while a default-constructed result
    // does.
    struct Case { int code; const char* title; const char* message; };
    const Case cases[] = {
        { 1, "Invalid Name", "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces." },
        { 2, "Preset Folder Error", "The preset folder could not be created." },
        { 3, "No Write Access", "This preset location is not writable. Check folder permissions." },
        { 4, "Temporary File Error", "A temporary preset file could not be created." },
        { 5, "Write Error", "The preset data could not be written to disk." },
        { 6, "Commit Error", "The preset file could not replace the target file." },
        { 7, "Save Failed", "The preset could not be saved." },
        { 8, "Save Failed", "" },
        { -1, "Save Failed", "" },
    };

    for (const auto& c : cases)
    {
        const PresetSaveResult result { c.code, {} };
        EXPECT_FALSE (result.wasSaved());
        EXPECT_EQ (result.getUserTitle(), c.title) << c.code;
        EXPECT_EQ (result.getUserMessage(), c.message) << c.code;
    }

    EXPECT_TRUE (PresetSaveResult {}.wasSaved());
}
