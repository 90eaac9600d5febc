/*
 * Exercises the Linux tarball from unpacking to removal. The fixture unpacks the archive once for
 * the whole suite, and each test reads that tree through top() and runs its install.sh through
 * install() with the test's own environment. InstalledLayout says where one install mode puts
 * things: userLayout builds it for a HOME, systemLayout for a DESTDIR root. After installing,
 * expectInstalledAsPacked compares the layout with the unpacked tree; after --uninstall,
 * expectNothingLeft checks that the same paths are gone. Each installing test runs its uninstall
 * within the same test and in its own fresh folder.
 */
#include "packaging/PackagingSupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>

// The Linux tarball as a user meets it: unpacked, its install.sh run for the user (a temporary
// HOME) and for every user (into a temporary root through DESTDIR), the installed plug-ins
// loaded from where they went by the host tests, and everything removed again by --uninstall
// while the user's presets stay.

using namespace packaging;

namespace
{
// Every archive entry must sit under this folder, and the archive's file name is this name plus
// ".tar.gz".
std::string topFolderName() { return "Brisa-" + version() + "-linux-x86_64"; }

class LinuxArchive : public ::testing::Test
{
protected:
    // Runs once before the suite, so every test shares one unpacked copy; freshTempFolder first
    // removes any copy left by an earlier run.
    static void SetUpTestSuite()
    {
        unpacked = freshTempFolder ("tarball");
        const auto result = run ({ "tar", "-xzf", artefact (topFolderName() + ".tar.gz").string(), "-C", unpacked.string() });
        ASSERT_EQ (result.status, 0) << result.output;
    }

    static fs::path top() { return unpacked / topFolderName(); }

    // Runs install.sh directly rather than through a shell, so the script's executable bit
    // matters. Options follow the script path in the given order, and environment entries are
    // NAME=value additions.
    static CommandResult install (const std::vector<std::string>& options, const std::vector<std::string>& environment)
    {
        std::vector<std::string> command { (top() / "install.sh").string() };
        command.insert (command.end(), options.begin(), options.end());
        return run (command, environment);
    }

    // Set by SetUpTestSuite and read by every test through top(); being inline static, it is
    // defined inside the class.
    inline static fs::path unpacked;
};

/** What an install put in place, below its folders. */
struct InstalledLayout
{
    // vst3 and lv2 are the folders that receive the bundles, app holds the program files and bin
    // the command links; desktopEntry and icon are the files themselves.
    fs::path vst3, lv2, app, bin, desktopEntry, icon;

