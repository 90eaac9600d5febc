/*
 * Checks the built Debian package with the system's own tools. Each test asks dpkg-deb or lintian
 * about the file that package() finds in dist/, and fails on what they report. The only shared
 * code is two helpers: package() rebuilds the file name from the configured version on each call,
 * and field() asks dpkg-deb for one control field at a time. The tests do not depend on each
 * other, and the unpacking test works in a fresh temporary root of its own.
 */
#include "packaging/PackagingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <regex>

// The Debian package as the system's tools see it: its control fields (dpkg-deb -I), every part
// in its place (dpkg-deb -c), its plug-ins loaded by the host tests from a temporary root it was
// unpacked into (dpkg-deb -x, never the machine's own folders), and lintian's verdict.

using namespace packaging;

namespace
{
// artefact() records a non-fatal failure when the file is missing but still returns the path, so
// the dpkg-deb calls that follow fail with their own output.
fs::path package() { return artefact ("brisa_" + version() + "_amd64.deb"); }

// Reads one control field and strips trailing line ends, so "sound\n" compares equal to "sound".
// If dpkg-deb fails, the failure is recorded and whatever it printed is still returned, which then
// fails the caller's comparison.
std::string field (const std::string& name)
{
    const auto result = run ({ "dpkg-deb", "--field", package().string(), name });
    EXPECT_EQ (result.status, 0) << result.output;
    auto value = result.output;
    while (! value.empty() && value.back() == '\n')
        value.pop_back();
    return value;
}
} // namespace

TEST (DebianPackage, DeclaresItselfWithDependenciesFromItsBinaries)
{
    // --info runs once up front, so an unreadable archive stops the test with dpkg-deb's message
    // instead of producing one failure per field.
    const auto info = run ({ "dpkg-deb", "--info", package().string() });
    ASSERT_EQ (info.status, 0) << info.output;

    EXPECT_EQ (field ("Package"), "brisa");
    EXPECT_EQ (field ("Version"), version());
    EXPECT_EQ (field ("Architecture"), "amd64");
    EXPECT_EQ (field ("Section"), "sound");
    EXPECT_EQ (field ("Priority"), "optional");
    // The pattern wants a name, a space, and an address in angle brackets with one @ and no
    // spaces, such as "Name <user@host>".
    EXPECT_TRUE (std::regex_match (field ("Maintainer"), std::regex (R"(.+ <[^@ ]+@[^@ ]+>)"))) << field ("Maintainer");
    // The leading "0" keeps std::stoi from throwing on an empty field: a missing Installed-Size
    // reads as 0 and fails the bound instead of aborting the test.
    EXPECT_GT (std::stoi ("0" + field ("Installed-Size")), 10000) << "in KiB";
    // rfind from position 0 can only match at the start, so the Description's first line must
    // begin with the phrase.
    EXPECT_EQ (field ("Description").rfind ("character dynamics compressor", 0), 0u) << field ("Description");

    // dpkg-shlibdeps' work: the C and C++ runtimes and the libraries JUCE links, with versions.
    const auto depends = field ("Depends");
    // Each library is matched together with its opening version clause, so a dependency without a
    // minimum version does not pass.
    for (const auto* library : { "libc6 (>= ", "libstdc++6 (>= ", "libfreetype6 (>= " })
        EXPECT_NE (depends.find (library), std::string::npos) << depends;
    // A leftover "${" would be a substitution variable that was never expanded.
    EXPECT_EQ (depends.find ("${"), std::string::npos) << depends;
}

