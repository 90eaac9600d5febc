#pragma once

#include "resources/ArtResources.h"

#include <juce_graphics/juce_graphics.h>

namespace EmbeddedImages
{
    /** Decodes a compiled-in image once: JUCE's image cache keys it by its data, so every
        editor and look-and-feel asking for it shares the same pixels. Invalid when missing. */
    inline juce::Image load (const char* fileName)
    {
        const auto resource = ArtResources::find (fileName);
        return resource.isValid() ? juce::ImageCache::getFromMemory (resource.data, resource.size) : juce::Image();
    }
} // namespace EmbeddedImages