    // These seven paths are what an uninstall must remove; the app folder counts as a whole.
    std::vector<fs::path> everything() const { return { vst3 / "Brisa.vst3", lv2 / "Brisa.lv2", app, bin / "brisa", bin / "brisa-render", desktopEntry, icon }; }
};

// The test using this layout sets XDG_DATA_HOME to empty, and these paths expect the entry and
// icon under home/.local/share.
InstalledLayout userLayout (const fs::path& home)
{
    return { home / ".vst3", home / ".lv2", home / ".local/lib/brisa", home / ".local/bin",
             home / ".local/share/applications/brisa.desktop", home / ".local/share/icons/hicolor/128x128/apps/brisa.png" };
}

// The system install runs with DESTDIR=root, so the files land below root/usr/local while the
// links and the menu entry name /usr/local/lib/brisa.
InstalledLayout systemLayout (const fs::path& root)
{
    const auto local = root / "usr/local";
    return { local / "lib/vst3", local / "lib/lv2", local / "lib/brisa", local / "bin",
             local / "share/applications/brisa.desktop", local / "share/icons/hicolor/128x128/apps/brisa.png" };
}

// The layout holds the plug-ins and the application as packed; the commands lead to the program
// where it runs (without DESTDIR), and so does the menu entry.
void expectInstalledAsPacked (const fs::path& top, const InstalledLayout& layout, const fs::path& runningApp)
{
    // treeDifferences is empty only when both trees hold the same files and links with the same
    // bytes, so a stale file in an installed bundle shows up as "not expected".
    EXPECT_EQ (treeDifferences (top / "Brisa.vst3", layout.vst3 / "Brisa.vst3"), "");
    EXPECT_EQ (treeDifferences (top / "Brisa.lv2", layout.lv2 / "Brisa.lv2"), "");
    EXPECT_TRUE (fs::is_regular_file (layout.app / "Brisa"));
    EXPECT_TRUE (fs::is_regular_file (layout.app / "brisa-render"));
    EXPECT_TRUE (fs::is_regular_file (layout.app / "manual/index.html"));
    EXPECT_TRUE (fs::is_regular_file (layout.app / "Montserrat-OFL.txt"));
    // read_symlink returns the stored target without resolving it, so the link must name
    // runningApp literally; under DESTDIR that path lies outside the temporary root.
    EXPECT_EQ (fs::read_symlink (layout.bin / "brisa"), runningApp / "Brisa");
    EXPECT_EQ (fs::read_symlink (layout.bin / "brisa-render"), runningApp / "brisa-render");
    // The Exec line is matched whole between two line ends, so extra arguments or another path
    // fail the check.
    EXPECT_NE (readText (layout.desktopEntry).find ("\nExec=" + (runningApp / "Brisa").string() + "\n"), std::string::npos)
        << readText (layout.desktopEntry);
    EXPECT_TRUE (fs::is_regular_file (layout.icon));
}

void expectNothingLeft (const InstalledLayout& layout)
{
    // symlink_status does not follow links, so a dangling command link left behind still counts as
    // present.
    for (const auto& path : layout.everything())
        EXPECT_FALSE (fs::exists (fs::symlink_status (path))) << path << " is still there";
}
} // namespace

TEST_F (LinuxArchive, HoldsThePluginsTheProgramsTheManualTheLicencesAndTheInstaller)
{
    // --numeric-owner prints owners as uid/gid numbers, so root appears as " 0/0 " whatever names
    // the machine running the tests uses.
    const auto listing = run ({ "tar", "--numeric-owner", "-tzvf", artefact (topFolderName() + ".tar.gz").string() });
    ASSERT_EQ (listing.status, 0) << listing.output;
    for (const auto& line : linesOf (listing.output))
    {
        EXPECT_NE (line.find (" 0/0 "), std::string::npos) << "not owned by root: " << line;
        // Each entry, the top folder's own line included, must have a path that starts with the
        // versioned folder name and a slash.
        EXPECT_NE (line.find (" " + topFolderName() + "/"), std::string::npos) << "outside the one folder: " << line;
    }

    for (const auto* file : { "install.sh", "README.txt", "LICENCE.txt", "Brisa.vst3/Contents/x86_64-linux/Brisa.so",
                              "Brisa.lv2/libBrisa.so", "Brisa.lv2/manifest.ttl", "app/Brisa", "app/brisa-render",
                              "app/manual/index.html", "app/Montserrat-OFL.txt", "app/Jost-OFL.txt", "app/brisa.desktop", "app/brisa.png" })
        EXPECT_TRUE (fs::is_regular_file (top() / file)) << file;

    // Only the owner's execute bit is required.
    for (const auto* program : { "install.sh", "app/Brisa", "app/brisa-render" })
        EXPECT_NE (fs::status (top() / program).permissions() & fs::perms::owner_exec, fs::perms::none) << program;

    // Release binaries carry no symbol tables.
    const auto symbols = run ({ "file", (top() / "app/brisa-render").string(), (top() / "Brisa.vst3/Contents/x86_64-linux/Brisa.so").string() });
    // file reports "not stripped" for a binary that still carries its symbol table.
    EXPECT_EQ (symbols.output.find ("not stripped"), std::string::npos) << symbols.output;
}

