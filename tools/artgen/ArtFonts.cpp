/*
 * Loads each compiled-in font file into a typeface once, at construction. allLoaded reports
 * whether all four were found, and the accessors make a font of the requested height from the
 * stored typeface.
 */
#include "ArtFonts.h"

#include "resources/ArtResources.h"

ArtFonts::ArtFonts()
    : mediumFace (load ("MontserratMedium.ttf")),
      boldFace (load ("MontserratBold.ttf")),
      lightFace (load ("MontserratLight.ttf")),
      jostFace (load ("JostBlack.ttf"))
{
}

bool ArtFonts::allLoaded() const noexcept
{
    return mediumFace != nullptr && boldFace != nullptr && lightFace != nullptr && jostFace != nullptr;
}

juce::Typeface::Ptr ArtFonts::load (const char* fileName)
{
    const auto resource = ArtResources::find (fileName);
    // A missing resource gives a null typeface instead of failing, so allLoaded can report it.
    if (! resource.isValid())
        return nullptr;
    return juce::Typeface::createSystemTypefaceFor (resource.data, static_cast<size_t> (resource.size));
}

juce::Font ArtFonts::make (const juce::Typeface::Ptr& face, float height)
{
    return juce::Font (face).withHeight (height);
}
