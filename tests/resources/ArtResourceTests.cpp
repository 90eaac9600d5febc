/*
 * Parameterised tests over the compiled-in artwork. Each listed image is looked up by file name,
 * decoded as a PNG and checked for its exact size and for 8-bit RGBA in its header. Knob images
 * must also be transparent at fixed off-body points and opaque at the centre. Each font must match
 * a pinned byte size, load from memory as a typeface with the expected name and style, and yield a
 * real glyph. Case tables feed the suites, and caseName turns each file name into a gtest-legal
 * test name.
 */
#include "resources/ArtResources.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

#include <algorithm>
#include <iterator>
#include <vector>

// The editor draws only with compiled-in images and fonts: each must be there, decode, and be
// exactly what the layout and the knob look-and-feel expect.
namespace
{
    // One expected image: its resource name, its size in pixels, and whether it is a knob that
    // also runs the transparency test.
    struct ImageCase
    {
        const char* fileName;
        int width, height;
        bool isKnob;
    };

    // Sizes must match the decoded image exactly; the background and slider entries run only the
    // format test.
    const ImageCase imageCases[] {
        { "Brisa_BG.png", 1664, 960, false },
        { "Brisa_BG_VINTAGE.png", 1664, 960, false },
        { "Brisa_KNOB_GREEN.png", 224, 224, true },
        { "Brisa_KNOB_YELLOW.png", 224, 224, true },
        { "Brisa_KNOB_BLACK.png", 224, 224, true },
        { "SMALL_KNOB_BLACK.png", 128, 128, true },
        { "Brisa_SLIDER_GREEN.png", 84, 82, false },
        { "Brisa_SLIDER_YELLOW.png", 84, 82, false },
        { "Brisa_SLIDER_BLACK.png", 148, 82, false },
    };

    // Lets gtest show the file name, instead of the struct's raw bytes, when a parameterised case
    // fails.
    void PrintTo (const ImageCase& image, std::ostream* out) { *out << image.fileName; }

    // Keeps the table entries flagged as knobs, four here, in table order, for the knob suite.
    std::vector<ImageCase> knobCases()
    {
        std::vector<ImageCase> knobs;
        std::copy_if (std::begin (imageCases), std::end (imageCases), std::back_inserter (knobs),
                      [] (const ImageCase& image) { return image.isKnob; });
        return knobs;
    }

    std::string caseName (const char* fileName)
    {
        // gtest names may contain only letters, digits and underscores, so "SMALL_KNOB_BLACK.png"
        // becomes "SMALL_KNOB_BLACK_png".
        return juce::String (fileName).replaceCharacter ('.', '_').toStdString();
    }

    class CompiledInImage : public ::testing::TestWithParam<ImageCase>
    {
    };

    class CompiledInKnob : public ::testing::TestWithParam<ImageCase>
    {
    };

    TEST_P (CompiledInImage, IsAnRgbaPngOfItsExactSize)
    {
        const auto& expected = GetParam();
        const auto resource = ArtResources::find (expected.fileName);
        ASSERT_TRUE (resource.isValid()) << expected.fileName << " is not compiled in";

        juce::MemoryInputStream stream (resource.data, static_cast<size_t> (resource.size), false);
        juce::PNGImageFormat png;
        ASSERT_TRUE (png.canUnderstand (stream)) << expected.fileName << " is not a PNG";
        // canUnderstand reads the signature from the stream, so the stream is rewound before
        // decoding.
        stream.setPosition (0);

        const auto image = png.decodeImage (stream);
        ASSERT_TRUE (image.isValid()) << expected.fileName << " does not decode";
        EXPECT_EQ (image.getWidth(), expected.width);
        EXPECT_EQ (image.getHeight(), expected.height);
        EXPECT_TRUE (image.hasAlphaChannel());

        // PNG header: bit depth 8, colour type 6 (RGBA).
        const auto* header = reinterpret_cast<const juce::uint8*> (resource.data);
        // The 8-byte PNG signature and the IHDR chunk's length, type, width and height fields (4
        // bytes each) put the bit depth at byte 24 and the colour type at 25; the size check keeps
        // both reads inside the data.
        ASSERT_GT (resource.size, 26);
        EXPECT_EQ (header[24], 8);
        EXPECT_EQ (header[25], 6);
    }

