/*
 * Draws sliders from embedded images picked by each slider's "knob_type" property, and falls back
 * to JUCE's V4 drawing when the key is unknown or its image is invalid. The constructor loads the
 * images into a map once. findImage turns a key into a pointer only for a valid image, and both
 * draw methods go through it. Each draw builds at most two layers with blendLayers, which picks
 * the slider's own image, the vintage image or a cross-fade by the vintage amount, and drawLayers
 * paints them. A rotary slider of type "slider" is handed on to drawLinearSlider.
 */
#include "OrloKnobLookAndFeel.h"

#include "ArtworkDrawing.h"
#include "EditorLayout.h"
#include "EmbeddedImages.h"

#include <array>

namespace
{
    // Names of the per-slider properties this file reads to choose an image and to opt into the
    // vintage blend.
    const juce::Identifier knobTypeKey { "knob_type" };
    const juce::Identifier vintageAssetKey { "vintage_asset" };

    // The opacity below which an image is not worth drawing, and above which the vintage
    // image alone is shown.
    constexpr float invisible = 0.001f;
    constexpr float opaque = 0.999f;

    // One image and the opacity to draw it at; a null image marks an unused slot, which drawLayers
    // skips.
    struct Layer
    {
        const juce::Image* image = nullptr;
        float opacity = 0.0f;
    };

    /** The images to draw for a control, bottom first: its own image, or its own blended with
        its vintage variant by the vintage amount. At most two images per control and frame. */
    std::array<Layer, 2> blendLayers (const juce::Image& own, const juce::Image* vintage, float amount, bool vintageUnder)
    {
        // Clamping first makes an amount out of range act like 0 or 1, so 1.3 draws the vintage
        // image alone.
        const auto t = juce::jlimit (0.0f, 1.0f, amount);
        if (vintage == nullptr || t <= invisible)
            return { Layer { &own, 1.0f }, Layer {} };
        if (t >= opaque)
            return { Layer { vintage, 1.0f }, Layer {} };
        // In both orders the bottom layer is drawn fully opaque. With vintageUnder the own image
        // fades out over a solid vintage image, so at t = 0.25 it shows at 0.75.
        if (vintageUnder)
            return { Layer { vintage, 1.0f }, Layer { &own, 1.0f - t } };
        return { Layer { &own, 1.0f }, Layer { vintage, t } };
    }

    // The caller supplies the function that draws one image, so rotary and linear sliders share
    // the blend but place their images their own way.
    template <typename DrawImage>
    void drawLayers (juce::Graphics& g, const std::array<Layer, 2>& layers, DrawImage&& drawImage)
    {
        for (const auto& layer : layers)
        {
            if (layer.image == nullptr || layer.opacity <= invisible)
                continue;
            g.setOpacity (layer.opacity);
            drawImage (*layer.image);
        }
        // Resets the opacity so that later drawing in the same context is not left faded by the
        // last layer.
        g.setOpacity (1.0f);
    }

    // Only these keys draw as image thumbs; every other linear slider gets the V4 look.
    bool isThumbType (const juce::String& knobType)
    {
        return knobType == "sliderGreen" || knobType == "sliderBlack" || knobType == "sliderYellow";
    }

    // Vertical styles get the artwork's track in getSliderLayout; all other styles use the whole
    // component.
    bool isVertical (juce::Slider::SliderStyle style)
    {
        return style == juce::Slider::LinearVertical || style == juce::Slider::LinearBarVertical
               || style == juce::Slider::TwoValueVertical || style == juce::Slider::ThreeValueVertical;
    }
} // namespace

// Each key maps to one embedded image; an invalid image stored here is treated as absent by
// findImage.
OrloKnobLookAndFeel::OrloKnobLookAndFeel()
    : images { { "green", EmbeddedImages::load ("Brisa_KNOB_GREEN.png") },
               { "yellow", EmbeddedImages::load ("Brisa_KNOB_YELLOW.png") },
               { "black", EmbeddedImages::load ("Brisa_KNOB_BLACK.png") },
               { "smallBlack", EmbeddedImages::load ("SMALL_KNOB_BLACK.png") },
               { "sliderGreen", EmbeddedImages::load ("Brisa_SLIDER_GREEN.png") },
               { "sliderYellow", EmbeddedImages::load ("Brisa_SLIDER_YELLOW.png") },
               { "sliderBlack", EmbeddedImages::load ("Brisa_SLIDER_BLACK.png") } }
{
}

float OrloKnobLookAndFeel::getSliderThumbDrawHeight() const noexcept
{
    // The one-pixel floor keeps the thumb's width and placement finite when the scale or height is
    // set to zero or below; the defaults 0.5 × 70 give 35.
    return juce::jmax (thumbScale * thumbHeight, 1.0f);
}

juce::Image OrloKnobLookAndFeel::getImage (const juce::String& key) const
{
    const auto* image = findImage (key);
    // Returns a juce::Image handle that shares the stored pixels, or an invalid image when the key
    // is unknown or its image is invalid.
    return image != nullptr ? *image : juce::Image();
}

const juce::Image* OrloKnobLookAndFeel::findImage (const juce::String& key) const
{
    const auto found = images.find (key);
    // Invalid images count as missing, so callers fall back to other drawing instead of drawing
    // empty art.
    return found != images.end() && found->second.isValid() ? &found->second : nullptr;
}

