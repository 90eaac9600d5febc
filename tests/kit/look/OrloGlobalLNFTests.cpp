/*
 * Checks how OrloGlobalLNF maps a requested font to one of its embedded typefaces, and how
 * EmbeddedTypefaces falls back when a font's data cannot be read. A table of FontCase entries
 * drives a parameterised test. Each case asks the look-and-feel for a font's typeface and compares
 * the family and style names. Other tests check three things: two instances hand out the same
 * typeface objects, the default look-and-feel decides the typeface of fonts made anywhere, and a
 * loader returning bad or empty data yields Medium or no face at all.
 */
#include "kit/look/EmbeddedTypefaces.h"
#include "kit/look/OrloFonts.h"
#include "kit/look/OrloGlobalLNF.h"

#include <gtest/gtest.h>

#include <cstring>

namespace
{
// The cases make their fonts when a test runs: GoogleTest keeps copies of its parameters until
// the program ends, and fonts kept that long are reported by JUCE's leak detector.
struct FontCase
{
    const char* description;
    // Each entry in fontCases is a captureless lambda, which converts to this plain function
    // pointer.
    juce::Font (*makeFont)();
    const char* family;
    const char* style;
};

// GoogleTest calls this overload when it prints a parameter, so a failure message shows the
// description instead of the struct's raw bytes.
void PrintTo (const FontCase& fontCase, std::ostream* out)
{
    *out << fontCase.description;
}

// The expected names pin down the mapping rules. Family matching ignores case ("MONTSERRAT", "jOsT
// Condensed"). "Light" in the name wins over a bold flag. Jost always gives its Black face. Italic
// or bold flags on plain Montserrat still give Medium. The default font and unknown families such
// as Arial fall back to Montserrat Medium.
const FontCase fontCases[] {
    { "MontserratMedium18", [] { return OrloFonts::montserratMedium (18.0f); }, "Montserrat", "Medium" },
    { "MontserratBold18", [] { return OrloFonts::montserratBold (18.0f); }, "Montserrat", "Bold" },
    { "MontserratLight12", [] { return OrloFonts::montserratLight (12.0f); }, "Montserrat", "Light" },
    { "MontserratLight40", [] { return OrloFonts::montserratLight (40.0f); }, "Montserrat", "Light" },
    { "LightWinsOverBold", [] { return juce::Font ("Montserrat Light", 15.0f, juce::Font::bold); }, "Montserrat", "Light" },
    { "MontserratItalic", [] { return juce::Font ("MONTSERRAT", 15.0f, juce::Font::italic); }, "Montserrat", "Medium" },
    { "Jost26", [] { return OrloFonts::jost (26.0f); }, "Jost", "Black" },
    { "JostAnyCaseAndStyle", [] { return juce::Font ("jOsT Condensed", 10.0f, juce::Font::bold); }, "Jost", "Black" },
    { "DefaultFont", [] { return juce::Font(); }, "Montserrat", "Medium" },
    { "DefaultFontBold", [] { return juce::Font (14.0f, juce::Font::bold); }, "Montserrat", "Medium" },
    { "UnknownFamily", [] { return juce::Font ("Arial", 14.0f, juce::Font::bold); }, "Montserrat", "Medium" },
};

class FontMapping : public ::testing::TestWithParam<FontCase>
{
protected:
    // Each parameter gets a fresh fixture and so a new OrloGlobalLNF.
    OrloGlobalLNF lookAndFeel;
};

TEST_P (FontMapping, PicksTheEmbeddedTypeface)
{
    const auto& expected = GetParam();
    // The font is built here, inside the running test, so it is destroyed when the test ends.
    const auto typeface = lookAndFeel.getTypefaceForFont (expected.makeFont());
    // ASSERT ends the test before the null typeface would be dereferenced below.
    ASSERT_NE (typeface, nullptr);
    EXPECT_EQ (typeface->getName(), juce::String (expected.family));
    EXPECT_EQ (typeface->getStyle(), juce::String (expected.style));
}

// The generator makes each description the test's name, so descriptions must be unique and made
// only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (OrloGlobalLNF, FontMapping, ::testing::ValuesIn (fontCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.description); });

TEST (OrloGlobalLNF, EveryInstanceSharesTheTypefacesLoadedOnce)
{
    OrloGlobalLNF first, second;
    for (const auto& font : { OrloFonts::montserratMedium (18.0f), OrloFonts::montserratBold (18.0f),
                              OrloFonts::montserratLight (18.0f), OrloFonts::jost (18.0f) })
        EXPECT_EQ (first.getTypefaceForFont (font).get(), second.getTypefaceForFont (font).get()) << font.getTypefaceName();
}

TEST (OrloGlobalLNF, AsTheDefaultLookAndFeelItDecidesTheTypefaceOfEveryFont)
{
    // JUCE resolves a font's typeface through the default look-and-feel, which the editor (and
    // this program, for every test) makes the shared OrloGlobalLNF.
    ASSERT_NE (dynamic_cast<OrloGlobalLNF*> (&juce::LookAndFeel::getDefaultLookAndFeel()), nullptr);

    // getTypefacePtr resolves the typeface through JUCE itself rather than by calling the
    // look-and-feel, so a plain font shows what the whole program gets.
    const auto light = juce::Font ("Montserrat Light", 21.0f, juce::Font::plain).getTypefacePtr();
    const auto plain = juce::Font (13.0f).getTypefacePtr();

    ASSERT_NE (light, nullptr);
    ASSERT_NE (plain, nullptr);
    EXPECT_EQ (light->getStyle(), "Light");
    EXPECT_EQ (plain->getName(), "Montserrat");
    EXPECT_EQ (plain->getStyle(), "Medium");
}

// A font whose data is missing or unreadable gives way to Montserrat Medium.
TEST (EmbeddedTypefaces, AFaceThatFailedToLoadFallsBackToMedium)
{
    // sizeof counts the terminating null, so the resource length includes it.
    static const char notAFont[] = "this is not a TrueType font, only some text of its size";

    // The loader gets a file name and returns its data. Light receives text that is not a font,
    // Bold receives an empty resource, and every other file comes from ArtResources::find, so
    // Medium and Jost load normally.
    EmbeddedTypefaces typefaces ([] (const char* fileName) -> ArtResources::Resource
    {
        if (std::strcmp (fileName, "MontserratLight.ttf") == 0)
            return { notAFont, static_cast<int> (sizeof (notAFont)) };
        if (std::strcmp (fileName, "MontserratBold.ttf") == 0)
            return {};
        return ArtResources::find (fileName);
    });

    using Face = EmbeddedTypefaces::Face;
    const auto medium = typefaces.get (Face::montserratMedium);
    ASSERT_NE (medium, nullptr);
    EXPECT_EQ (medium->getStyle(), "Medium");
    // Equality here means the very pointer already returned for Medium, not a second copy of it.
    EXPECT_EQ (typefaces.get (Face::montserratLight), medium);
    EXPECT_EQ (typefaces.get (Face::montserratBold), medium);
    // Jost still loads from its real resource, so one failed face affects only itself.
    EXPECT_EQ (typefaces.get (Face::jostBlack)->getName(), "Jost");
}

TEST (EmbeddedTypefaces, WithoutEvenMediumThereIsNoFace)
{
    // Every file comes back empty. Because the fallback, Medium, also fails, get returns null even
    // for a face outside the Montserrat family.
    const EmbeddedTypefaces typefaces ([] (const char*) { return ArtResources::Resource {}; });
    EXPECT_EQ (typefaces.get (EmbeddedTypefaces::Face::jostBlack), nullptr);
}
} // namespace