    TEST_P (CompiledInKnob, IsTransparentOutsideItsBody)
    {
        const auto& expected = GetParam();
        const auto resource = ArtResources::find (expected.fileName);
        ASSERT_TRUE (resource.isValid());
        const auto image = juce::ImageFileFormat::loadFrom (resource.data, static_cast<size_t> (resource.size));
        ASSERT_TRUE (image.isValid());

        // The image turns about its centre, so anything drawn in a corner would swing around.
        const auto last = image.getWidth() - 1;
        // For a 224-pixel knob, last is 223, so the fifth point is (37, 37), on the diagonal
        // between the corner and the body, and it must be clear too.
        for (const auto& corner : { juce::Point<int> (0, 0), { last, 0 }, { 0, last }, { last, last }, { last / 6, last / 6 } })
            EXPECT_EQ (image.getPixelAt (corner.x, corner.y).getAlpha(), 0) << expected.fileName << " at " << corner.toString();

        // ...and the knob itself is opaque.
        EXPECT_EQ (image.getPixelAt (image.getWidth() / 2, image.getHeight() / 2).getAlpha(), 255);
    }

    // The knob suite is fed from knobCases(), so only knob images are checked for transparency,
    // while every image goes through the format suite.
    INSTANTIATE_TEST_SUITE_P (ArtResources, CompiledInImage, ::testing::ValuesIn (imageCases),
                              [] (const auto& testInfo) { return caseName (testInfo.param.fileName); });
    INSTANTIATE_TEST_SUITE_P (ArtResources, CompiledInKnob, ::testing::ValuesIn (knobCases()),
                              [] (const auto& testInfo) { return caseName (testInfo.param.fileName); });

    struct FontCase
    {
        const char* fileName;
        const char* family;
        const char* style;
        int bytes;
    };

    const FontCase fontCases[] {
        { "MontserratMedium.ttf", "Montserrat", "Medium", 330872 },
        { "MontserratBold.ttf", "Montserrat", "Bold", 335788 },
        { "MontserratLight.ttf", "Montserrat", "Light", 330888 },
        { "JostBlack.ttf", "Jost", "Black", 61692 },
    };

    void PrintTo (const FontCase& font, std::ostream* out) { *out << font.fileName; }

    class CompiledInFont : public ::testing::TestWithParam<FontCase>
    {
    };

    TEST_P (CompiledInFont, LoadsAsATypefaceOfItsFamily)
    {
        const auto& expected = GetParam();
        const auto resource = ArtResources::find (expected.fileName);
        ASSERT_TRUE (resource.isValid()) << expected.fileName << " is not compiled in";
        // The exact byte count pins the file itself, so swapping in any other build of the font
        // fails here first.
        EXPECT_EQ (resource.size, expected.bytes) << "not the pinned release of " << expected.fileName;

        // The typeface is created from the compiled-in bytes and not looked up by name, so an
        // installed copy of the font cannot make this pass.
        const auto typeface = juce::Typeface::createSystemTypefaceFor (resource.data, static_cast<size_t> (resource.size));
        ASSERT_NE (typeface, nullptr) << expected.fileName << " does not load";
       #if JUCE_WINDOWS
        // GDI names a font loaded from memory by its full name ("Montserrat Medium") and gives
        // it no style; the editor holds the typefaces themselves, so it never looks them up by name.
        EXPECT_EQ (typeface->getName(), juce::String (expected.family) + " " + expected.style);
        EXPECT_EQ (typeface->getStyle(), juce::String());
       #else
        // Elsewhere the family and the style are reported separately, exactly as the table lists
        // them.
        EXPECT_EQ (typeface->getName(), juce::String (expected.family));
        EXPECT_EQ (typeface->getStyle(), juce::String (expected.style));
       #endif

        // It really holds glyphs: a capital letter has an outline and a width.
        juce::Array<int> glyphs;
        juce::Array<float> offsets;
        // A single character must give exactly one glyph before its outline is requested, so
        // glyphs.getFirst() reads a real entry.
        typeface->getGlyphPositions ("B", glyphs, offsets);
        ASSERT_EQ (glyphs.size(), 1);
        juce::Path outline;
        EXPECT_TRUE (typeface->getOutlineForGlyph (glyphs.getFirst(), outline));
        EXPECT_FALSE (outline.isEmpty());
        // A positive width shows that the glyphs carry advance metrics as well as outlines.
        EXPECT_GT (typeface->getStringWidth ("Brisa"), 0.0f);
    }

    INSTANTIATE_TEST_SUITE_P (ArtResources, CompiledInFont, ::testing::ValuesIn (fontCases),
                              [] (const auto& testInfo) { return caseName (testInfo.param.fileName); });

    TEST (ArtResources, UnknownNameFindsNothing)
    {
        // Lookup uses the exact name: a known base name with another extension, and the empty
        // name, both find nothing.
        EXPECT_FALSE (ArtResources::find ("Brisa_BG.jpg").isValid());
        EXPECT_FALSE (ArtResources::find ("").isValid());
    }
} // namespace
