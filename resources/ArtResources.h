#pragma once

#include "BrisaArt.h"

#include <cstring>

// Finds the editor's compiled-in images and fonts by the file name they were made from
// ("Brisa_BG.png", "JostBlack.ttf"), so callers never depend on the mangled symbol names.
namespace ArtResources
{
    struct Resource
    {
        const char* data = nullptr;
        int size = 0;

        bool isValid() const noexcept { return data != nullptr && size > 0; }
    };

    inline Resource find (const char* fileName) noexcept
    {
        for (int i = 0; i < BrisaArt::namedResourceListSize; ++i)
        {
            if (std::strcmp (BrisaArt::originalFilenames[i], fileName) == 0)
            {
                Resource resource;
                resource.data = BrisaArt::getNamedResource (BrisaArt::namedResourceList[i], resource.size);
                return resource;
            }
        }
        return {};
    }
} // namespace ArtResources
