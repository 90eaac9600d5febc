/*
 * Implements the shared helpers for the packaging tests: folders fixed at build time, a process
 * runner, and file-tree comparisons. Every external tool, installer and host-test run goes through
 * run(). It forks a child that writes standard output and error into a temporary file, and the
 * parent reads that file back after the child ends. treeDifferences builds on relativeFiles and
 * readText. runHostTests and expectHostTestsPass add environment settings and result checks on top
 * of run().
 */
#include "packaging/PackagingSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace packaging
{
// These macros are fixed when this file is compiled, so moving a folder needs a rebuild of the
// tests.
std::string version() { return BRISA_VERSION; }
fs::path sourceFolder() { return BRISA_SOURCE_DIR; }
fs::path buildFolder() { return BRISA_BUILD_DIR; }
fs::path windowsBuildFolder() { return BRISA_WINDOWS_BUILD_DIR; }
fs::path distFolder() { return BRISA_DIST_DIR; }

fs::path artefact (const std::string& name)
{
    const auto file = distFolder() / name;
    // A non-fatal expectation: the path is returned anyway, so the calling test continues and its
    // next command fails with its own message.
    EXPECT_TRUE (fs::is_regular_file (file)) << file << " is missing: run scripts/package.sh first";
    return file;
}

fs::path outputFolder()
{
    const auto folder = buildFolder() / "out" / "packaging";
    fs::create_directories (folder);
    return folder;
}

fs::path freshTempFolder (const std::string& name)
{
    // TMPDIR is the test program's private temporary folder (PrivateTestRoot).
    const char* temp = std::getenv ("TMPDIR");
    auto folder = fs::path (temp != nullptr ? temp : "/tmp") / name;
    // remove_all runs first, so a folder left by an earlier run starts empty. The name alone picks
    // the folder, so two calls with one name share it, and the second call wipes the first one's
    // contents.
    fs::remove_all (folder);
    fs::create_directories (folder);
    return folder;
}

CommandResult run (const std::vector<std::string>& command, const std::vector<std::string>& environment,
                   const fs::path& workingFolder)
{
    CommandResult result;
    // mkstemp replaces the XXXXXX in place, so outputName then holds the real path used for
    // reading and unlinking.
    char outputName[] = "/tmp/brisa-packaging-output-XXXXXX";
    const auto outputFile = ::mkstemp (outputName);
    // The default result, status -1 with no output.
    if (outputFile < 0 || command.empty())
        return result;

    // execvp takes a null-terminated array of char*. The strings still belong to command, which
    // lives until the child has exec'd.
    std::vector<char*> arguments;
    for (const auto& word : command)
        arguments.push_back (const_cast<char*> (word.c_str()));
    arguments.push_back (nullptr);

    const auto child = ::fork();
    if (child == 0)
    {
        // putenv in the child changes only the environment that execvp passes on, never the
        // parent's. An entry such as "XDG_DATA_HOME=" sets the variable to empty rather than
        // removing it.
        for (const auto& assignment : environment)
            ::putenv (const_cast<char*> (assignment.c_str()));
        // 126 for an unusable working folder and 127 for a program execvp cannot start, so the
        // caller sees an exit status for either case.
        if (! workingFolder.empty() && ::chdir (workingFolder.c_str()) != 0)
            ::_exit (126);
        // Standard input reads /dev/null, so a program that prompts gets end of file at once.
        // Output and error share one file, so their text interleaves in the order written.
        const auto nothing = ::open ("/dev/null", O_RDONLY);
        ::dup2 (nothing, 0);
        ::dup2 (outputFile, 1);
        ::dup2 (outputFile, 2);
        ::execvp (arguments[0], arguments.data());
        ::_exit (127);
    }

    int status = 0;
    // Only a normal exit sets the status; a failed fork or a child killed by a signal leaves -1.
    if (child > 0 && ::waitpid (child, &status, 0) == child && WIFEXITED (status))
        result.status = WEXITSTATUS (status);

    ::close (outputFile);
    // The file is read only after the child has ended, so it is complete.
    result.output = readText (outputName);
    ::unlink (outputName);
    return result;
}

bool waitUntil (const std::function<bool()>& check, int seconds)
{
    // With seconds = 10 there are roughly forty checks a quarter second apart, then one last check
    // after the deadline.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds (seconds);
    while (! check())
    {
        // One final call past the deadline, so a condition met during the last sleep still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return check();
        std::this_thread::sleep_for (std::chrono::milliseconds (250));
    }
    return true;
}

std::string readText (const fs::path& file)
{
    // Binary mode keeps the bytes as they are; a missing or unreadable file yields an empty
    // string.
    std::ifstream in (file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

std::vector<std::string> relativeFiles (const fs::path& folder)
{
    std::vector<std::string> files;
    std::error_code error;
    // Any error, such as a missing folder, ends the walk with what was gathered so far, so a
    // missing tree reads as empty. Links to folders are listed themselves and not descended into.
    for (fs::recursive_directory_iterator entry (folder, error), end; ! error && entry != end; entry.increment (error))
        if (entry->is_symlink() || entry->is_regular_file())
            files.push_back (fs::relative (entry->path(), folder).generic_string());
    // Sorted so that treeDifferences can use binary_search.
    std::sort (files.begin(), files.end());
    return files;
}

std::string treeDifferences (const fs::path& expected, const fs::path& actual)
{
    // readText follows links, so links compare by their targets' content. Example: expected {a, b}
    // and actual {b, c} with equal b give "missing: a" and "not expected: c".
    const auto expectedFiles = relativeFiles (expected), actualFiles = relativeFiles (actual);
    std::ostringstream differences;
    for (const auto& file : expectedFiles)
        if (! std::binary_search (actualFiles.begin(), actualFiles.end(), file))
            differences << "missing: " << file << "\n";
        else if (readText (expected / file) != readText (actual / file))
            differences << "differs: " << file << "\n";
    for (const auto& file : actualFiles)
        if (! std::binary_search (expectedFiles.begin(), expectedFiles.end(), file))
            differences << "not expected: " << file << "\n";
    return differences.str();
}

std::vector<std::string> linesOf (const std::string& text)
{
    std::vector<std::string> lines;
    std::istringstream in (text);
    // getline drops the '\n' and a trailing '\r' is removed too, so Windows line ends split the
    // same way. A last line without '\n' is kept, and a final newline adds no empty line.
    for (std::string line; std::getline (in, line);)
    {
        if (! line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back (line);
    }
    return lines;
}

int passedTestCount (const std::string& output)
{
    std::smatch match;
    static const std::regex passed (R"(\[  PASSED  \] (\d+) tests?\.)");
    // Any "[  FAILED  ]" line gives 0 even when a summary is present. Otherwise the first summary
    // is read: "[  PASSED  ] 3 tests." gives 3 and "1 test." gives 1.
    if (output.find ("[  FAILED  ]") != std::string::npos || ! std::regex_search (output, match, passed))
        return 0;
    return std::stoi (match[1]);
}

CommandResult runHostTests (const fs::path& vst3Bundle, const fs::path& lv2Folder, const std::string& filter)
{
    // LV2_PATH too, so that the LV2 world sees the installed folder alone.
    return run ({ BRISA_HOST_TESTS, "--gtest_filter=" + filter },
                { "BRISA_TEST_VST3=" + vst3Bundle.string(), "BRISA_TEST_LV2_FOLDER=" + lv2Folder.string(),
                  "LV2_PATH=" + lv2Folder.string() });
}

void expectHostTestsPass (const fs::path& vst3Bundle, const fs::path& lv2Folder)
{
    const auto hosted = runHostTests (vst3Bundle, lv2Folder, installedPluginChecks);
    EXPECT_EQ (hosted.status, 0) << hosted.output;
    // The count also fails the test when the filter matched no test at all, even if that run exits
    // with status 0.
    EXPECT_GT (passedTestCount (hosted.output), 0) << hosted.output;
}
} // namespace packaging
