#include "OrloGlobalLNF.h"

#include "EmbeddedTypefaces.h"

juce::Typeface::Ptr OrloGlobalLNF::getTypefaceForFont (const juce::Font& font)
{
    const auto& typefaces = *EmbeddedTypefaces::getInstance();
    if (auto typeface = typefaces.get (EmbeddedTypefaces::faceFor (font)))
        return typeface;

    // Not even the fallback face loaded: the system's font is better than no text at all.
    return LookAndFeel_V4::getTypefaceForFont (font);
}
