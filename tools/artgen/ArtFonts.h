#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's four embedded typefaces, loaded from the compiled-in font files, so the
// artwork and the previews use exactly the letters the plug-in will draw with.
class ArtFonts
{
public:
    ArtFonts();

    bool allLoaded() const noexcept;

    juce::Font medium (float height) const { return make (mediumFace, height); }
    juce::Font bold (float height) const { return make (boldFace, height); }
    juce::Font light (float height) const { return make (lightFace, height); }
    juce::Font jost (float height) const { return make (jostFace, height); }

private:
    static juce::Typeface::Ptr load (const char* fileName);
    static juce::Font make (const juce::Typeface::Ptr& face, float height);

    juce::Typeface::Ptr mediumFace, boldFace, lightFace, jostFace;
};
