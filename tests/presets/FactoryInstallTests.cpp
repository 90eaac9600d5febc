/*
 * Checks how the preset library installs the compiled-in factory presets into a preset folder and
 * keeps them in step with the shipped list. The fixture's start builds a library over a scratch
 * folder, and its flag chooses a later start in the same process or a start of a new process.
 * After each start the tests compare the Factory folder and a marker of shipped relative paths
 * with the compiled list. Edited or missing factory files come back byte for byte, files dropped
 * from the list are deleted, and user files and paths outside Factory are left alone. When the
 * list is unusable or writing fails, the folder and marker stay exactly as they were.
 */
#include "PresetLibraryFixture.h"

#include "presets/FactoryPresets.h"
#include "presets/SafeFileWriter.h"
#include "support/TestProfile.h"

namespace
{
bool holdsCompiledText (const juce::File& file, const FactoryPresetEntry& entry)
{
    // A file counts as intact only when it holds exactly the compiled bytes of its entry.
    const auto text = findFactoryResource (entry.fileName);
    return fileHoldsBytes (file, text.data, (size_t) text.size);
}

juce::String expectedMarker()
{
    juce::String text;
    // The marker must list every shipped relative path in list order, each followed by LF.
    for (const auto& entry : getFactoryPresetList())
        text << entry.relativePath << "\n";
    return text;
}

void ageEveryFile (const juce::File& folder)
{
    // Back-dates every file, so a rewrite would leave a newer modification time even when the
    // bytes stayed the same.
    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFiles))
        entry.getFile().setLastModificationTime (juce::Time (2001, 0, 1, 12, 0));
}
} // namespace

TEST_F (PresetLibraryTest, FirstStartShipsTheFactorySetAndTheMarker)
{
    ASSERT_FALSE ((scratch / "orloDSP").exists());
    // The preset folder must not exist before the first start, so everything found afterwards was
    // created by the install.
    const auto library = start();

    EXPECT_EQ (library->getPresetsRoot(), root());
    EXPECT_TRUE (root().getChildFile ("User").isDirectory());
    EXPECT_EQ (root().getChildFile ("User").getNumberOfChildFiles (juce::File::findFilesAndDirectories), 0);

    const auto factory = root().getChildFile ("Factory");
    EXPECT_EQ (factory.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 19);
    for (const auto& entry : getFactoryPresetList())
        EXPECT_TRUE (holdsCompiledText (root().getChildFile (entry.relativePath), entry)) << entry.fileName;

    // Sorted naturally, one LF after every line.
    EXPECT_EQ (marker().loadFileAsString(), expectedMarker());
    // The root holds only User, Factory and the marker.
    EXPECT_EQ (root().getNumberOfChildFiles (juce::File::findFilesAndDirectories), 3);
}

TEST_F (PresetLibraryTest, LaterStartsRewriteNothing)
{
    start();
    ageEveryFile (root());
    const auto before = snapshotFolder (root());

    start (false);
    EXPECT_EQ (snapshotFolder (root()), before) << "second instance in the same process";

    start (true);
    EXPECT_EQ (snapshotFolder (root()), before) << "start of a new process";
}

TEST_F (PresetLibraryTest, RestoresEditedAndMissingFactoryFiles)
{
    start();
    const auto& list = getFactoryPresetList();
    const auto kick = factoryFile ("Kick Snappy");
    const auto defaultFile = factoryFile ("Default");

    struct Case { const char* name; std::function<void()> damage; bool newProcess; };
    // The cases run in sequence on one folder, and each damage is followed by a start that must
    // bring every file back. The second case changes one digit, so the size stays the same and
    // only a byte comparison can see the change.
    const Case cases[] = {
        { "edited in place", [&] { writeFile (kick, "<PARAMETERS_V2/>"); }, false },
        { "same size, other bytes", [&] { auto t = kick.loadFileAsString(); writeFile (kick, t.replace ("2.149999380111694", "2.149999380111695")); }, false },
        { "deleted", [&] { kick.deleteFile(); }, false },
        { "Default edited", [&] { writeFile (defaultFile, "x"); }, true },
        { "Default deleted", [&] { defaultFile.deleteFile(); }, false },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        c.damage();
        start (c.newProcess);

        for (const auto& entry : list)
            EXPECT_TRUE (holdsCompiledText (root().getChildFile (entry.relativePath), entry)) << entry.fileName;
    }
}

