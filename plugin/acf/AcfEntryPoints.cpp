#include "plugin/acf/AcfEntryPoints.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <atomic>
#include <memory>
#include <mutex>

// createPluginFilter() is declared by the JUCE plug-in headers and defined with the processor.


// Only these entry points are exported: a Windows DLL exports what is marked for export, and
// elsewhere the library is built with hidden visibility.
#if defined (_WIN32)
 #define BRISA_ACF_EXPORT __declspec (dllexport)
#else
 #define BRISA_ACF_EXPORT __attribute__ ((visibility ("default")))
#endif

namespace
{
// Version of this entry-point layer (not of any SDK).
constexpr uint64_t entryPointLayerVersion = 1;

std::mutex lifecycleMutex;
std::unique_ptr<juce::ScopedJuceInitialiser_GUI> juceRuntime;
std::atomic<int> liveInstances { 0 };

void* createInstance()
{
    if (juceRuntime == nullptr)
        return nullptr;

    auto* processor = createPluginFilter();
    if (processor != nullptr)
        ++liveInstances;
    return processor;
}

void destroyInstance (void* instance)
{
    if (instance == nullptr)
        return;

    delete static_cast<juce::AudioProcessor*> (instance);
    --liveInstances;
}

void describe (AcfPluginIdentity& identity)
{
    identity.name = JucePlugin_Name;
    identity.manufacturer = JucePlugin_Manufacturer;
    identity.effectIdentifier = JUCE_STRINGIFY (JucePlugin_AAXIdentifier);
    identity.manufacturerCode = (uint32_t) JucePlugin_AAXManufacturerCode;
    identity.productCode = (uint32_t) JucePlugin_AAXProductId;
    identity.versionCode = (uint32_t) JucePlugin_VersionCode;
    identity.categoryBits = (uint32_t) JucePlugin_AAXCategory;
    identity.numChannelConfigurations = 2;
    identity.channelConfigurations[0] = { 1, 1 };
    identity.channelConfigurations[1] = { 2, 2 };
}
} // namespace

extern "C"
{
BRISA_ACF_EXPORT AcfResult ACFStartup (void*)
{
    const std::lock_guard<std::mutex> lock (lifecycleMutex);
    if (juceRuntime == nullptr)
        juceRuntime = std::make_unique<juce::ScopedJuceInitialiser_GUI>();
    return acfOk;
}

BRISA_ACF_EXPORT AcfResult ACFShutdown (void*)
{
    const std::lock_guard<std::mutex> lock (lifecycleMutex);

    // Shutting down under live instances would pull the runtime from under them.
    if (liveInstances.load() > 0)
        return acfFalse;

    juceRuntime.reset();
    return acfOk;
}

BRISA_ACF_EXPORT AcfResult ACFGetSDKVersion (uint64_t* version)
{
    if (version == nullptr)
        return acfBadPointer;

    *version = entryPointLayerVersion;
    return acfOk;
}

BRISA_ACF_EXPORT AcfResult ACFRegisterPlugin (void*, AcfPluginIdentity* identity)
{
    if (identity == nullptr)
        return acfBadPointer;

    describe (*identity);
    return acfOk;
}

BRISA_ACF_EXPORT AcfResult ACFRegisterComponent (void* host, uint32_t index, AcfPluginIdentity* identity)
{
    // The library holds one component: the effect itself.
    if (index != 0)
        return acfFalse;

    return ACFRegisterPlugin (host, identity);
}

BRISA_ACF_EXPORT AcfResult ACFGetClassFactory (void*, AcfClassFactory* factory)
{
    if (factory == nullptr)
        return acfBadPointer;

    const std::lock_guard<std::mutex> lock (lifecycleMutex);
    if (juceRuntime == nullptr)
        return acfNotReady;

    factory->createInstance = createInstance;
    factory->destroyInstance = destroyInstance;
    return acfOk;
}

BRISA_ACF_EXPORT AcfResult ACFCanUnloadNow (void*)
{
    return liveInstances.load() == 0 ? acfOk : acfFalse;
}
}
