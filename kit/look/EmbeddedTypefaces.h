#pragma once

#include "resources/ArtResources.h"

#include <juce_graphics/juce_graphics.h>

#include <array>

// The editor's four compiled-in typefaces and the rule that picks one for a requested font.
// They are decoded once per process and shared by every editor; text drawn by the editor
// therefore never depends on what fonts the system has installed.
class EmbeddedTypefaces : private juce::DeletedAtShutdown
{
public:
    enum class Face
    {
        montserratMedium,
        montserratBold,
        montserratLight,
        jostBlack
    };

    using ResourceFinder = ArtResources::Resource (*) (const char* fileName);

    /** Loads the four faces through finder; a face whose data is missing or unreadable stays empty. */
    explicit EmbeddedTypefaces (ResourceFinder finder = ArtResources::find);
    ~EmbeddedTypefaces() override;

    /** Which face a font asks for, judged by its family name and bold style. */
    static Face faceFor (const juce::Font& font);

    /** The loaded face, or Montserrat Medium in its place when that one failed; null only when
        Medium failed too. */
    juce::Typeface::Ptr get (Face face) const;

    JUCE_DECLARE_SINGLETON (EmbeddedTypefaces, false)

private:
    std::array<juce::Typeface::Ptr, 4> faces;

    JUCE_DECLARE_NON_COPYABLE (EmbeddedTypefaces)
};