TEST_F (PresetLibraryTest, DeletesFactoryFilesNoLongerShippedButNeverUserFiles)
{
    start();
    const auto dropped = factoryFile ("Old Favourite");
    const auto mine = userFile ("Mine");
    writeFile (dropped, "x");
    writeFile (mine, "x");
    writeFile (root().getChildFile ("Loose.orlo"), "x");

    // Only the first entry names a file under Factory. The others name the user file in several
    // spellings (lower case, leading slash, dot, a parent step out of Factory), a file at the root
    // and an empty line, and none of those files may be deleted.
    marker().appendText ("Factory/Old Favourite.orlo\n"
                         "User/Mine.orlo\n"
                         "user/Mine.orlo\n"
                         "/User/Mine.orlo\n"
                         "./User/Mine.orlo\n"
                         "Factory/../User/Mine.orlo\n"
                         "Loose.orlo\n"
                         "\n");

    start (false);

    EXPECT_FALSE (dropped.exists());
    EXPECT_TRUE (mine.existsAsFile());
    EXPECT_TRUE (root().getChildFile ("Loose.orlo").existsAsFile());
    // The rewritten marker again lists only the shipped paths.
    EXPECT_EQ (marker().loadFileAsString(), expectedMarker());
}

TEST_F (PresetLibraryTest, PresetDroppedFromTheListDisappears)
{
    const auto library = start();

    auto shorter = getFactoryPresetList();
    // Index 12 is Kick Snappy, as the check below shows; syncing the shorter list removes its file
    // and its marker line.
    shorter.erase (shorter.begin() + 12);
    ASSERT_EQ (shorter.size(), 18u);

    library->syncShippedPresets (shorter);

    EXPECT_FALSE (factoryFile ("Kick Snappy").exists());
    EXPECT_EQ (juce::StringArray::fromLines (marker().loadFileAsString().trimEnd()).size(), 18);
    EXPECT_EQ (root().getChildFile ("Factory").getNumberOfChildFiles (juce::File::findFiles), 18);
}

TEST_F (PresetLibraryTest, IncompleteSyncDeletesNothingAndKeepsTheMarker)
{
    const auto library = start();
    const auto dropped = factoryFile ("Old Favourite");
    writeFile (dropped, "x");
    marker().appendText ("Factory/Old Favourite.orlo\n");
    writeFile (factoryFile ("Kick Snappy"), "edited by the user");

    auto withMissingText = getFactoryPresetList();
    // A list entry with no compiled text makes the sync incomplete.
    withMissingText.push_back ({ "Not Compiled In.orlo", "Factory/Not Compiled In.orlo" });

    auto withBadPath = getFactoryPresetList();
    // An entry whose path leads into User is refused, so nothing is written there.
    withBadPath.push_back ({ "Default.orlo", "User/Default.orlo" });

    struct Case { const char* name; FactoryPresetList list; };
    const Case cases[] = { { "missing text", withMissingText }, { "path into User", withBadPath } };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto markerBefore = marker().loadFileAsString();
        // An incomplete sync must delete nothing and keep the marker, so the dropped file listed
        // in it survives.
        library->syncShippedPresets (c.list);

        EXPECT_TRUE (dropped.existsAsFile());
        EXPECT_EQ (marker().loadFileAsString(), markerBefore);
        EXPECT_FALSE (userFile ("Default").exists());
    }
}

TEST_F (PresetLibraryTest, FailedWriteLeavesMarkerAndEveryFileAsTheyWere)
{
    start();
    writeFile (factoryFile ("Old Favourite"), "x");
    marker().appendText ("Factory/Old Favourite.orlo\n");
    writeFile (factoryFile ("Kick Snappy"), "edited by the user");
    // Old Favourite awaits deletion, Kick Snappy an overwrite and Snare Smack a rewrite, so the
    // failing start has work of each kind.
    factoryFile ("Snare Smack").deleteFile();
    const auto before = snapshotFolder (root());

    {
        // Room for no factory text: every write stops part-way, like a full disk.
        FileSizeLimit limit (100);
        if (! limit.isActive())
            GTEST_SKIP() << "this system has no per-process file size limit to fill the disk with";
        start();
    }

    // Because every write fails, the start must leave everything, the pending deletion included,
    // as the snapshot recorded it.
    EXPECT_EQ (snapshotFolder (root()), before);
}

