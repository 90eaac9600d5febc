#pragma once

// The entry points an AAX host binds to when it loads the plug-in library. Without the AAX SDK
// this project builds its own small implementation of them (BrisaACF), written from what the
// plug-in has to tell and do for a host: report its identity and channel layouts, and create
// and destroy processor instances. All functions have C linkage and return an AcfResult.

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef int32_t AcfResult;
enum
{
    acfOk = 0,          // success, or "yes" for a question
    acfFalse = 1,       // "no" for a question
    acfBadPointer = -2, // a required pointer argument was null
    acfNotReady = -3    // called before ACFStartup or after ACFShutdown
};

typedef struct AcfChannelConfiguration
{
    int32_t inputChannels;
    int32_t outputChannels;
} AcfChannelConfiguration;

typedef struct AcfPluginIdentity
{
    const char* name;
    const char* manufacturer;
    const char* effectIdentifier;
    uint32_t manufacturerCode;  // four characters, first character in the highest byte
    uint32_t productCode;
    uint32_t versionCode;       // major * 65536 + minor * 256 + patch
    uint32_t categoryBits;
    int32_t numChannelConfigurations;
    AcfChannelConfiguration channelConfigurations[2];
} AcfPluginIdentity;

/** Creates and destroys processor instances; the handle is opaque to the host. */
typedef struct AcfClassFactory
{
    void* (*createInstance) (void);
    void (*destroyInstance) (void* instance);
} AcfClassFactory;

AcfResult ACFStartup (void* host);
AcfResult ACFShutdown (void* host);
AcfResult ACFGetSDKVersion (uint64_t* version);
AcfResult ACFRegisterPlugin (void* host, AcfPluginIdentity* identity);
AcfResult ACFRegisterComponent (void* host, uint32_t index, AcfPluginIdentity* identity);
AcfResult ACFGetClassFactory (void* host, AcfClassFactory* factory);
AcfResult ACFCanUnloadNow (void* host);

#ifdef __cplusplus
}
#endif
