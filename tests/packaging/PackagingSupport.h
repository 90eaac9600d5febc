#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

// What the packaging tests share: the release artefacts in dist/ (scripts/package.sh), programs
// run as a user runs them (installers, install scripts, the host tests), and files compared as
// they were packed and as they were installed.

namespace packaging
{
namespace fs = std::filesystem;

/** The version the build was configured with, which every artefact's name carries. */
std::string version();

/** dist/, where scripts/package.sh wrote the artefacts. */
fs::path distFolder();

/** A release artefact by its name; fails the calling test when it is missing. */
fs::path artefact (const std::string& name);

/** The repository, the Linux build and the Windows build. */
fs::path sourceFolder();
fs::path buildFolder();
fs::path windowsBuildFolder();

/** Where the tests leave what a person should look at (pictures, tables): out/packaging/ in the
    build folder. */
fs::path outputFolder();

/** A new empty folder inside the test program's private temporary folder. */
fs::path freshTempFolder (const std::string& name);

struct CommandResult
{
    int status = -1; // the exit status, or -1 when the program could not run or was killed
    std::string output; // standard output and error together
};

/** Runs a program (looked up in PATH, no shell) with the given variables added to the
    environment ("NAME=value"), in the folder given (the current one when empty), and waits for
    it. Output goes through a file, not a pipe, so that helpers the program leaves running (Wine's
    services) cannot hold the caller up. */
CommandResult run (const std::vector<std::string>& command, const std::vector<std::string>& environment = {},
                   const fs::path& workingFolder = {});

/** Calls check until it answers true, a quarter of a second apart, for at most the seconds
    given (a generous bound, not a measure); its last answer. For what another process finishes
    in its own time, such as an uninstaller that has restarted itself from the temporary folder. */
bool waitUntil (const std::function<bool()>& check, int seconds);

/** The text of a file, empty when it cannot be read. */
std::string readText (const fs::path& file);

/** Every file and symbolic link below a folder by its path relative to it ('/'-separated, sorted). */
std::vector<std::string> relativeFiles (const fs::path& folder);

/** Describes how two trees differ (files only on one side, files whose bytes differ), empty when
    they hold the same files with the same bytes. */
std::string treeDifferences (const fs::path& expected, const fs::path& actual);

/** The lines of a text, without their line ends. */
std::vector<std::string> linesOf (const std::string& text);

/** How many tests a GoogleTest program's output says passed (0 when none or it failed). */
int passedTestCount (const std::string& output);

/** The host tests (tests/host) that an installed copy of the plug-ins must pass: in both formats
    the identity and the parameters with their defaults, the LV2 ports, and what a user hears
    (compression at the defaults, the input untouched under Bypass, a threshold change). */
inline const std::string installedPluginChecks = "*HostedIdentity.*:HostedLv2Ports.*:*HostedProcessing.CompressesAtTheDefaults*";

/** The built Linux host tests, run with the plug-ins they load moved to installed copies; passes
    the calling test when they pass, and says why not otherwise. */
CommandResult runHostTests (const fs::path& vst3Bundle, const fs::path& lv2Folder, const std::string& filter);
void expectHostTestsPass (const fs::path& vst3Bundle, const fs::path& lv2Folder);
} // namespace packaging
