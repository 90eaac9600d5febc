/*
 * Lists the factory presets and finds their compiled-in bytes in the generated resource table,
 * first by resource name and then by original file name.
 */
#include "presets/FactoryPresets.h"

#include <FactoryPresetData.h>

const FactoryPresetList& getFactoryPresetList()
{
    // Built once, on the first call; each name becomes "Name.orlo" below "Factory/".
    static const FactoryPresetList list = []
    {
        const char* const names[] = {
            "Bass Classic Compression", "Bass Deep And Coloured", "Bass Smooooth Attack", "Bass Thicker",
            "Bass Vintage Tone", "Default", "Drum Overheads Kiss", "Drum Overheads Vintage",
            "Drum Rooms Huuuuge", "Guitar Juice", "Guitar Pinned", "Kick Saturated", "Kick Snappy",
            "Parallel Goodness", "Snare Over The Top", "Snare Smack", "Vox Perfect Compression",
            "Vox Pop And Smooth", "Vox Rock Drive"
        };

        FactoryPresetList entries;
        for (auto* name : names)
        {
            const auto fileName = juce::String (name) + ".orlo";
            entries.push_back ({ fileName, "Factory/" + fileName });
        }
        return entries;
    }();

    return list;
}

std::vector<CompiledResourceEntry> getCompiledResourceTable()
{
    std::vector<CompiledResourceEntry> table;
    // Rebuilt on every call. Each row pairs the generated name and the original filename found at
    // the same index.
    for (int i = 0; i < FactoryPresetData::namedResourceListSize; ++i)
        table.push_back ({ FactoryPresetData::namedResourceList[i], FactoryPresetData::originalFilenames[i] });
    return table;
}

CompiledResource findCompiledResource (const char* resourceName)
{
    CompiledResource resource;
    // A null or empty name returns the missing resource without a lookup.
    if (resourceName == nullptr || *resourceName == 0)
        return resource;

    resource.data = FactoryPresetData::getNamedResource (resourceName, resource.size);
    // A pointer whose size is zero or less is turned into the empty resource.
    return resource.isMissing() ? CompiledResource {} : resource;
}

CompiledResource findFactoryResource (const juce::String& fileName)
{
    // "Default_orlo" is found here directly. "Default.orlo" falls through to the case-insensitive
    // scan of source file names.
    if (auto byName = findCompiledResource (fileName.toRawUTF8()); ! byName.isMissing())
        return byName;

    for (const auto& entry : getCompiledResourceTable())
        if (fileName.equalsIgnoreCase (entry.sourceFileName))
            return findCompiledResource (entry.resourceName);

    return {};
}
