#include "StackBlur.h"

#include <vector>

namespace
{
    /** Blurs one row or column of count pixels, step bytes apart, each holding channels bytes.
        source receives a copy of the line, so the line can be written as it is read. */
    void blurLine (juce::uint8* line, int count, int step, int channels, int radius, std::vector<juce::uint8>& source)
    {
        source.resize (static_cast<size_t> (count * channels));
        for (int i = 0; i < count; ++i)
            for (int c = 0; c < channels; ++c)
                source[static_cast<size_t> (i * channels + c)] = line[i * step + c];

        const auto weightSum = static_cast<juce::uint32> ((radius + 1) * (radius + 1));

        for (int c = 0; c < channels; ++c)
        {
            const auto value = [&] (int i) -> juce::uint32
            { return source[static_cast<size_t> (juce::jlimit (0, count - 1, i) * channels + c)]; };

            // sum is the tent-weighted total around pixel i; outgoing holds the pixels from
            // i - radius to i, whose weights fall by one as the window moves on, incoming
            // those from i + 1 to i + radius, whose weights rise by one.
            juce::uint32 sum = 0, outgoing = 0, incoming = 0;
            for (int k = -radius; k <= 0; ++k)
            {
                sum += value (k) * static_cast<juce::uint32> (radius + 1 + k);
                outgoing += value (k);
            }
            for (int k = 1; k <= radius; ++k)
            {
                sum += value (k) * static_cast<juce::uint32> (radius + 1 - k);
                incoming += value (k);
            }

            for (int i = 0; i < count; ++i)
            {
                line[i * step + c] = static_cast<juce::uint8> ((sum + weightSum / 2) / weightSum);

                incoming += value (i + radius + 1);
                sum = sum - outgoing + incoming;
                outgoing = outgoing - value (i - radius) + value (i + 1);
                incoming -= value (i + 1);
            }
        }
    }
} // namespace

void StackBlur::apply (juce::Image& image, int radius)
{
    if (radius < 1 || ! image.isValid())
        return;

    const juce::Image::BitmapData pixels (image, juce::Image::BitmapData::readWrite);
    const auto channels = pixels.pixelStride;
    std::vector<juce::uint8> source;

    for (int y = 0; y < pixels.height; ++y)
        blurLine (pixels.getLinePointer (y), pixels.width, pixels.pixelStride, channels, radius, source);

    for (int x = 0; x < pixels.width; ++x)
        blurLine (pixels.getPixelPointer (x, 0), pixels.height, pixels.lineStride, channels, radius, source);
}
