#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#if defined (_WIN32)
 #ifndef NOMINMAX
  #define NOMINMAX
 #endif
 #include <windows.h>
#else
 #include <ftw.h>
 #include <sys/stat.h>
#endif

namespace testing_helpers
{
/** Gives a test program a private HOME and temporary folder for its whole run, below one fresh
    folder that is removed with everything in it when the object goes. The plug-in installs its
    presets into the user's application-data folder and the tests create and delete preset
    folders there, so a program that cannot isolate itself stops at once instead of running
    against the developer's own folders. The XDG folder variables are cleared so that nothing
    (fontconfig's cache, say) looks past HOME, and TMPDIR points inside the root so that what a
    test or a tool it starts leaves in the temporary folder goes with it.

    Windows keeps the presets in the roaming application-data folder, which follows no
    variable: there the tests run only under Wine, in the prefix tests/support/with-wine.sh
    names (a Windows profile of their own, made anew for each run), and refuse anywhere else.

    Plain POSIX or Win32, no JUCE: it is constructed before anything else runs, in programs with
    and without JUCE. */
class PrivateTestRoot
{
public:
   #if defined (_WIN32)
    PrivateTestRoot()
    {
        const char* prefix = std::getenv ("BRISA_WINE_TEST_PREFIX");
        const char* winePrefix = std::getenv ("WINEPREFIX");
        auto* ntdll = ::GetModuleHandleA ("ntdll.dll");
        const bool underWine = ntdll != nullptr && ::GetProcAddress (ntdll, "wine_get_version") != nullptr;

        if (! underWine || prefix == nullptr || *prefix == 0 || winePrefix == nullptr || std::string (prefix) != winePrefix)
            refuse ("not under Wine in the prefix of tests/support/with-wine.sh");

        root = prefix;
    }

    ~PrivateTestRoot() = default;
   #else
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
   #endif

    const std::string& path() const noexcept { return root; }

    PrivateTestRoot (const PrivateTestRoot&) = delete;
    PrivateTestRoot& operator= (const PrivateTestRoot&) = delete;

private:
    [[noreturn]] static void refuse (const std::string& why)
    {
        std::fprintf (stderr, "%s: the tests refuse to run with the real HOME or Windows profile\n", why.c_str());
        std::exit (EXIT_FAILURE);
    }

   #if ! defined (_WIN32)
    void removeAll() const
    {
        // Depth first and without following links: a link to a folder outside is removed, not what it points at.
        ::nftw (root.c_str(), [] (const char* entry, const struct stat*, int, FTW*) { return std::remove (entry); },
                16, FTW_DEPTH | FTW_PHYS);
    }
   #endif

    std::string root;
};
} // namespace testing_helpers
