/*
 * Decides whether a file lies in the test process's profile. Under Windows it asks Wine, through a
 * kernel32 export looked up at run time, for the file's Unix path and checks it against the folder
 * that BRISA_WINE_TEST_PREFIX names; elsewhere it checks that the file lies below HOME.
 */
#include "support/TestProfile.h"

#if JUCE_WINDOWS
 #include <windows.h>
#endif

namespace testing_helpers
{
#if JUCE_WINDOWS
namespace
{
/** The Linux path Wine gives a Windows path (its own translation); empty outside Wine. */
juce::String unixPathOf (const juce::File& file)
{
    using UnixFileName = char* (CDECL*) (const wchar_t*);
    auto* kernel = ::GetModuleHandleW (L"kernel32.dll");
    const auto translate = kernel != nullptr ? reinterpret_cast<UnixFileName> (reinterpret_cast<void*> (::GetProcAddress (kernel, "wine_get_unix_file_name")))
                                             : nullptr;
    if (translate == nullptr)
        return {};

    char* path = translate (file.getFullPathName().toWideCharPointer());
    if (path == nullptr)
        return {};

    const auto text = juce::String::fromUTF8 (path);
    ::HeapFree (::GetProcessHeap(), 0, path);
    return text;
}
} // namespace

bool isInTestProfile (const juce::File& file)
{
    const auto prefix = juce::SystemStats::getEnvironmentVariable ("BRISA_WINE_TEST_PREFIX", {});
    const auto path = unixPathOf (file);
    // The added slash keeps a sibling folder from matching: with prefix /tmp/p, /tmp/p/x passes
    // and /tmp/p2/x fails. Without the isNotEmpty check, an unset variable would make every path
    // match.
    return prefix.isNotEmpty() && path.startsWith (prefix + "/");
}
#else
bool isInTestProfile (const juce::File& file)
{
    // A file at any depth below HOME counts.
    return file.isAChildOf (juce::File (juce::SystemStats::getEnvironmentVariable ("HOME", {})));
}
#endif
} // namespace testing_helpers
