// Preset folders as users arrange them by hand (a synced folder linked in as User, a linked
// sub-folder, a sub-folder named like a Windows device, a linked file leading out of the presets
// root), each checked in the preset library and in the built brisa-render.

#include "PresetTestSupport.h"
#include "tools/RenderToolFixture.h"

#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetManager.h"

namespace
{
struct FolderLayout
{
    const char* name;
    const char* link;        // made by hand below the presets root; empty for none
    const char* linkTarget;  // the link's text; "~/" stands for the home folder, a trailing "/" for a folder
    const char* key;         // the preset the layout holds, written through the link
};

void PrintTo (const FolderLayout& layout, std::ostream* stream)
{
    *stream << layout.name;
}
} // namespace

class PresetFolderLayoutTest : public RenderToolTest,
                               public ::testing::WithParamInterface<FolderLayout>
{
protected:
    void SetUp() override
    {
        RenderToolTest::SetUp();
        FactoryPresetInstaller::resetProcessInstall();

        const auto& layout = GetParam();
        root().createDirectory();
        home().getChildFile ("Elsewhere").createDirectory();

        if (juce::String (layout.link).isNotEmpty())
        {
            auto target = juce::String (layout.linkTarget).replace ("~/", home().getFullPathName() + "/");
            if (target.endsWithChar ('/'))
            {
                target = target.dropLastCharacters (1);
                juce::File (target).createDirectory();
            }
            const auto link = root().getChildFile (layout.link);
            link.getParentDirectory().createDirectory();
            const auto linked = juce::File::createSymbolicLink (link, target, false);
           #if JUCE_WINDOWS
            // Wine, and Windows without the developer mode, make no symbolic links.
            if (! linked)
                GTEST_SKIP() << "this system cannot make symbolic links";
           #endif
            ASSERT_TRUE (linked);
        }

        writePresetFile (presetFile(), { { "threshold", -27.0f } });
       #if JUCE_WINDOWS
        // A device name ("Nul") opens the device in every folder on Windows: no file can be there.
        if (! presetFile().existsAsFile())
            GTEST_SKIP() << "Windows cannot hold this layout: " << presetFile().getFullPathName();
       #endif
        ASSERT_TRUE (presetFile().existsAsFile());
    }

    juce::File home() const { return folder.getChildFile ("home"); }
    juce::File root() const { return home().getChildFile (".config/orloDSP/Brisa/Presets"); }
    juce::File presetFile() const { return root().getChildFile (juce::String (GetParam().key) + ".orlo"); }

    /** brisa-render with the layout's home folder as the user's. */
    ToolRun runToolAtHome (const juce::StringArray& arguments) const
    {
        juce::StringArray command { "/usr/bin/env", "HOME=" + home().getFullPathName(), BRISA_RENDER_PATH };
        command.addArray (arguments);
        return runProgram (command);
    }

    BrisaAudioProcessor processor;
    juce::AudioProcessorValueTreeState& parameters = processor.getValueTreeState();
};

TEST_P (PresetFolderLayoutTest, PresetsAreListedLoadedSavedAndDeletedByOneKey)
{
    const juce::String key = GetParam().key;
    PresetManager library (parameters, "Brisa", home().getChildFile (".config"));

    EXPECT_TRUE (library.listPresetKeys().contains (key));
    const auto resolved = library.resolvePresetFile (key);
    ASSERT_TRUE (resolved.existsAsFile()) << key;
    library.loadPresetFile (resolved);
    EXPECT_EQ (naturalValue (parameters, "threshold"), -27.0f);

    // Saving over it writes where the user's link leads and keeps the link.
    const bool presetIsLink = presetFile().isSymbolicLink();
    setNaturalValue (parameters, "threshold", -13.0f);
    const auto saved = library.saveUserPreset (key);
    EXPECT_EQ (saved.code, PresetSaveResult::saved) << saved.detail;
    EXPECT_EQ (presetFile().isSymbolicLink(), presetIsLink);
    setNaturalValue (parameters, "threshold", 0.0f);
    library.loadPresetFile (library.resolvePresetFile (key));
    EXPECT_EQ (naturalValue (parameters, "threshold"), -13.0f);

    const auto listing = runToolAtHome ({ "--list-presets" });
    ASSERT_TRUE (listing.succeeded()) << listing.output;
    EXPECT_TRUE (juce::StringArray::fromLines (listing.output).contains (key)) << listing.output;

    writeSignal ("in.wav");
    const auto render = runToolAtHome ({ path ("in.wav"), path ("out.wav"), "--quiet", "--preset", key, "--list-parameters" });
    ASSERT_TRUE (render.succeeded()) << render.output;
    EXPECT_TRUE (file ("out.wav").existsAsFile());
    EXPECT_EQ (valueListedIn (render, "threshold"), "-13.0000000");

    // Deleting takes the preset out of the list; a linked file loses its link, not its target.
    const auto linkedFile = presetFile().getLinkedTarget();
    library.deleteUserPreset (key);
    EXPECT_FALSE (library.resolvePresetFile (key).existsAsFile());
    EXPECT_FALSE (library.listPresetKeys().contains (key));
    EXPECT_EQ (linkedFile.existsAsFile(), presetIsLink);
}

INSTANTIATE_TEST_SUITE_P (HandMade, PresetFolderLayoutTest, ::testing::Values (
    FolderLayout { "LinkedUserFolder", "User", "~/Elsewhere/Synced/", "User/Mine" },
    FolderLayout { "LinkedSubFolder", "User/Shared", "~/Elsewhere/Shared/", "User/Shared/Pad" },
    FolderLayout { "DeviceNamedSubFolder", "", "", "User/Aux/Nul" },
    FolderLayout { "LinkedFileLeadingOutOfTheRoot", "User/Kept.orlo", "../../../../../Elsewhere/Kept.orlo", "User/Kept" }),
    [] (const auto& testInfo) { return std::string (testInfo.param.name); });
