/*
 * Checks that FontLineMetrics copies each embedded face's horizontal-header ascent and descent
 * into its OS/2 Windows figures, keeps the file well formed, and leaves damaged data untouched. A
 * small reader walks the sfnt table directory to find tables by tag, and a whole-file sum confirms
 * the head checksum adjustment was redone. A further test loads each face through
 * EmbeddedTypefaces and checks that the ascent it reports matches the header figures.
 */
#include "kit/look/EmbeddedTypefaces.h"
#include "kit/look/FontLineMetrics.h"
#include "resources/ArtResources.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <utility>

namespace
{
/** Reads a font's line heights back the way a renderer finds them: through the table directory. */
struct LineHeights
{
    explicit LineHeights (const juce::MemoryBlock& font) : data (static_cast<const juce::uint8*> (font.getData())) {}

    // The table count is a big-endian 16-bit value at byte 4. The 16-byte records start at byte
    // 12, each with its tag first and the table's offset 8 bytes in. Returns -1 when no tag
    // matches.
    int tableAt (const char* tag) const
    {
        for (int i = 0; i < juce::ByteOrder::bigEndianShort (data + 4); ++i)
            if (std::memcmp (data + 12 + 16 * i, tag, 4) == 0)
                return (int) juce::ByteOrder::bigEndianInt (data + 12 + 16 * i + 8);
        return -1;
    }

    // Reads a signed big-endian 16-bit field at an offset within the named table.
    int signed16 (const char* tag, int at) const { return (juce::int16) juce::ByteOrder::bigEndianShort (data + tableAt (tag) + at); }
    int headerAscent() const { return signed16 ("hhea", 4); }
    // The header stores its descender as a negative number and the Windows descent as a positive
    // one, so this negates the former to make the two comparable.
    int headerDescent() const { return -signed16 ("hhea", 6); }
    int windowsAscent() const { return signed16 ("OS/2", 74); }
    int windowsDescent() const { return signed16 ("OS/2", 76); }

    const juce::uint8* data;
};

/** The sum every well-formed font file comes to, through the head table's adjustment. */
juce::uint32 wholeFileChecksum (const juce::MemoryBlock& font)
{
    juce::MemoryBlock padded (font);
    // The sum runs over whole 32-bit words, so the copy is padded with zero bytes to a multiple of
    // 4.
    padded.setSize ((font.getSize() + 3) / 4 * 4, true);
    juce::uint32 sum = 0;
    for (size_t at = 0; at < padded.getSize(); at += 4)
        sum += juce::ByteOrder::bigEndianInt (static_cast<const char*> (padded.getData()) + at);
    return sum;
}

juce::MemoryBlock embedded (const char* fileName)
{
    const auto resource = ArtResources::find (fileName);
    // Copies the resource's bytes so each test can change its own copy.
    return { resource.data, static_cast<size_t> (resource.size) };
}
} // namespace

class FontLineMetricsOfEachFace : public ::testing::TestWithParam<const char*>
{
};

TEST_P (FontLineMetricsOfEachFace, WindowsLineHeightBecomesTheHeadersAndTheFileStaysWellFormed)
{
    auto font = embedded (GetParam());
    ASSERT_GT (font.getSize(), 0u);
    const auto original = font;

    ASSERT_TRUE (FontLineMetrics::alignWindowsMetricsWithHorizontalHeader (font));

    const LineHeights heights (font);
    EXPECT_EQ (heights.windowsAscent(), heights.headerAscent());
    EXPECT_EQ (heights.windowsDescent(), heights.headerDescent());
    // A font whose head checksum adjustment is correct sums to this value, so matching it shows
    // the adjustment was recomputed after the edit.
    EXPECT_EQ (wholeFileChecksum (font), 0xB1B0AFBAu);
    EXPECT_EQ (font.getSize(), original.getSize());

    // Only the two figures and the checksums that cover them change.
    int changedBytes = 0;
    for (size_t i = 0; i < font.getSize(); ++i)
        changedBytes += font[i] != original[i] ? 1 : 0;
    // The limit allows four bytes for the two 16-bit figures, four for the OS/2 record's checksum
    // and four for the head table's adjustment.
    EXPECT_LE (changedBytes, 4 + 4 + 4);
}