void OrloKnobLookAndFeel::drawRotarySlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float rotaryStartAngle, float rotaryEndAngle, juce::Slider& slider)
{
    const auto knobType = slider.getProperties()[knobTypeKey].toString();
    // sliderPos is proportional here, so it is mapped to a pixel position with the minimum at the
    // bottom: with y = 10, height 100 and 0.25, the position is 110 - 25 = 85.
    if (knobType == "slider")
    {
        // A rotary slider dressed as a thumb: the thumb travels bottom (minimum) to top.
        const auto bottom = static_cast<float> (y + height);
        drawLinearSlider (g, x, y, width, height, bottom - sliderPos * static_cast<float> (height), bottom,
                          static_cast<float> (y), juce::Slider::LinearVertical, slider);
        return;
    }

    const auto* knob = findImage (knobType);
    if (knob == nullptr)
    {
        // No usable image for this key, so JUCE's own rotary knob is drawn.
        LookAndFeel_V4::drawRotarySlider (g, x, y, width, height, sliderPos, rotaryStartAngle, rotaryEndAngle, slider);
        return;
    }

    // Interpolates between the rotary angles; a start of -2.4, an end of 2.4 and sliderPos 0.5
    // give 0.
    const auto angle = rotaryStartAngle + sliderPos * (rotaryEndAngle - rotaryStartAngle);
    const auto area = juce::Rectangle<int> (x, y, width, height).toFloat();
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // Fit the image into the area, centre it on the origin, turn it and move it to the centre.
    const auto transformFor = [&] (const juce::Image& image)
    {
        const auto imageWidth = static_cast<float> (image.getWidth());
        const auto imageHeight = static_cast<float> (image.getHeight());
        // The smaller ratio keeps the whole image inside the area: a 200 × 200 image in a 100 × 80
        // area is scaled by 0.4. Centring before rotating turns the image about its own centre.
        const auto scale = juce::jmin (area.getWidth() / imageWidth, area.getHeight() / imageHeight);
        return juce::AffineTransform::scale (scale)
            .translated (-imageWidth * scale * 0.5f, -imageHeight * scale * 0.5f)
            .rotated (angle)
            .translated (area.getCentreX(), area.getCentreY());
    };

    // Only rotaries tagged "knob" blend, and always into the yellow knob image; when that image is
    // invalid, vintage stays null and the own image draws alone.
    const auto* vintage = slider.getProperties()[vintageAssetKey].toString() == "knob" ? findImage ("yellow") : nullptr;
    drawLayers (g, blendLayers (*knob, vintage, vintageAmount, vintageUnder),
                [&] (const juce::Image& image) { ArtworkDrawing::draw (g, image, transformFor (image)); });
}

void OrloKnobLookAndFeel::drawLinearSlider (juce::Graphics& g, int x, int y, int width, int height, float sliderPos,
                                            float minSliderPos, float maxSliderPos, juce::Slider::SliderStyle style,
                                            juce::Slider& slider)
{
    const auto knobType = slider.getProperties()[knobTypeKey].toString();
    if (! isThumbType (knobType))
    {
        LookAndFeel_V4::drawLinearSlider (g, x, y, width, height, sliderPos, minSliderPos, maxSliderPos, style, slider);
        return;
    }

    const auto* thumb = findImage (knobType);
    if (thumb == nullptr)
        return;

    // The thumb keeps its image's proportions at the drawn height, centred on the position.
    const auto thumbDrawHeight = getSliderThumbDrawHeight();
    // The width follows the image's aspect ratio: a 40 × 80 image drawn 35 high is 17.5 wide.
    const auto thumbDrawWidth = thumbDrawHeight / static_cast<float> (thumb->getHeight()) * static_cast<float> (thumb->getWidth());
    // Centred across the component and on sliderPos vertically, so the thumb reaches half its
    // height past either end of the track.
    const juce::Rectangle<float> thumbArea (static_cast<float> (x) + (static_cast<float> (width) - thumbDrawWidth) * 0.5f,
                                            sliderPos - thumbDrawHeight * 0.5f, thumbDrawWidth, thumbDrawHeight);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);

    // Only green thumbs on sliders tagged "slider" blend, into the yellow thumb image.
    const auto blendsIntoVintage = slider.getProperties()[vintageAssetKey].toString() == "slider" && knobType == "sliderGreen";
    const auto* vintage = blendsIntoVintage ? findImage ("sliderYellow") : nullptr;
    drawLayers (g, blendLayers (*thumb, vintage, vintageAmount, vintageUnder),
                [&] (const juce::Image& image)
                {
                    // stretchToFit makes every layer fill the same thumb area, so a vintage image
                    // of a different size lines up with the own one.
                    const auto stretch = juce::RectanglePlacement (juce::RectanglePlacement::stretchToFit)
                                             .getTransformToFit (image.getBounds().toFloat(), thumbArea);
                    ArtworkDrawing::draw (g, image, stretch);
                });
}

juce::Slider::SliderLayout OrloKnobLookAndFeel::getSliderLayout (juce::Slider& slider)
{
    juce::Slider::SliderLayout layout;
    const auto bounds = slider.getLocalBounds();
    // The vertical track is rounded to whole pixels and becomes the slider's bounds, which limit
    // where sliderPos can run.
    layout.sliderBounds = isVertical (slider.getSliderStyle()) ? EditorLayout::sliderTrack (bounds).toNearestInt() : bounds;
    return layout;
}
