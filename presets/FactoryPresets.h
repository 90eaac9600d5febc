#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** One factory preset as shipped: its file name and its path below the presets root. */
struct FactoryPresetEntry
{
    juce::String fileName;     // "Kick Snappy.orlo"
    juce::String relativePath; // "Factory/Kick Snappy.orlo"
};

using FactoryPresetList = std::vector<FactoryPresetEntry>;

/** The nineteen factory presets, in shipping order. */
const FactoryPresetList& getFactoryPresetList();

/** Bytes of a compiled-in resource; empty when the resource is missing. */
struct CompiledResource
{
    const char* data = nullptr;
    int size = 0;

    bool isMissing() const noexcept { return data == nullptr || size <= 0; }
};

/** One row of the generated resource table. */
struct CompiledResourceEntry
{
    const char* resourceName;   // "Kick_Snappy_orlo"
    const char* sourceFileName; // "Kick Snappy.orlo"
};

/** The generated resource table, in its own order. */
std::vector<CompiledResourceEntry> getCompiledResourceTable();

/** Looks a resource up by its generated name ("Default_orlo"). */
CompiledResource findCompiledResource (const char* resourceName);

/** Finds the compiled-in text of a factory preset by its file name ("Default.orlo", letter case
    ignored) or by its resource name. */
CompiledResource findFactoryResource (const juce::String& fileName);