TEST_F (PresetLibraryTest, ReadOnlyFactoryFolderDeletesNothingAndKeepsTheMarker)
{
    start();
    writeFile (factoryFile ("Old Favourite"), "x");
    marker().appendText ("Factory/Old Favourite.orlo\n");
    writeFile (factoryFile ("Kick Snappy"), "edited by the user");
    const auto before = snapshotFolder (root());

    // WriteBarrier blocks writing to the Factory folder where the system supports it; otherwise
    // the test is skipped with its description.
    WriteBarrier barrier (root().getChildFile ("Factory"));
    if (! barrier.isActive())
        GTEST_SKIP() << barrier.describe();

    start();
    // With Factory unwritable, the edited file cannot be restored, and the dropped file must not
    // be deleted either.
    EXPECT_EQ (snapshotFolder (root()), before);
}

TEST_F (PresetLibraryTest, SecondInstanceOnlyAnswersWhetherTheDefaultExists)
{
    const auto library = start();
    factoryFile ("Guitar Juice").deleteFile();

    // Once this process has run the install, the call only reports whether Default exists and
    // restores nothing.
    EXPECT_TRUE (library->installFactoryPresets());
    EXPECT_FALSE (factoryFile ("Guitar Juice").exists());

    factoryFile ("Default").deleteFile();
    EXPECT_FALSE (library->installFactoryPresets());

    // Clearing the process-wide install record makes the next call install in full again.
    FactoryPresetInstaller::resetProcessInstall();
    EXPECT_TRUE (library->installFactoryPresets());
    EXPECT_TRUE (factoryFile ("Guitar Juice").existsAsFile());
    EXPECT_TRUE (factoryFile ("Default").existsAsFile());
}

TEST (ProcessorStartUp, LoadsTheFactoryDefaultFromTheUsersPresetFolder)
{
    BrisaAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();
    auto* library = processor.getPresetManager();
    ASSERT_NE (library, nullptr);

    // A processor built without the fixture uses the real application data location, so the
    // profile check below guards against touching a user's own presets.
    const auto expectedRoot = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                                  .getChildFile ("orloDSP/Brisa/Presets");
    EXPECT_EQ (library->getPresetsRoot(), expectedRoot);
    EXPECT_TRUE (expectedRoot.getChildFile ("Factory/Default.orlo").existsAsFile());
    EXPECT_TRUE (testing_helpers::isInTestProfile (expectedRoot))
        << "tests must run with a profile of their own, not in " << expectedRoot.getFullPathName();

    // Default's stored threshold is -10.00000095367432, which must load to within the parameter's
    // normalised round-trip tolerance.
    EXPECT_NEAR (naturalValue (parameters, "threshold"), -10.00000095367432, normalisedRoundTripTolerance (parameters, "threshold"));
    EXPECT_EQ (naturalValue (parameters, "ratio"), 2.0f);
    EXPECT_EQ (naturalValue (parameters, "Attack"), 25.0f);
    EXPECT_EQ (parameters.copyState().getType().toString(), "PARAMETERS_V2");
}

TEST (ProcessorStartUp, FallsBackToTheLayoutDefaultsWithoutADefaultOnDisk)
{
    // The temporary processor runs the install first, so the delete below removes a file that
    // exists.
    const auto factory = BrisaAudioProcessor().getPresetManager()->getFactoryFolder();
    factory.getChildFile ("Default.orlo").deleteFile();

    // The barrier stops the next processor from writing Default back.
    WriteBarrier barrier (factory);
    if (! barrier.isActive())
        GTEST_SKIP() << barrier.describe();

    BrisaAudioProcessor processor;
    EXPECT_FALSE (factory.getChildFile ("Default.orlo").exists());

    // With no Default on disk, every parameter holds its layout default.
    for (auto* parameter : processor.getParameters())
        EXPECT_EQ (parameter->getValue(), parameter->getDefaultValue()) << parameter->getName (64);

    // Both slots still carry the default key.
    EXPECT_EQ (processor.getSlots().getPresetKey (0), "Factory/Default");
    EXPECT_EQ (processor.getSlots().getPresetKey (1), "Factory/Default");
}
