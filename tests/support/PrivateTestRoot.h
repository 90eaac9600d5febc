#pragma once

#include <cstdio>
#include <cstdlib>
#include <ftw.h>
#include <string>
#include <sys/stat.h>

namespace testing_helpers
{
/** Gives a test program a private HOME and temporary folder for its whole run, below one fresh
    folder that is removed with everything in it when the object goes. The plug-in installs its
    presets into the user's application-data folder and the tests create and delete preset
    folders there, so a program that cannot isolate itself stops at once instead of running
    against the developer's own folders. The XDG folder variables are cleared so that nothing
    (fontconfig's cache, say) looks past HOME, and TMPDIR points inside the root so that what a
    test or a tool it starts leaves in the temporary folder goes with it.

    Plain POSIX, no JUCE: it is constructed before anything else runs, in programs with and
    without JUCE. */
class PrivateTestRoot
{
public:
    PrivateTestRoot()
    {
        const char* systemTemp = std::getenv ("TMPDIR");
        root = std::string (systemTemp != nullptr && *systemTemp != 0 ? systemTemp : "/tmp") + "/brisa-test-XXXXXX";

        if (::mkdtemp (root.data()) == nullptr)
            refuse ("cannot create " + root);

        const auto home = root + "/home", temp = root + "/tmp";
        if (::mkdir (home.c_str(), 0700) != 0 || ::mkdir (temp.c_str(), 0700) != 0
            || ::setenv ("HOME", home.c_str(), 1) != 0 || ::setenv ("TMPDIR", temp.c_str(), 1) != 0)
        {
            removeAll();
            refuse ("cannot set up a private HOME in " + root);
        }

        for (const char* variable : { "XDG_CONFIG_HOME", "XDG_DATA_HOME", "XDG_CACHE_HOME", "XDG_STATE_HOME" })
            ::unsetenv (variable);
    }

    ~PrivateTestRoot() { removeAll(); }

    const std::string& path() const noexcept { return root; }

    PrivateTestRoot (const PrivateTestRoot&) = delete;
    PrivateTestRoot& operator= (const PrivateTestRoot&) = delete;

private:
    [[noreturn]] static void refuse (const std::string& why)
    {
        std::fprintf (stderr, "%s: the tests refuse to run with the real HOME\n", why.c_str());
        std::exit (EXIT_FAILURE);
    }

    void removeAll() const
    {
        // Depth first and without following links: a link to a folder outside is removed, not what it points at.
        ::nftw (root.c_str(), [] (const char* entry, const struct stat*, int, FTW*) { return std::remove (entry); },
                16, FTW_DEPTH | FTW_PHYS);
    }

    std::string root;
};
} // namespace testing_helpers