INSTANTIATE_TEST_SUITE_P (Embedded, FontLineMetricsOfEachFace,
                          ::testing::Values ("MontserratMedium.ttf", "MontserratBold.ttf", "MontserratLight.ttf", "JostBlack.ttf"),
                          [] (const auto& face) { return juce::String (face.param).upToFirstOccurrenceOf (".", false, false).toStdString(); });

TEST (FontLineMetrics, EveryEmbeddedFaceSitsOnTheSameShareOfItsHeightOnEveryPlatform)
{
    // JUCE scales a glyph so that the face's line height fills the font's height: the share of
    // it above the baseline shows which figures the platform's renderer read. Without the
    // alignment GDI gave Montserrat 1109 / 1562 = 0.71, and its text drew at 78 % of its size.
    const EmbeddedTypefaces typefaces;
    using Face = EmbeddedTypefaces::Face;
    for (const auto& [face, fileName] : { std::pair { Face::montserratMedium, "MontserratMedium.ttf" }, std::pair { Face::montserratBold, "MontserratBold.ttf" },
                                          std::pair { Face::montserratLight, "MontserratLight.ttf" }, std::pair { Face::jostBlack, "JostBlack.ttf" } })
    {
        const auto font = embedded (fileName);
        const LineHeights heights (font);
        const auto typeface = typefaces.get (face);
        ASSERT_NE (typeface, nullptr) << fileName;
        // The ascent is a share of the line height. For Montserrat Medium, 968 / (968 + 251) is
        // about 0.794, checked within 0.005.
        EXPECT_NEAR (typeface->getAscent(), (float) heights.headerAscent() / (float) (heights.headerAscent() + heights.headerDescent()), 0.005f) << fileName;
    }
}

TEST (FontLineMetrics, MontserratsWindowsLineHeightWasTallerThanItsHeaders)
{
    // The case that made Windows text small: 1109 + 453 units against 968 + 251.
    const auto font = embedded ("MontserratMedium.ttf");
    const LineHeights heights (font);
    // These read the file as embedded, before any alignment, so the Windows figures still differ
    // from the header's.
    EXPECT_EQ (heights.windowsAscent() + heights.windowsDescent(), 1562);
    EXPECT_EQ (heights.headerAscent() + heights.headerDescent(), 1219);
}

TEST (FontLineMetrics, DamagedDataIsLeftAsItIs)
{
    const auto montserrat = embedded ("MontserratMedium.ttf");
    const LineHeights heights (montserrat);
    const auto os2Record = [&]
    {
        for (int i = 0;; ++i)
            if (std::memcmp (heights.data + 12 + 16 * i, "OS/2", 4) == 0)
                return 12 + 16 * i;
    }();

    struct Case
    {
        const char* name;
        std::function<void (juce::MemoryBlock&)> damage;
    };
    // Each case damages a fresh copy. The file is cut to 0 or to 40 bytes, the OS/2 offset is
    // pushed far past the end, the OS/2 length is set to 16 bytes, the OS/2 tag is overwritten, or
    // every byte is set to 0xFF.
    const Case cases[] {
        { "empty", [] (juce::MemoryBlock& f) { f.setSize (0); } },
        { "directory cut short", [] (juce::MemoryBlock& f) { f.setSize (40); } },
        { "OS/2 table past the end", [&] (juce::MemoryBlock& f) { f.copyFrom ("\x7f\xff\xff\xf0", os2Record + 8, 4); } },
        { "OS/2 table too short", [&] (juce::MemoryBlock& f) { f.copyFrom ("\0\0\0\x10", os2Record + 12, 4); } },
        { "no OS/2 table", [&] (juce::MemoryBlock& f) { f.copyFrom ("XXXX", os2Record, 4); } },
        { "not a font", [] (juce::MemoryBlock& f) { f.fillWith (0xff); } },
    };

    for (const auto& c : cases)
    {
        auto font = montserrat;
        c.damage (font);
        const auto damaged = font;
        // Each damaged copy must be rejected, and its bytes must still equal the damaged state.
        EXPECT_FALSE (FontLineMetrics::alignWindowsMetricsWithHorizontalHeader (font)) << c.name;
        EXPECT_EQ (font, damaged) << c.name;
    }
}
