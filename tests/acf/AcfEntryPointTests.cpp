/*
 * Loads the built plug-in library through the operating system's loader and checks its exported
 * entry points as a host would see them. The fixture opens the library by a path set at build
 * time. SetUp resolves every entry point by name and fails if any is missing, and TearDown closes
 * the library. One test checks the identity that registration reports and the errors for null
 * pointers. The other checks that the factory is refused before start-up, that live instances
 * block unloading and shutdown, and that both are allowed again once every instance is destroyed.
 */
#include <gtest/gtest.h>

#include "plugin/acf/AcfEntryPoints.h"

#if defined (_WIN32)
 #include <windows.h>
#else
 #include <dlfcn.h>
#endif

#include <cstring>
#include <string>

namespace
{
// The system's own loader, as a host uses it.
#if defined (_WIN32)
void* openLibrary (const char* path) { return reinterpret_cast<void*> (::LoadLibraryA (path)); }
void* findSymbol (void* library, const char* name) { return reinterpret_cast<void*> (::GetProcAddress (static_cast<HMODULE> (library), name)); }
void closeLibrary (void* library) { ::FreeLibrary (static_cast<HMODULE> (library)); }
// The loader's numeric error code, as text, for the failure message.
std::string loaderError() { return "LoadLibrary error " + std::to_string (::GetLastError()); }
#else
// RTLD_NOW resolves every undefined symbol at load time, so a missing dependency fails here rather
// than on first use. RTLD_LOCAL keeps the library's symbols out of the global scope.
void* openLibrary (const char* path) { return dlopen (path, RTLD_NOW | RTLD_LOCAL); }
void* findSymbol (void* library, const char* name) { return dlsym (library, name); }
void closeLibrary (void* library) { dlclose (library); }
std::string loaderError() { return dlerror(); }
#endif

// The library loaded as a host would: by path, resolving every entry point by name.
class AcfLibrary : public ::testing::Test
{
protected:
    void* library = nullptr;

    decltype (&ACFStartup) startup = nullptr;
    decltype (&ACFShutdown) shutdown = nullptr;
    decltype (&ACFGetSDKVersion) getVersion = nullptr;
    decltype (&ACFRegisterPlugin) registerPlugin = nullptr;
    decltype (&ACFRegisterComponent) registerComponent = nullptr;
    decltype (&ACFGetClassFactory) getClassFactory = nullptr;
    decltype (&ACFCanUnloadNow) canUnloadNow = nullptr;

    template <typename Function>
    void resolve (Function& function, const char* name)
    {
        // The function pointer type comes from the entry point's own declaration, so changing that
        // declaration changes what the test calls.
        function = reinterpret_cast<Function> (findSymbol (library, name));
        // A fatal assertion here returns only from resolve, so SetUp goes on resolving the rest.
        // googletest then skips the test body, because SetUp recorded a fatal failure.
        ASSERT_NE (function, nullptr) << name << " is not exported";
    }

    void SetUp() override
    {
        library = openLibrary (BRISA_ACF_LIBRARY);
        // Fails before any symbol lookup, with the loader's own error text.
        ASSERT_NE (library, nullptr) << loaderError();

        resolve (startup, "ACFStartup");
        resolve (shutdown, "ACFShutdown");
        resolve (getVersion, "ACFGetSDKVersion");
        resolve (registerPlugin, "ACFRegisterPlugin");
        resolve (registerComponent, "ACFRegisterComponent");
        resolve (getClassFactory, "ACFGetClassFactory");
        resolve (canUnloadNow, "ACFCanUnloadNow");
    }

    void TearDown() override
    {
        // The handle is null when opening failed, and then there is nothing to close.
        if (library != nullptr)
            closeLibrary (library);
    }
};

uint32_t fourCC (const char* code)
{
    // Packs four characters with the first in the top byte: "ABCD" gives 0x41424344.
    return (uint32_t) code[0] << 24 | (uint32_t) code[1] << 16 | (uint32_t) code[2] << 8 | (uint32_t) code[3];
}
} // namespace

TEST_F (AcfLibrary, RegistrationReportsTheIdentity)
{
    // Start-up comes before any registration call.
    ASSERT_EQ (startup (nullptr), acfOk);

    AcfPluginIdentity identity {};
    ASSERT_EQ (registerPlugin (nullptr, &identity), acfOk);
    EXPECT_STREQ (identity.name, "Brisa");
    EXPECT_STREQ (identity.manufacturer, "orloDSP");
    EXPECT_STREQ (identity.effectIdentifier, "com.orloDSP.Brisa");
    EXPECT_EQ (identity.manufacturerCode, fourCC ("ODSP"));
    EXPECT_EQ (identity.productCode, fourCC ("BRS2"));
    EXPECT_EQ (identity.versionCode, 66308u);
    EXPECT_EQ (identity.categoryBits, 66u);
    ASSERT_EQ (identity.numChannelConfigurations, 2);
    EXPECT_EQ (identity.channelConfigurations[0].inputChannels, 1);
    EXPECT_EQ (identity.channelConfigurations[0].outputChannels, 1);
    EXPECT_EQ (identity.channelConfigurations[1].inputChannels, 2);
    EXPECT_EQ (identity.channelConfigurations[1].outputChannels, 2);

    AcfPluginIdentity component {};
    // Index 0 is the only component: index 1 gives acfFalse rather than an error.
    EXPECT_EQ (registerComponent (nullptr, 0, &component), acfOk);
    EXPECT_STREQ (component.effectIdentifier, identity.effectIdentifier);
    EXPECT_EQ (registerComponent (nullptr, 1, &component), acfFalse);

    uint64_t version = 0;
    EXPECT_EQ (getVersion (&version), acfOk);
    EXPECT_GT (version, 0u);

    // Null output pointers are reported as acfBadPointer, not written through.
    EXPECT_EQ (registerPlugin (nullptr, nullptr), acfBadPointer);
    EXPECT_EQ (getVersion (nullptr), acfBadPointer);
    EXPECT_EQ (shutdown (nullptr), acfOk);
}

TEST_F (AcfLibrary, FactoryCreatesAndDestroysInstancesAndUnloadFollowsThem)
{
    AcfClassFactory factory {};
    // Before start-up the factory is refused with acfNotReady and left unfilled.
    EXPECT_EQ (getClassFactory (nullptr, &factory), acfNotReady) << "no instances before start-up";

    ASSERT_EQ (startup (nullptr), acfOk);
    ASSERT_EQ (getClassFactory (nullptr, &factory), acfOk);
    EXPECT_EQ (getClassFactory (nullptr, nullptr), acfBadPointer);
    // With no instance alive, the library reports that it can be unloaded.
    EXPECT_EQ (canUnloadNow (nullptr), acfOk);

    void* first = factory.createInstance();
    ASSERT_NE (first, nullptr);
    EXPECT_EQ (canUnloadNow (nullptr), acfFalse);

    void* second = factory.createInstance();
    ASSERT_NE (second, nullptr);
    // Each call gives its own instance.
    EXPECT_NE (first, second);

    factory.destroyInstance (first);
    EXPECT_EQ (canUnloadNow (nullptr), acfFalse) << "one instance still lives";
    // Shutdown gives acfFalse while any instance lives, just as canUnloadNow does.
    EXPECT_EQ (shutdown (nullptr), acfFalse) << "shutting down under a live instance is refused";

    factory.destroyInstance (second);
    // Destroying null is expected to change nothing: the count checked next must still be zero.
    factory.destroyInstance (nullptr);
    EXPECT_EQ (canUnloadNow (nullptr), acfOk);
    EXPECT_EQ (shutdown (nullptr), acfOk);
}
