#include "ArtworkDrawing.h"

#include "PixelScale.h"

#include <cmath>

JUCE_IMPLEMENT_SINGLETON (ReducedArtworkCache)

namespace
{
    // At 100 % the backgrounds and knobs are drawn at half their pixels and the slider thumbs at
    // 0.43 of theirs, which sampling between neighbours still renders faithfully; sparser than
    // this it starts to skip detail, and the image is halved first.
    constexpr float smallestSampling = 0.4f;
} // namespace

namespace ArtworkDrawing
{
void draw (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform)
{
    if (! image.isValid())
        return;

    // Device pixels per image pixel; halve the image until it is sampled densely enough.
    auto sampling = PixelScale::of (g) * std::sqrt (std::abs (transform.getDeterminant()));
    int levels = 0;
    for (auto w = image.getWidth(), h = image.getHeight(); sampling < smallestSampling && (w > 1 || h > 1);
         w = (w + 1) / 2, h = (h + 1) / 2)
    {
        sampling *= 2.0f;
        ++levels;
    }

    if (levels == 0)
    {
        g.drawImageTransformed (image, transform);
        return;
    }

    const auto reduced = ReducedArtworkCache::getInstance()->get (image, levels);
    const auto toSource = juce::AffineTransform::scale ((float) image.getWidth() / (float) reduced.getWidth(),
                                                        (float) image.getHeight() / (float) reduced.getHeight());
    g.drawImageTransformed (reduced, toSource.followedBy (transform));
}

juce::Image halved (const juce::Image& image)
{
    const auto source = image.convertedToFormat (juce::Image::ARGB);
    const auto width = source.getWidth(), height = source.getHeight();
    juce::Image result (juce::Image::ARGB, (width + 1) / 2, (height + 1) / 2, false, juce::SoftwareImageType());

    const juce::Image::BitmapData in (source, juce::Image::BitmapData::readOnly);
    juce::Image::BitmapData out (result, juce::Image::BitmapData::writeOnly);

    // Averaging each byte on its own is right for premultiplied pixels, whatever the channel order.
    for (int y = 0; y < result.getHeight(); ++y)
    {
        const auto* row0 = in.getLinePointer (2 * y);
        const auto* row1 = in.getLinePointer (juce::jmin (2 * y + 1, height - 1));
        auto* target = out.getLinePointer (y);

        for (int x = 0; x < result.getWidth(); ++x)
        {
            const auto left = 2 * x * in.pixelStride;
            const auto right = juce::jmin (2 * x + 1, width - 1) * in.pixelStride;

            for (int c = 0; c < in.pixelStride; ++c)
            {
                const auto sum = row0[left + c] + row0[right + c] + row1[left + c] + row1[right + c];
                target[x * out.pixelStride + c] = (juce::uint8) ((sum + 2) / 4);
            }
        }
    }

    return result;
}
} // namespace ArtworkDrawing

ReducedArtworkCache::~ReducedArtworkCache()
{
    clearSingletonInstance();
}

juce::Image ReducedArtworkCache::get (const juce::Image& image, int levels)
{
    if (levels <= 0 || ! image.isValid())
        return image;

    const auto key = std::make_pair (static_cast<const juce::ImagePixelData*> (&*image.getPixelData()), levels);
    if (const auto found = images.find (key); found != images.end())
        return found->second.reduced;

    auto reduced = ArtworkDrawing::halved (get (image, levels - 1));

    if (images.size() >= maximumImages)
        images.clear();
    images[key] = { image, reduced };
    return reduced;
}
