#include "EmbeddedTypefaces.h"

#include "FontLineMetrics.h"

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

namespace
{
    // In the order of EmbeddedTypefaces::Face.
    constexpr const char* faceFiles[] { "MontserratMedium.ttf", "MontserratBold.ttf", "MontserratLight.ttf", "JostBlack.ttf" };

    /** True when data starts like a TrueType or OpenType font. JUCE's FreeType loader crashes on
        data it cannot open as a face, so anything else is never handed to it. */
    bool looksLikeAFont (const ArtResources::Resource& resource)
    {
        if (! resource.isValid() || resource.size < 12)
            return false;
        const auto tag = juce::ByteOrder::bigEndianInt (resource.data);
        return tag == 0x00010000 || tag == juce::ByteOrder::bigEndianInt ("OTTO") || tag == juce::ByteOrder::bigEndianInt ("true");
    }

    juce::Typeface::Ptr load (EmbeddedTypefaces::ResourceFinder finder, const char* fileName)
    {
        const auto resource = finder (fileName);
        if (! looksLikeAFont (resource))
            return nullptr;

        // Sized alike on every platform (GDI and FreeType read different line heights).
        juce::MemoryBlock font (resource.data, static_cast<size_t> (resource.size));
        FontLineMetrics::alignWindowsMetricsWithHorizontalHeader (font);

        // A font the system cannot read may still give a typeface object, one without a name.
        auto typeface = juce::Typeface::createSystemTypefaceFor (font.getData(), font.getSize());
        return typeface != nullptr && typeface->getName().isNotEmpty() ? typeface : nullptr;
    }
} // namespace

EmbeddedTypefaces::EmbeddedTypefaces (ResourceFinder finder)
{
    for (size_t i = 0; i < faces.size(); ++i)
        faces[i] = load (finder, faceFiles[i]);
}

EmbeddedTypefaces::~EmbeddedTypefaces()
{
    clearSingletonInstance();
}

EmbeddedTypefaces::Face EmbeddedTypefaces::faceFor (const juce::Font& font)
{
    const auto name = font.getTypefaceName().toLowerCase();

    if (name.contains ("montserrat"))
    {
        if (name.contains ("light"))
            return Face::montserratLight;
        return font.isBold() ? Face::montserratBold : Face::montserratMedium;
    }

    return name.contains ("jost") ? Face::jostBlack : Face::montserratMedium;
}

juce::Typeface::Ptr EmbeddedTypefaces::get (Face face) const
{
    if (const auto& chosen = faces[static_cast<size_t> (face)]; chosen != nullptr)
        return chosen;
    return faces[static_cast<size_t> (Face::montserratMedium)];
}
