/*
 * Builds a full-size preview of the editor from one Images set. The double-size background is
 * drawn scaled down by artworkScale. Knobs and thumbs are placed at fixed sample values using
 * EditorLayout's bounds, and the top-bar buttons, captions and lit meters are drawn plainly on
 * top. render draws the images first, so the buttons, captions and meters cover them.
 */
#include "PreviewArt.h"

#include "kit/look/EditorLayout.h"

namespace
{
    using namespace EditorLayout;

    juce::Colour argb (const char* text) { return juce::Colour::fromString (text); }

    // Corners are rounded with radius 12 only on the chosen sides, so buttons placed side by side
    // join into one pill.
    void fillButton (juce::Graphics& g, juce::Rectangle<int> bounds, bool roundLeft, bool roundRight, juce::Colour fill)
    {
        juce::Path shape;
        const auto area = bounds.toFloat();
        shape.addRoundedRectangle (area.getX(), area.getY(), area.getWidth(), area.getHeight(), 12.0f, 12.0f,
                                   roundLeft, roundRight, roundLeft, roundRight);
        g.setColour (fill);
        g.fillPath (shape);
    }
} // namespace

PreviewArt::PreviewArt (const Images& imagesToUse, const ArtFonts& fontsToUse, juce::Colour captions)
    : images (imagesToUse), fonts (fontsToUse), captionColour (captions)
{
}