TEST (DebianPackage, PutsEveryPartInItsPlaceOwnedByRoot)
{
    const auto listing = run ({ "dpkg-deb", "--contents", package().string() });
    ASSERT_EQ (listing.status, 0) << listing.output;

    std::vector<std::string> paths;
    for (const auto& line : linesOf (listing.output))
    {
        // Every listed entry, folders included, must show root/root ownership.
        EXPECT_NE (line.find (" root/root "), std::string::npos) << line;
        // The substring starts at the slash after " .", so "./usr/bin/x" is kept as "/usr/bin/x".
        // For a symbolic link the " -> target" part stays in the string, which is why the expected
        // links below are spelt with their targets.
        const auto at = line.find (" ./");
        if (at != std::string::npos)
            paths.push_back (line.substr (at + 2));
    }
    const auto holds = [&paths] (const std::string& path)
    { return std::find (paths.begin(), paths.end(), path) != paths.end(); };

    for (const auto* path : { "/usr/lib/vst3/Brisa.vst3/Contents/x86_64-linux/Brisa.so",
                              "/usr/lib/vst3/Brisa.vst3/Contents/Resources/manual/index.html",
                              "/usr/lib/lv2/Brisa.lv2/libBrisa.so", "/usr/lib/lv2/Brisa.lv2/manifest.ttl",
                              "/usr/lib/lv2/Brisa.lv2/dsp.ttl", "/usr/lib/brisa/Brisa",
                              "/usr/lib/brisa/manual -> ../../share/doc/brisa/manual", "/usr/bin/brisa -> ../lib/brisa/Brisa",
                              "/usr/bin/brisa-render", "/usr/share/applications/brisa.desktop",
                              "/usr/share/icons/hicolor/128x128/apps/brisa.png", "/usr/share/icons/hicolor/48x48/apps/brisa.png",
                              "/usr/share/man/man1/brisa.1.gz", "/usr/share/man/man1/brisa-render.1.gz",
                              "/usr/share/doc/brisa/copyright", "/usr/share/doc/brisa/changelog.gz",
                              "/usr/share/doc/brisa/manual/index.html", "/usr/share/doc/brisa/manual/manual.css" })
        EXPECT_TRUE (holds (path)) << path;

    // The archive's root entry "./" becomes "/", the only path allowed outside /usr/.
    for (const auto& path : paths)
        EXPECT_TRUE (path.rfind ("/usr/", 0) == 0 || path == "/") << "outside /usr: " << path;
}

TEST (DebianPackage, UnpackedItsPluginsLoadInAHostAndItsProgramsRun)
{
    // dpkg-deb --extract only writes the files out and touches neither dpkg's database nor
    // maintainer scripts, so any empty folder can serve as the root.
    const auto root = freshTempFolder ("deb-root");
    const auto unpacked = run ({ "dpkg-deb", "--extract", package().string(), root.string() });
    ASSERT_EQ (unpacked.status, 0) << unpacked.output;

    expectHostTestsPass (root / "usr/lib/vst3/Brisa.vst3", root / "usr/lib/lv2");

    // The command and the Standalone's manual resolve inside the package.
    EXPECT_TRUE (fs::is_regular_file (root / "usr/lib/brisa/manual/index.html"));
    // canonical follows the link's relative target inside the unpacked root, so equal results show
    // that /usr/bin/brisa resolves within the package.
    EXPECT_EQ (fs::canonical (root / "usr/bin/brisa"), fs::canonical (root / "usr/lib/brisa/Brisa"));
    // The unpacked renderer must run from its own location and name the threshold parameter.
    const auto render = run ({ (root / "usr/bin/brisa-render").string(), "--list-parameters" });
    EXPECT_EQ (render.status, 0) << render.output;
    EXPECT_NE (render.output.find ("threshold"), std::string::npos) << render.output;

    // The copyright file names the fonts' licences and carries their text.
    const auto copyright = readText (root / "usr/share/doc/brisa/copyright");
    for (const auto* text : { "Montserrat", "Jost", "SIL Open Font License, Version 1.1", "PERMISSION & CONDITIONS", "GPL-3" })
        EXPECT_NE (copyright.find (text), std::string::npos) << text;
}

// Lintian, Debian's package checker, finds no error; each warning it still gives is one the
// README's Install section lists with its reason.
TEST (DebianPackage, LintianFindsNoErrorAndEveryWarningIsExplained)
{
    // --fail-on error makes the exit status nonzero only for errors; --tag-display-limit 0 lifts
    // the limit on repeated tags, so each occurrence is listed.
    const auto lintian = run ({ "lintian", "--fail-on", "error", "--tag-display-limit", "0", package().string() });
    EXPECT_EQ (lintian.status, 0) << lintian.output;
    // The whole report goes to the test log whether or not the test passes.
    std::cout << lintian.output;

    const auto readme = readText (sourceFolder() / "README.md");
    // Matches lines such as "W: brisa: some-tag ..." and also "brisa source:", capturing the
    // severity letter and the tag; lines of other severities do not match and are skipped.
    static const std::regex tagLine (R"(^([EW]): brisa[^:]*: ([a-z0-9-]+))");
    for (const auto& line : linesOf (lintian.output))
    {
        std::smatch match;
        if (! std::regex_search (line, match, tagLine))
            continue;
        EXPECT_NE (match[1], "E") << line;
        // A tag counts as explained only when the README spells it inside backticks, for example
        // `some-tag`.
        EXPECT_NE (readme.find ("`" + match[2].str() + "`"), std::string::npos) << "not explained in the README: " << line;
    }
}