TEST_F (LinuxArchive, InstallsForTheUserWhoseHostsLoadThePluginsFromThereAndUninstallsKeepingPresets)
{
    const auto home = freshTempFolder ("user-home");
    // XDG_DATA_HOME is set to empty, so a value from the machine running the tests cannot redirect
    // the menu entry and icon.
    const std::vector<std::string> environment { "HOME=" + home.string(), "XDG_DATA_HOME=" };
    const auto layout = userLayout (home);

    // An earlier version's file inside the bundle, which a fresh copy must not keep.
    fs::create_directories (layout.vst3 / "Brisa.vst3/Contents/Resources");
    // If install.sh copied over the old bundle instead of replacing it, this file would remain,
    // and expectInstalledAsPacked would report it as "not expected".
    std::ofstream (layout.vst3 / "Brisa.vst3/Contents/Resources/left-by-1.0.txt") << "old";
    // A user preset outside every installed path; its bytes must survive --uninstall unchanged.
    const auto preset = home / ".config/orloDSP/Brisa/Presets/User/Mine.orlo";
    fs::create_directories (preset.parent_path());
    std::ofstream (preset) << "<Mine/>";

    const auto installed = install ({}, environment);
    ASSERT_EQ (installed.status, 0) << installed.output;
    std::cout << installed.output;
    // The installer's output must name each destination by its full path.
    for (const auto& place : { layout.vst3 / "Brisa.vst3", layout.lv2 / "Brisa.lv2", layout.bin / "brisa-render", layout.desktopEntry })
        EXPECT_NE (installed.output.find (place.string()), std::string::npos) << "the installer does not say where " << place << " went";
    expectInstalledAsPacked (top(), layout, layout.app);

    // The installed plug-ins as a host loads them: name, parameters, what a user hears.
    expectHostTestsPass (layout.vst3 / "Brisa.vst3", layout.lv2);

    // The command runs through the installed link with the test's HOME, and the factory preset
    // must be listed.
    const auto presets = run ({ (layout.bin / "brisa-render").string(), "--list-presets" }, environment);
    EXPECT_EQ (presets.status, 0) << presets.output;
    EXPECT_NE (presets.output.find ("Factory/Default"), std::string::npos) << presets.output;

    const auto removed = install ({ "--uninstall" }, environment);
    ASSERT_EQ (removed.status, 0) << removed.output;
    expectNothingLeft (layout);
    EXPECT_EQ (readText (preset), "<Mine/>") << "the user's preset is gone";
}

TEST_F (LinuxArchive, HostTestsFailWhereNoPluginIsInstalled)
{
    // The check above means something only if the host tests load from the folders named.
    const auto empty = freshTempFolder ("no-plug-ins");
    // empty/Brisa.vst3 does not exist and empty holds no LV2 bundle, so a zero status here would
    // mean the host tests found plug-ins somewhere else.
    const auto hosted = runHostTests (empty / "Brisa.vst3", empty, installedPluginChecks);
    EXPECT_NE (hosted.status, 0) << hosted.output;
}

TEST_F (LinuxArchive, InstallsForEveryUserIntoTheSystemFoldersAndUninstalls)
{
    const auto root = freshTempFolder ("system-root");
    const std::vector<std::string> environment { "DESTDIR=" + root.string() };
    const auto layout = systemLayout (root);

    // Only DESTDIR changes, so the install writes its /usr/local paths below root.
    const auto installed = install ({ "--system" }, environment);
    ASSERT_EQ (installed.status, 0) << installed.output;
    // The links and the menu entry are expected to name the path without DESTDIR, since they are
    // read on the target system.
    expectInstalledAsPacked (top(), layout, "/usr/local/lib/brisa");

    const auto removed = install ({ "--system", "--uninstall" }, environment);
    ASSERT_EQ (removed.status, 0) << removed.output;
    expectNothingLeft (layout);
}

TEST_F (LinuxArchive, RefusesAnUnknownOption)
{
    // The misspelt option must end the script with status 2 and a message that names it.
    const auto result = install ({ "--sytem" }, {});
    EXPECT_EQ (result.status, 2);
    EXPECT_NE (result.output.find ("unknown option --sytem"), std::string::npos) << result.output;
}
