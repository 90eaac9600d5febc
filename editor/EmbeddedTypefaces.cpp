/*
 * Loads the bundled font files once, through a caller-given finder, into a process-wide singleton
 * and maps a requested font to one of them. The constructor fills faces by index in the order of
 * faceFiles. A file that is missing, or that yields no typeface or one without a name, leaves its
 * slot null. get() then falls back to the Montserrat Medium slot, which may itself be null.
 */
#include "EmbeddedTypefaces.h"

JUCE_IMPLEMENT_SINGLETON (EmbeddedTypefaces)

namespace
{
    // In the order of EmbeddedTypefaces::Face.
    constexpr const char* faceFiles[] { "MontserratMedium.ttf", "MontserratBold.ttf", "MontserratLight.ttf", "JostBlack.ttf" };

    juce::Typeface::Ptr load (EmbeddedTypefaces::ResourceFinder finder, const char* fileName)
    {
        const auto resource = finder (fileName);
        if (! resource.isValid())
            return nullptr;

        // Data that is no font still gives a typeface object on some systems, one without a name.
        auto typeface = juce::Typeface::createSystemTypefaceFor (resource.data, static_cast<size_t> (resource.size));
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

// Matching is by lowercase substring. A name containing "light" within Montserrat gives
// montserratLight, and a bold Montserrat gives montserratBold. Any other name, bold or not, gives
// montserratMedium.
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
