#pragma once

#include <juce_graphics/juce_graphics.h>

#include <map>
#include <utility>

// The artwork is stored at twice the editor's size: at 100 % it is drawn at half its pixels,
// at 200 % pixel for pixel, so a larger editor is sharp rather than enlarged. Below 100 % a
// device pixel would fall on more than two image pixels in each direction, and sampling
// between neighbours would skip detail and make a turning knob shimmer; there the artwork is
// drawn from a copy halved as often as needed (each 2 x 2 block averaged), so no image is
// sampled at less than 0.4 of its resolution. Message thread only.
namespace ArtworkDrawing
{
    /** Draws image through transform (in the context's own coordinates) with the context's
        resampling quality and opacity, from a halved copy where the device needs fewer pixels. */
    void draw (juce::Graphics& g, const juce::Image& image, const juce::AffineTransform& transform);

    /** Each 2 x 2 block of pixels averaged into one; an odd last row or column stands alone. */
    juce::Image halved (const juce::Image& image);
} // namespace ArtworkDrawing

// The halved copies, made once per image and level and kept for the life of the process
// (beside the decoded artwork they come from). Message thread only.
class ReducedArtworkCache : private juce::DeletedAtShutdown
{
public:
    ReducedArtworkCache() = default;
    ~ReducedArtworkCache() override;

    /** image halved levels times (levels 0 gives the image itself). */
    juce::Image get (const juce::Image& image, int levels);

    size_t getNumImages() const noexcept { return images.size(); }

    JUCE_DECLARE_SINGLETON_SINGLETHREADED_MINIMAL (ReducedArtworkCache)

private:
    struct Entry
    {
        juce::Image source; // keeps the source's pixels, and so the key, alive
        juce::Image reduced;
    };

    // Enough for every image of the editor at two levels; more (pictures made by tests) starts
    // the cache afresh.
    static constexpr size_t maximumImages = 64;

    std::map<std::pair<const juce::ImagePixelData*, int>, Entry> images;

    JUCE_DECLARE_NON_COPYABLE (ReducedArtworkCache)
};
