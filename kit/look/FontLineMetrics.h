#pragma once

#include <juce_core/juce_core.h>

// A font file states its line height twice: in the horizontal header, which FreeType (Linux)
// reads, and as the "Windows" ascent and descent of its OS/2 table, which GDI reads. JUCE scales
// a glyph so that ascent plus descent fill the font's height, so where the two disagree the same
// font draws at different sizes: Montserrat's Windows figures are 1562 units against 1219, and
// its text came out at 78 % of its Linux size on Windows. Aligning the Windows figures with the
// horizontal header makes every platform size the face alike. JUCE draws glyphs from their
// outlines, so the smaller Windows figures clip nothing.
namespace FontLineMetrics
{
/** Rewrites the OS/2 table's Windows ascent and descent of the TrueType/OpenType data in font
    to the horizontal header's ascent and descent, keeping the file's checksums valid. Returns
    false, leaving the data untouched, when the data lacks either table or is malformed. */
bool alignWindowsMetricsWithHorizontalHeader (juce::MemoryBlock& font);
} // namespace FontLineMetrics