juce::Image PreviewArt::render() const
{
    juce::Image image (juce::Image::ARGB, width, height, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    // High-quality resampling applies both to the halving of the background and to the rotated
    // knobs.
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    // A scale of 1 / artworkScale maps the enlarged background back onto editor pixels.
    g.drawImageTransformed (images.background, juce::AffineTransform::scale (1.0f / static_cast<float> (artworkScale)));

    // Each proportion is a sample position along the control's travel; 0.62 puts the input knob a
    // little past the middle.
    paintKnob (g, images.bigKnob, inputKnob, 0.62f);
    paintKnob (g, images.bigKnob, outputKnob, 0.45f);
    paintKnob (g, images.timeKnob, attackKnob, 0.2f);
    paintKnob (g, images.timeKnob, releaseKnob, 0.5f);

    paintThumb (g, images.thresholdThumb, thresholdSlider, 0.8f);
    // 2/7 matches PanelArt's i / 7 spacing and lands the thumb exactly on the third ratio notch.
    paintThumb (g, images.thumb, ratioSlider, 2.0f / 7.0f);
    paintThumb (g, images.thumb, pushSlider, 0.35f);
    paintThumb (g, images.thumb, glowSlider, 0.0f);

    paintTopBar (g);
    paintCaptions (g);
    paintMeter (g, gainReductionMeter, 5.5f, 4.5f, false, true);
    paintMeter (g, outputPeakMeter, 10.5f, 9.5f, true, false);
    return image;
}

void PreviewArt::paintKnob (juce::Graphics& g, const juce::Image& knob, juce::Rectangle<int> bounds, float proportion) const
{
    // The same transform the knob look-and-feel uses: fit, centre on the origin, turn, place.
    const auto area = bounds.toFloat();
    // The smaller ratio fits the whole image inside the bounds; for a square knob image both
    // ratios are equal.
    const auto scale = juce::jmin (area.getWidth() / static_cast<float> (knob.getWidth()),
                                   area.getHeight() / static_cast<float> (knob.getHeight()));
    // The order matters. The image is scaled, moved so its centre sits at the origin, rotated
    // about that origin, then moved to the bounds' centre. Rotating before the centring move would
    // swing it around its top-left corner.
    const auto transform = juce::AffineTransform::scale (scale)
                               .translated (-static_cast<float> (knob.getWidth()) * scale * 0.5f,
                                            -static_cast<float> (knob.getHeight()) * scale * 0.5f)
                               .rotated (knobAngle (proportion))
                               .translated (area.getCentreX(), area.getCentreY());
    g.drawImageTransformed (knob, transform);
}

void PreviewArt::paintThumb (juce::Graphics& g, const juce::Image& thumb, juce::Rectangle<int> slider, float proportion) const
{
    const auto track = sliderTrack (slider);
    // The same mapping as PanelArt's trackY: proportion 0 is the track's bottom and 1 its top.
    const auto position = track.getBottom() - proportion * track.getHeight();
    // The thumb's height is fixed at sliderThumbHeight and its width keeps the image's aspect
    // ratio. It is centred across the slider's bounds and vertically on the position.
    const auto thumbWidth = sliderThumbHeight / static_cast<float> (thumb.getHeight()) * static_cast<float> (thumb.getWidth());
    const juce::Rectangle<float> area (static_cast<float> (slider.getX()) + (static_cast<float> (slider.getWidth()) - thumbWidth) * 0.5f,
                                       position - sliderThumbHeight * 0.5f, thumbWidth, sliderThumbHeight);
    g.drawImage (thumb, area, juce::RectanglePlacement::stretchToFit);
}

void PreviewArt::paintTopBar (juce::Graphics& g) const
{
    const auto plain = argb ("FF383838");
    const auto lit = argb ("FF21833C");

    struct Button
    {
        juce::Rectangle<int> bounds;
        const char* text;
        float fontHeight;
        bool roundLeft, roundRight, isLit;
    };
    // Only slot A is drawn lit. The round flags join previous, display and next into one group,
    // and A with B into another.
    const Button buttons[] {
        { previousPresetButton, "<", 18.0f, true, false, false },
        { presetDisplay, "Default", 17.0f, false, false, false },
        { nextPresetButton, ">", 18.0f, false, true, false },
        { slotAButton, "A", 18.0f, true, false, true },
        { slotBButton, "B", 18.0f, false, true, false },
        { infoButton, "+", 23.0f, true, true, false },
        { bypassButton, "BYP", 18.0f, true, true, false },
    };

    for (const auto& button : buttons)
    {
        fillButton (g, button.bounds, button.roundLeft, button.roundRight, button.isLit ? lit : plain);
        g.setColour (argb ("FFF2F0E9"));
        g.setFont (fonts.medium (button.fontHeight));
        g.drawText (button.text, button.bounds, juce::Justification::centred, false);
    }

    // Thin seams between the joined buttons.
    g.setColour (juce::Colours::black.withAlpha (0.5f));
    // One-pixel seams at the left edge of each joined button after the first in its group, over
    // the button's full height.
    for (const auto& seam : { presetDisplay.getX(), nextPresetButton.getX(), slotBButton.getX() })
        g.fillRect (seam, topBarButtonY, 1, topBarButtonHeight);
}

void PreviewArt::paintCaptions (juce::Graphics& g) const
{
    g.setColour (captionColour);
    g.setFont (fonts.bold (18.0f));
    g.drawText ("RATIO", ratioCaption, juce::Justification::centred, false);
    g.drawText ("PUSH", pushCaption, juce::Justification::centred, false);
    g.drawText ("GLOW", glowCaption, juce::Justification::centred, false);

    g.setColour (argb ("FF1C1C1C"));
    g.setFont (fonts.jost (26.0f));
    // With one line and a minimum horizontal scale of 0.7, the word is squeezed, down to 70%
    // width, to fit the caption area.
    g.drawFittedText ("THRESH", thresholdCaption, juce::Justification::centred, 1, 0.7f);
}

void PreviewArt::paintMeter (juce::Graphics& g, juce::Rectangle<int> meter, float leftLit, float rightLit,
                             bool growsUpwards, bool gainReduction) const
{
    // The meters' own geometry at 48 x 272: 17-pixel lamps on an 18.5-pixel pitch.
    constexpr float lamp = 17.0f, gap = 1.5f;
    // Two 17-pixel columns with a 1.5-pixel gap (35.5 pixels in all) are centred in the width
    // minus 2, then moved in by 1. For width 48: (46 − 35.5) / 2 + 1 = 6.25.
    const auto leftX = static_cast<float> (meter.getX()) + (static_cast<float> (meter.getWidth() - 2) - (2.0f * lamp + gap)) * 0.5f + 1.0f;
    // The same vertical formula as PanelArt's ledRowCentre, so each lamp sits level with its
    // printed threshold.
    const auto topY = static_cast<float> (meter.getY()) + (static_cast<float> (meter.getHeight() - 2) - (13.0f * gap + 14.0f * lamp)) * 0.5f + 1.0f;

    for (int segment = 0; segment < 14; ++segment)
    {
        const auto row = growsUpwards ? 13 - segment : segment;
        // Gain reduction uses one colour for every segment. The output meter uses one colour for
        // segments 0–9, another for 10–12 and a third for 13.
        const auto colour = gainReduction ? argb ("FFf5bf4d")
                                          : (segment < 10 ? argb ("FFf1eee7") : segment < 13 ? argb ("FF21833C") : argb ("FFC01C2C"));
        for (int column = 0; column < 2; ++column)
        {
            // lit is the level minus the segment index. With leftLit 5.5, segments 0–4 are fully
            // lit, segment 5 gets half alpha, and segments 6 and above stay dark.
            const auto lit = (column == 0 ? leftLit : rightLit) - static_cast<float> (segment);
            const juce::Rectangle<float> led (leftX + static_cast<float> (column) * (lamp + gap),
                                              topY + static_cast<float> (row) * (lamp + gap), lamp, lamp);
            // Every lamp first gets the dim unlit base; a lit colour, capped at full alpha, is
            // then filled over it.
            g.setColour (argb ("FF4C4C4C").withAlpha (static_cast<juce::uint8> (230)));
            g.fillRect (led.reduced (0.08f));
            if (lit > 0.0f)
            {
                g.setColour (colour.withAlpha (juce::jmin (lit, 1.0f)));
                g.fillRect (led.reduced (0.08f));
            }
        }
    }
}
