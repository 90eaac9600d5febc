#pragma once

#include <juce_graphics/juce_graphics.h>

#include <vector>

namespace testing_helpers
{
/** JUCE's software renderer drawing into a real image, noting on the way which images were
    drawn at which opacity and placement, and how often drawing was clipped to an image's
    alpha (as the panels' shadows are). Tests check both the notes and the pixels. */
class RecordingRenderer : public juce::LowLevelGraphicsSoftwareRenderer
{
public:
    struct DrawnImage
    {
        const juce::ImagePixelData* pixels;
        float opacity;
        juce::Rectangle<float> area; // the image's bounds after its transform
    };

    explicit RecordingRenderer (const juce::Image& target) : LowLevelGraphicsSoftwareRenderer (target) {}

    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override
    {
        drawnImages.push_back ({ &*image.getPixelData(), stack->fillType.getOpacity(),
                                 image.getBounds().toFloat().transformedBy (transform) });
        LowLevelGraphicsSoftwareRenderer::drawImage (image, transform);
    }

    void clipToImageAlpha (const juce::Image& image, const juce::AffineTransform& transform) override
    {
        ++imageAlphaClips;
        LowLevelGraphicsSoftwareRenderer::clipToImageAlpha (image, transform);
    }

    std::vector<DrawnImage> drawnImages;
    int imageAlphaClips = 0;
};
} // namespace testing_helpers
