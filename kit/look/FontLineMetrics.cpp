/*
 * Patches a TrueType or OpenType file in memory. It finds the hhea, OS/2 and head tables through
 * the table directory and copies the horizontal header's ascent and descent into the OS/2 Windows
 * ascent and descent. It then recomputes the OS/2 table checksum and the head table's whole-file
 * adjustment. A file lacking a usable hhea or OS/2 table is rejected before any byte is written.
 */
#include "FontLineMetrics.h"

#include <cstring>
#include <optional>

namespace
{
    struct Table
    {
        // recordOffset is the table's directory entry, so the checksum stored at recordOffset + 4
        // can be rewritten; offset and length locate the table's own bytes.
        size_t recordOffset, offset, length;
    };

    // The directory follows a 12-byte file header and holds 16-byte records of tag, checksum,
    // offset and length.
    constexpr size_t tableDirectoryStart = 12, tableRecordSize = 16;
    constexpr size_t hheaAscentAt = 4, hheaDescentAt = 6, hheaMinimumLength = 8;
    constexpr size_t os2WinAscentAt = 74, os2WinDescentAt = 76, os2MinimumLength = 78;
    constexpr size_t headAdjustmentAt = 8, headMinimumLength = 12;

    juce::uint32 read32 (const juce::uint8* data, size_t at) { return juce::ByteOrder::bigEndianInt (data + at); }
    juce::uint16 read16 (const juce::uint8* data, size_t at) { return juce::ByteOrder::bigEndianShort (data + at); }

    void write16 (juce::uint8* data, size_t at, juce::uint16 value)
    {
        data[at] = static_cast<juce::uint8> (value >> 8);
        data[at + 1] = static_cast<juce::uint8> (value & 0xff);
    }

    void write32 (juce::uint8* data, size_t at, juce::uint32 value)
    {
        write16 (data, at, static_cast<juce::uint16> (value >> 16));
        write16 (data, at + 2, static_cast<juce::uint16> (value & 0xffff));
    }

    /** The font format's checksum: the sum of big-endian 32-bit words, the last one zero-padded. */
    juce::uint32 checksum (const juce::uint8* data, size_t length)
    {
        juce::uint32 sum = 0;
        // Example: a length of 6 reads two words, and the second word's last two bytes are taken
        // as zero. The unsigned sum wraps modulo 2^32.
        for (size_t at = 0; at < length; at += 4)
        {
            juce::uint8 word[4] {};
            for (size_t i = 0; i < 4 && at + i < length; ++i)
                word[i] = data[at + i];
            sum += read32 (word, 0);
        }
        return sum;
    }

    std::optional<Table> findTable (const juce::uint8* data, size_t size, const char (&tag)[5], size_t minimumLength)
    {
        if (size < tableDirectoryStart)
            return {};

        // The number of tables sits at offset 4 of the file header.
        const size_t numTables = read16 (data, 4);
        for (size_t i = 0; i < numTables; ++i)
        {
            const auto record = tableDirectoryStart + i * tableRecordSize;
            // Stops once a record would run past the data, so a table count larger than the file
            // cannot cause a read beyond it.
            if (record + tableRecordSize > size)
                return {};
            if (std::memcmp (data + record, tag, 4) != 0)
                continue;

            const Table table { record, read32 (data, record + 8), read32 (data, record + 12) };
            // The length is compared with size - offset rather than offset + length with size, so
            // a large 32-bit offset cannot wrap around.
            if (table.length < minimumLength || table.offset > size || table.length > size - table.offset)
                return {};
            return table;
        }
        return {};
    }
} // namespace

bool FontLineMetrics::alignWindowsMetricsWithHorizontalHeader (juce::MemoryBlock& font)
{
    auto* data = static_cast<juce::uint8*> (font.getData());
    const auto size = font.getSize();

    const auto hhea = findTable (data, size, "hhea", hheaMinimumLength);
    const auto os2 = findTable (data, size, "OS/2", os2MinimumLength);
    if (! hhea || ! os2)
        return false;

    // Read as signed values: the hhea descent is negative below the baseline, and a font with a
    // non-positive ascent or a positive descent is left unchanged.
    const auto ascent = static_cast<juce::int16> (read16 (data, hhea->offset + hheaAscentAt));
    const auto descent = static_cast<juce::int16> (read16 (data, hhea->offset + hheaDescentAt));
    if (ascent <= 0 || descent > 0)
        return false;

    write16 (data, os2->offset + os2WinAscentAt, static_cast<juce::uint16> (ascent));
    // The Windows descent is stored as a positive figure, so an hhea descent of -300 is written as
    // 300.
    write16 (data, os2->offset + os2WinDescentAt, static_cast<juce::uint16> (-descent));
    // The checksum covers the bytes just written, so it must come after both writes.
    write32 (data, os2->recordOffset + 4, checksum (data + os2->offset, os2->length));

    // The whole file sums to a fixed figure through the head table's adjustment.
    if (const auto head = findTable (data, size, "head", headMinimumLength))
    {
        // The adjustment is zeroed first so that its old value does not enter the whole-file sum
        // it is then computed from.
        write32 (data, head->offset + headAdjustmentAt, 0);
        write32 (data, head->offset + headAdjustmentAt, 0xB1B0AFBAu - checksum (data, size));
    }
    return true;
}
