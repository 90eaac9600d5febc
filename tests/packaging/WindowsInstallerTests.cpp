#include "packaging/PackagingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iomanip>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>

// The Windows installer as a user meets it, under Wine in a prefix of the build's own, made
// fresh for this suite and shared by its tests, which run in order as a user's machine goes:
// the pages pictured and cancelled; an older version installed, then upgraded; the files, the
// entry in Apps & Features, the installed VST3 in a Windows host and the installed Standalone;
// a silent uninstall that keeps the user's presets; an install without the Standalone; and a
// signed installer whose uninstaller is signed too. Wine runs everything as an administrator,
// so Windows' request for elevation is never shown here.

using namespace packaging;

namespace
{
const std::string uninstallRoot = R"(HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall)";
const std::string uninstallKey = uninstallRoot + R"(\orloDSP Brisa)";

using RegistryValues = std::map<std::string, std::string>;

/** The keys and values of a `reg query` listing, by key. */
std::map<std::string, RegistryValues> parseRegistryListing (const std::string& listing)
{
    static const std::regex value (R"(^    (.+?)    (REG_[A-Z_]+)    ?(.*)$)");
    std::map<std::string, RegistryValues> keys;
    std::string key;
    for (const auto& line : linesOf (listing))
    {
        std::smatch match;
        if (line.rfind ("HKEY_", 0) == 0)
            keys[key = line];
        else if (! key.empty() && std::regex_match (line, match, value))
            keys[key][match[1]] = match[3];
    }
    return keys;
}

/** A version number one step below: its last non-zero part lowered (1.3.4 gives 1.3.3). */
std::string lowerVersion (const std::string& version)
{
    std::vector<int> parts;
    std::istringstream in (version);
    for (std::string part; std::getline (in, part, '.');)
        parts.push_back (std::stoi (part));
    for (auto part = parts.rbegin(); part != parts.rend(); ++part)
        if (*part > 0)
        {
            --*part;
            break;
        }
    std::string lowered;
    for (const auto part : parts)
        lowered += (lowered.empty() ? "" : ".") + std::to_string (part);
    return lowered;
}

/** Prints how long a step took, for the record (never a verdict). */
class StepClock
{
public:
    explicit StepClock (std::string stepName) : name (std::move (stepName)) {}
    ~StepClock()
    {
        const std::chrono::duration<double> seconds = std::chrono::steady_clock::now() - start;
        std::cout << "[ timing ] " << name << ": " << std::fixed << std::setprecision (1) << seconds.count() << " s" << std::endl;
    }

private:
    std::string name;
    std::chrono::steady_clock::time_point start = std::chrono::steady_clock::now();
};

class WindowsInstaller : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        prefix = buildFolder() / "packaging-tests" / "wine-prefix";
        StepClock clock ("a fresh Wine prefix");
        const auto made = run ({ withWine(), prefix.string(), "--fresh" });
        ASSERT_EQ (made.status, 0) << made.output;
    }

    static void TearDownTestSuite()
    {
        run ({ "wineserver", "-k" }, { "WINEPREFIX=" + prefix.string() });
    }

    static std::string withWine() { return (sourceFolder() / "tests/support/with-wine.sh").string(); }

    /** A program run under Wine in the suite's prefix. */
    static CommandResult wine (std::vector<std::string> command, const std::vector<std::string>& environment = {})
    {
        command.insert (command.begin(), { withWine(), prefix.string() });
        return run (command, environment);
    }

    static fs::path setup() { return artefact ("Brisa-" + version() + "-windows-x64-setup.exe"); }

    static CommandResult installSilently (const fs::path& installer, const std::vector<std::string>& switches = {})
    {
        std::vector<std::string> command { installer.string(), "/S" };
        command.insert (command.end(), switches.begin(), switches.end());
        return wine (command);
    }

    /** An installer of this release's payload (staged by scripts/package.sh), built here under
        another version or signed; quickly compressed, as its size does not matter. */
    static fs::path makeInstaller (const std::string& name, const std::string& installerVersion,
                                   const std::vector<std::string>& environment = {})
    {
        const auto installer = freshTempFolder ("installers-" + name) / (name + "-setup.exe");
        const auto made = run ({ (sourceFolder() / "packaging/windows/make-installer.sh").string(), "--version", installerVersion,
                                 "--compressor", "zlib", (buildFolder() / "packaging/windows").string(), installer.string() },
                               environment);
        EXPECT_EQ (made.status, 0) << made.output;
        return installer;
    }

    static fs::path driveC() { return prefix / "drive_c"; }
    static fs::path vst3Bundle() { return driveC() / "Program Files/Common Files/VST3/Brisa.vst3"; }
    static fs::path makerFolder() { return driveC() / "Program Files/orloDSP"; }
    static fs::path appFolder() { return makerFolder() / "Brisa"; }
    static fs::path shortcut() { return driveC() / "ProgramData/Microsoft/Windows/Start Menu/Programs/Brisa.lnk"; }
    static fs::path stage() { return buildFolder() / "packaging/windows"; }

    /** The user's roaming application data (%APPDATA%), where the presets live. */
    static fs::path roamingFolder()
    {
        for (const auto& user : fs::directory_iterator (driveC() / "users"))
            if (user.path().filename() != "Public")
                return user.path() / "AppData/Roaming";
        return {};
    }

    static fs::path userPreset() { return roamingFolder() / "orloDSP/Brisa/Presets/User/Kept.orlo"; }

    /** The entry's values in a registry view (64 or 32); empty when the key is not there. */
    static RegistryValues entry (int view = 64)
    {
        const auto listing = wine ({ "reg", "query", uninstallKey, "/reg:" + std::to_string (view) });
        if (listing.status != 0)
            return {};
        const auto keys = parseRegistryListing (listing.output);
        return keys.empty() ? RegistryValues {} : keys.begin()->second;
    }

    /** The DisplayVersion of every entry in Apps & Features named Brisa. */
    static std::vector<std::string> brisaEntries()
    {
        const auto listing = wine ({ "reg", "query", uninstallRoot, "/s", "/reg:64" });
        EXPECT_EQ (listing.status, 0) << listing.output;
        std::vector<std::string> versions;
        for (const auto& [key, values] : parseRegistryListing (listing.output))
            if (values.count ("DisplayName") != 0 && values.at ("DisplayName") == "Brisa")
                versions.push_back (values.count ("DisplayVersion") != 0 ? values.at ("DisplayVersion") : "");
        return versions;
    }

    /** Runs the quiet uninstall command Apps & Features has, as Windows would, and waits for it:
        the uninstaller restarts itself from the temporary folder and returns at once, and removes
        the entry last. */
    static void uninstallSilently()
    {
        const auto quiet = entry()["QuietUninstallString"];
        std::smatch match;
        ASSERT_TRUE (std::regex_match (quiet, match, std::regex (R"re("([^"]+)" /S)re"))) << quiet;
        StepClock clock ("silent uninstall");
        const auto started = wine ({ match[1], "/S" });
        ASSERT_EQ (started.status, 0) << started.output;
        ASSERT_TRUE (waitUntil ([] { return entry().empty(); }, 120)) << "the entry in Apps & Features stays";
    }

    static void expectNothingInstalled()
    {
        EXPECT_FALSE (fs::exists (vst3Bundle())) << "VST3 bundle";
        EXPECT_FALSE (fs::exists (makerFolder())) << "application folder";
        EXPECT_FALSE (fs::exists (shortcut())) << "Start-menu shortcut";
        EXPECT_TRUE (entry().empty()) << "entry in Apps & Features";
    }

    inline static fs::path prefix;
};
} // namespace

TEST_F (WindowsInstaller, ShowsItsPagesAndCancelsLeavingNothing)
{
    const auto out = outputFolder();
    const auto shown = run ({ (sourceFolder() / "tests/packaging/installer-pictures.sh").string(), prefix.string(), setup().string(), out.string() });
    ASSERT_EQ (shown.status, 0) << shown.output;

    // Pictures for a person to look at; here only that each shows a page of its own.
    for (const auto* page : { "installer-welcome.png", "installer-licence.png", "installer-components.png" })
    {
        const auto size = run ({ "identify", "-format", "%w %h %k", (out / page).string() });
        EXPECT_EQ (size.status, 0) << size.output;
        std::istringstream in (size.output);
        int width = 0, height = 0, colours = 0;
        in >> width >> height >> colours;
        EXPECT_GT (width, 400) << page;
        EXPECT_GT (height, 300) << page;
        EXPECT_GT (colours, 16) << page << " shows hardly anything";
    }
    EXPECT_NE (readText (out / "installer-welcome.png"), readText (out / "installer-components.png"));

    expectNothingInstalled();
}

TEST_F (WindowsInstaller, UpgradesAnOlderVersionLeavingOneEntryWithTheNewVersion)
{
    const auto older = lowerVersion (version());
    const auto olderInstaller = makeInstaller ("older", older);
    {
        StepClock clock ("silent install of " + older);
        const auto installed = installSilently (olderInstaller);
        ASSERT_EQ (installed.status, 0) << installed.output;
    }
    ASSERT_EQ (brisaEntries(), std::vector<std::string> { older });

    // The user saves a preset while the older version is installed.
    fs::create_directories (userPreset().parent_path());
    std::ofstream (userPreset()) << "<Kept/>";

    StepClock clock ("silent upgrade to " + version());
    const auto upgraded = installSilently (setup());
    ASSERT_EQ (upgraded.status, 0) << upgraded.output;
    EXPECT_EQ (brisaEntries(), std::vector<std::string> { version() });
}

TEST_F (WindowsInstaller, PutsEveryFileWhereItBelongsAndRegistersInTheSixtyFourBitView)
{
    // The same files as staged, and as the zip holds them.
    EXPECT_EQ (treeDifferences (stage() / "vst3/Brisa.vst3", vst3Bundle()), "");
    const auto zip = freshTempFolder ("zip");
    const auto unzipped = run ({ "unzip", "-q", artefact ("Brisa-" + version() + "-windows-x64.zip").string(), "-d", zip.string() });
    ASSERT_EQ (unzipped.status, 0) << unzipped.output;
    const auto zipTop = zip / ("Brisa-" + version() + "-windows-x64");
    EXPECT_EQ (treeDifferences (zipTop / "VST3/Brisa.vst3", vst3Bundle()), "");
    EXPECT_TRUE (fs::is_regular_file (zipTop / "INSTALL.txt"));

    // The application's folder holds the uninstaller and the icon besides.
    fs::create_directories (zip / "installed-app");
    fs::copy (appFolder(), zip / "installed-app", fs::copy_options::recursive);
    for (const auto* installersOwn : { "Uninstall.exe", "Brisa.ico" })
        fs::remove (zip / "installed-app" / installersOwn);
    EXPECT_EQ (treeDifferences (zipTop / "Brisa", zip / "installed-app"), "");

    EXPECT_TRUE (fs::is_regular_file (appFolder() / "Brisa.exe"));
    EXPECT_TRUE (fs::is_regular_file (appFolder() / "brisa-render.exe"));
    EXPECT_TRUE (fs::is_regular_file (appFolder() / "manual/index.html"));
    EXPECT_TRUE (fs::is_regular_file (appFolder() / "Uninstall.exe"));
    EXPECT_TRUE (fs::is_regular_file (shortcut()));

    auto values = entry (64);
    EXPECT_EQ (values["DisplayName"], "Brisa");
    EXPECT_EQ (values["DisplayVersion"], version());
    EXPECT_EQ (values["Publisher"], "orloDSP");
    EXPECT_EQ (values["InstallLocation"], R"(C:\Program Files\orloDSP\Brisa)");
    EXPECT_EQ (values["DisplayIcon"], R"(C:\Program Files\orloDSP\Brisa\Brisa.ico)");
    EXPECT_EQ (values["UninstallString"], R"("C:\Program Files\orloDSP\Brisa\Uninstall.exe")");
    EXPECT_EQ (values["QuietUninstallString"], R"("C:\Program Files\orloDSP\Brisa\Uninstall.exe" /S)");

    // The size Apps & Features shows, in KiB, within a few per cent of what was installed.
    std::uintmax_t bytes = 0;
    for (const auto& folder : { vst3Bundle(), appFolder() })
        for (const auto& file : relativeFiles (folder))
            bytes += fs::file_size (folder / file);
    const auto estimated = std::stoul (values["EstimatedSize"], nullptr, 16);
    EXPECT_NEAR ((double) estimated, (double) bytes / 1024.0, (double) bytes / 1024.0 * 0.05) << values["EstimatedSize"];

    // Not in the 32-bit view (WOW6432Node), where a 32-bit installer would have put it.
    EXPECT_TRUE (entry (32).empty());
}

// The installed VST3 from C:\Program Files\Common Files\VST3 in the Windows host: the same
// identity (name, manufacturer, buses) and 20 parameters as the Linux build's VST3, line by line,
// and the same audio for a table of settings to within the two C runtimes' rounding (the Linux
// build's host tests show that audio compressed).
TEST_F (WindowsInstaller, InstalledVst3LoadsInAWindowsHostAndSoundsAsOnLinux)
{
    const auto exchange = freshTempFolder ("installed-vst3-exchange");
    const auto linuxSide = run ({ BRISA_HOST_TESTS, "--gtest_filter=Vst3Exchange.WritesItsSide" },
                                { "BRISA_DRIFT_SEED=20250611", "BRISA_EXCHANGE_OUT=" + (exchange / "linux").string() });
    ASSERT_EQ (linuxSide.status, 0) << linuxSide.output;
    const auto description = linesOf (readText (exchange / "linux/description.txt"));
    for (const auto* line : { "name: Brisa", "parameters: 20" })
        EXPECT_NE (std::find (description.begin(), description.end(), line), description.end()) << line;

    StepClock clock ("the installed VST3 in the Windows host");
    const auto host = windowsBuildFolder() / "tests/windows/BrisaWindowsHostTests.exe";
    const auto hosted = wine ({ host.string(), "--gtest_filter=Vst3Exchange.MatchesTheOtherSide" },
                              { "BRISA_DRIFT_SEED=20250611",
                                R"(BRISA_TEST_VST3=C:\Program Files\Common Files\VST3\Brisa.vst3\Contents\x86_64-win\Brisa.vst3)",
                                "BRISA_EXCHANGE_IN=" + (exchange / "linux").string(),
                                "BRISA_EXCHANGE_OUT=" + (exchange / "windows").string() });
    EXPECT_EQ (hosted.status, 0) << hosted.output;
    EXPECT_EQ (passedTestCount (hosted.output), 1) << hosted.output;
    fs::copy_file (exchange / "windows/render-differences.txt", outputFolder() / "installed-vst3-render-differences.txt",
                   fs::copy_options::overwrite_existing);
}

TEST_F (WindowsInstaller, InstalledStandaloneStarts)
{
    StepClock clock ("the installed Standalone's window");
    const auto picture = outputFolder() / "installed-standalone.png";
    fs::remove (picture);
    // By the installed file's path in the prefix, which Wine names C:\Program Files\orloDSP\Brisa\Brisa.exe.
    const auto started = run ({ (sourceFolder() / "scripts/screenshot-standalone.sh").string(), picture.string(), withWine(), prefix.string() },
                              { "BRISA_STANDALONE=" + (appFolder() / "Brisa.exe").string(), "BRISA_BUILD_DIR=" + buildFolder().string() });
    EXPECT_EQ (started.status, 0) << started.output;
    EXPECT_TRUE (fs::is_regular_file (picture));

    // It set up the factory presets in the user's folder, as on every first start.
    EXPECT_TRUE (fs::is_regular_file (roamingFolder() / "orloDSP/Brisa/Presets/Factory/Default.orlo"));
}

TEST_F (WindowsInstaller, UninstallsSilentlyKeepingTheUsersPresets)
{
    ASSERT_FALSE (entry().empty()) << "nothing installed to uninstall";
    uninstallSilently();
    expectNothingInstalled();
    EXPECT_EQ (readText (userPreset()), "<Kept/>") << "the user's preset is gone";
    EXPECT_TRUE (fs::is_regular_file (roamingFolder() / "orloDSP/Brisa/Presets/Factory/Default.orlo"));
}

TEST_F (WindowsInstaller, LeavesTheStandaloneOutWhenAsked)
{
    {
        StepClock clock ("silent install without the Standalone");
        const auto installed = installSilently (setup(), { "/NOSTANDALONE" });
        ASSERT_EQ (installed.status, 0) << installed.output;
    }
    EXPECT_EQ (treeDifferences (stage() / "vst3/Brisa.vst3", vst3Bundle()), "");
    EXPECT_FALSE (fs::exists (appFolder() / "Brisa.exe"));
    EXPECT_FALSE (fs::exists (appFolder() / "brisa-render.exe"));
    EXPECT_FALSE (fs::exists (appFolder() / "manual"));
    EXPECT_FALSE (fs::exists (shortcut()));
    EXPECT_EQ (brisaEntries(), std::vector<std::string> { version() });

    uninstallSilently();
    expectNothingInstalled();
}

TEST_F (WindowsInstaller, SignedInstallerAndItsUninstallerVerify)
{
    // A throwaway self-signed code-signing certificate.
    const auto keys = freshTempFolder ("signing");
    const auto certificate = keys / "certificate.pem", key = keys / "key.pem";
    const auto made = run ({ "openssl", "req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", "/CN=Brisa test signer",
                             "-addext", "extendedKeyUsage=codeSigning", "-keyout", key.string(), "-out", certificate.string() });
    ASSERT_EQ (made.status, 0) << made.output;

    const auto verify = [&certificate] (const fs::path& program)
    { return run ({ "osslsigncode", "verify", "-CAfile", certificate.string(), "-in", program.string() }); };

    // Without a certificate nothing is signed.
    EXPECT_NE (verify (setup()).status, 0);

    const auto signedInstaller = makeInstaller ("signed", version(), { "BRISA_SIGN_CERT=" + certificate.string(), "BRISA_SIGN_KEY=" + key.string() });
    const auto installerVerified = verify (signedInstaller);
    EXPECT_EQ (installerVerified.status, 0) << installerVerified.output;

    const auto installed = installSilently (signedInstaller, { "/NOSTANDALONE" });
    ASSERT_EQ (installed.status, 0) << installed.output;
    const auto uninstallerVerified = verify (appFolder() / "Uninstall.exe");
    EXPECT_EQ (uninstallerVerified.status, 0) << uninstallerVerified.output;

    uninstallSilently();
    expectNothingInstalled();
}
