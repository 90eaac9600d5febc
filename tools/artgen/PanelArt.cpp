/*
 * Paints the panel at artworkScale times the editor's size. render applies that scale once as a
 * transform, so every painter below works in editor pixels, the same coordinates EditorLayout
 * gives for knobs, slider tracks and meters. render calls the painters back to front and later
 * layers cover earlier ones: chassis, header, logo, modules, knob scales, threshold strip, slider
 * notches and slots, meter wells, footer. The module rectangles are fixed here, while control
 * positions come from EditorLayout. paintText places every label relative to an anchor point.
 */
#include "PanelArt.h"

#include "KnobArt.h"
#include "kit/look/EditorLayout.h"

#include <array>

namespace
{
    using namespace EditorLayout;

    // Raised modules that group the controls.
    const juce::Rectangle<float> knobModule { 16.0f, 80.0f, 274.0f, 368.0f };
    // The modules share one row, y 80 to 448, and run left to right at x 16–290, 296–392, 398–614
    // and 620–816, leaving 6-pixel gaps between them.
    const juce::Rectangle<float> thresholdStrip { 296.0f, 80.0f, 96.0f, 368.0f };
    const juce::Rectangle<float> characterModule { 398.0f, 80.0f, 216.0f, 368.0f };
    const juce::Rectangle<float> meterModule { 620.0f, 80.0f, 196.0f, 368.0f };
    // The tray spans x 164–792 and y 9–55 inside the header, behind the preset, slot and bypass
    // buttons.
    const juce::Rectangle<float> buttonTray { 164.0f, 9.0f, 628.0f, 46.0f };

    constexpr float moduleCorner = 10.0f;

    // Where the knob's body ends in editor pixels, and the rings of its scale.
    float knobBodyRadius (const Bounds& knob) { return static_cast<float> (knob.getWidth()) * 0.5f * KnobArt::bodyRadius; }

    // The angle is in radians, clockwise from straight up, the same convention KnobArt uses for
    // its pointer.
    juce::Point<float> polar (juce::Point<float> centre, float radius, float angle)
    {
        return centre.getPointOnCircumference (radius, angle);
    }

    // Proportion of a vertical slider's range -> y of the thumb's centre.
    float trackY (const Bounds& slider, float proportion)
    {
        const auto track = sliderTrack (slider);
        // Proportion 0 gives the track's bottom and 1 its top, so higher values sit higher on
        // screen.
        return track.getBottom() - proportion * track.getHeight();
    }

    // The LED rows of a meter, as the meters lay them out at their size in the editor.
    constexpr float ledSize = 17.0f;
    // The pitch is one 17-pixel lamp plus a 1.5-pixel gap, the same spacing PreviewArt uses to
    // draw the lamps.
    constexpr float ledPitch = 18.5f;
    float ledRowCentre (const Bounds& meter, int row)
    {
        // Centres a stack of 14 lamps and 13 gaps (257.5 pixels) within the meter's height minus
        // 2, then adds 1. For a meter 272 high: (270 − 257.5) / 2 + 1 = 7.25, so row 0's centre is
        // 15.75 below the meter's top.
        const auto firstRow = (static_cast<float> (meter.getHeight() - 2) - (13.0f * 1.5f + 14.0f * ledSize)) * 0.5f + 1.0f;
        return static_cast<float> (meter.getY()) + firstRow + static_cast<float> (row) * ledPitch + ledSize * 0.5f;
    }

    // Each array has one threshold per LED segment, indexed by segment and not by screen row;
    // paintMeterWell turns segments into rows.
    constexpr std::array<float, PanelArt::ledRows> gainReductionSteps { 0.5f, 1.0f, 1.5f, 2.0f, 3.0f, 4.0f, 5.0f, 7.0f, 9.0f, 12.0f, 15.0f, 18.0f, 22.0f, 28.0f };
    constexpr std::array<float, PanelArt::ledRows> outputPeakSteps { -50.0f, -40.0f, -35.0f, -30.0f, -26.0f, -22.0f, -18.0f, -15.0f, -12.0f, -10.0f, -7.0f, -5.0f, -3.0f, -0.5f };

    juce::String stepText (float value)
    {
        // Values strictly between −1 and 0 print as "0", so the output meter's −0.5 is labelled 0.
        if (value > -1.0f && value < 0.0f)
            return "0";
        // One decimal only when the value lies more than 0.01 from a whole number: 0.5 prints
        // "0.5", 1.5 prints "1.5", 12 prints "12".
        return juce::String (value, std::abs (value - std::round (value)) > 0.01f ? 1 : 0);
    }
} // namespace

// Ties one knob's bounds to its title, unit and five travel marks. An empty mark string draws
// nothing, which leaves a gap at that position.
struct PanelArt::KnobScale
{
    Bounds knob;
    const char* title;
    const char* unit;
    std::array<const char*, 5> marks; // at 0, 1/4, 1/2, 3/4 and all of the travel
};

PanelArt::PanelArt (const ArtLook& lookToUse, const ArtFonts& fontsToUse)
    : look (lookToUse), fonts (fontsToUse)
{
}

juce::Image PanelArt::render() const
{
    // The image is artworkScale times larger in each direction. After addTransform, every
    // coordinate below is in editor pixels.
    juce::Image image (juce::Image::ARGB, width * artworkScale, height * artworkScale, true, juce::SoftwareImageType());
    juce::Graphics g (image);
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (artworkScale)));

    paintChassis (g);
    paintHeader (g);
    paintLogo (g);

    paintModule (g, knobModule);
    paintModule (g, characterModule);
    paintModule (g, meterModule);
    // The CHARACTER heading uses the same offset, 15 pixels above the input knob's top, as the
    // knob titles, so all headings share one line.
    paintText (g, "CHARACTER", fonts.bold (10.5f).withExtraKerningFactor (0.14f),
               { characterModule.getCentreX(), static_cast<float> (inputKnob.getY()) - 15.0f }, look.legendDim);

    // Attack leaves its quarter marks blank, so only 0, 25 and 50 are printed.
    const std::array<KnobScale, 4> scales { {
        { inputKnob, "INPUT", "dB", { "-30", "-15", "0", "+15", "+30" } },
        { outputKnob, "OUTPUT", "dB", { "-30", "-15", "0", "+15", "+30" } },
        { attackKnob, "ATTACK", "ms", { "0", "", "25", "", "50" } },
        { releaseKnob, "RELEASE", "ms", { "1", "50", "100", "800", "1.5k" } },
    } };
    for (const auto& scale : scales)
        paintKnobScale (g, scale);

    paintThresholdStrip (g);
    paintCharacterSliders (g);
    // The gain-reduction well counts down from its top row with numbers on the left; the output
    // well fills from its bottom row with numbers on the right.
    paintMeterWell (g, gainReductionMeter, "GR", gainReductionSteps, false, true);
    paintMeterWell (g, outputPeakMeter, "OUT", outputPeakSteps, true, false);
    paintFooter (g);
    return image;
}

void PanelArt::paintChassis (juce::Graphics& g) const
{
    const auto area = juce::Rectangle<int> (width, height).toFloat();
    g.setGradientFill (juce::ColourGradient::vertical (look.chassisTop, 0.0f, look.chassisBottom, area.getBottom()));
    g.fillRect (area);

    // A gentle vignette keeps the eye on the controls.
    juce::ColourGradient vignette (juce::Colours::transparentBlack, area.getCentre(),
                                   juce::Colours::black.withAlpha (0.28f), { 0.0f, 0.0f }, true);
    // The vignette is radial, from the panel's centre to its top-left corner. It stays clear out
    // to 55% of that distance, then darkens to 0.28 alpha at the corner's distance.
    vignette.addColour (0.55, juce::Colours::transparentBlack);
    g.setGradientFill (vignette);
    g.fillRect (area);
}

void PanelArt::paintHeader (juce::Graphics& g) const
{
    const auto bar = juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (width), static_cast<float> (topBarHeight));
    g.setGradientFill (juce::ColourGradient::vertical (look.topBarTop, 0.0f, look.topBarBottom, bar.getBottom()));
    g.fillRect (bar);

    // The header casts a short shadow onto the panel below its lit edge.
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.45f), bar.getBottom(),
                                                      juce::Colours::transparentBlack, bar.getBottom() + 10.0f));
    // A 10-pixel band just below the bar fades from 0.45 alpha to clear.
    g.fillRect (bar.withY (bar.getBottom()).withHeight (10.0f));
    g.setColour (look.topBarEdge);
    // The edge line sits on the bar's last pixel row and is drawn after the shadow, so nothing
    // covers it.
    g.fillRect (bar.withY (bar.getBottom() - 1.0f).withHeight (1.0f));

    // A recessed tray holds the preset, slot and bypass buttons.
    g.setColour (juce::Colours::black.withAlpha (0.38f));
    // A flat dark base goes first. The inner shadow is clipped to the tray's rounded shape so it
    // follows the corners, and ScopedSaveState restores the clip so later painting is not confined
    // to the tray.
    g.fillRoundedRectangle (buttonTray, 17.0f);
    juce::Path tray;
    tray.addRoundedRectangle (buttonTray, 17.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (tray);
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.55f), buttonTray.getY(),
                                                          juce::Colours::transparentBlack, buttonTray.getY() + 6.0f));
        g.fillRect (buttonTray.withHeight (6.0f));
    }
    g.setColour (juce::Colours::white.withAlpha (0.06f));
    // Expanding by 0.5 and raising the radius by 0.5 keeps the hairline concentric with the tray's
    // 17-pixel corners.
    g.drawRoundedRectangle (buttonTray.expanded (0.5f), 17.5f, 1.0f);
}

void PanelArt::paintLogo (juce::Graphics& g) const
{
    const auto area = logo.toFloat();

    // A breeze: three drifting strokes in the accent colour.
    const auto markLeft = area.getX() + 4.0f;
    // Three strokes, 8 pixels apart around the logo's centre line. The middle one is longer (18
    // against 13) and starts 4 pixels further left than the other two.
    for (int i = 0; i < 3; ++i)
    {
        const auto y = area.getCentreY() - 8.0f + static_cast<float> (i) * 8.0f;
        const auto length = i == 1 ? 18.0f : 13.0f;
        const auto x = markLeft + (i == 1 ? 0.0f : 4.0f);
        juce::Path stroke;
        stroke.startNewSubPath (x, y);
        // Control points at 35% and 65% of the length, 3 pixels up and then 3 down, bend each
        // stroke into an S that ends 1 pixel above its start.
        stroke.cubicTo (x + length * 0.35f, y - 3.0f, x + length * 0.65f, y + 3.0f, x + length, y - 1.0f);
        g.setColour (look.accent);
        g.strokePath (stroke, juce::PathStrokeType (2.6f, juce::PathStrokeType::curved, juce::PathStrokeType::rounded));
    }

    auto name = fonts.jost (33.0f);
    g.setFont (name);
    g.setColour (look.logoText);
    // The name starts 30 pixels into the logo area, to the right of the strokes, and is lifted by
    // one pixel.
    g.drawText ("Brisa", area.withTrimmedLeft (30.0f).translated (0.0f, -1.0f), juce::Justification::centredLeft, false);
}

void PanelArt::paintFooter (juce::Graphics& g) const
{
    // The footer line sits halfway between the modules' bottom (448) and the panel's bottom edge.
    const auto baseline = (characterModule.getBottom() + static_cast<float> (height)) * 0.5f;
    paintText (g, "CHARACTER COMPRESSOR", fonts.medium (8.0f).withExtraKerningFactor (0.2f),
               { knobModule.getX() + 14.0f, baseline }, look.legendDim, juce::Justification::centredLeft);
    paintText (g, "orloDSP", fonts.bold (9.0f).withExtraKerningFactor (0.06f),
               { meterModule.getRight() - 14.0f, baseline }, look.legendDim, juce::Justification::centredRight);

    // Four screws, each 9 pixels in from a side: two at y 32 in the header band and two on the
    // footer line.
    for (const auto& screw : { juce::Point<float> (9.0f, 32.0f), { static_cast<float> (width) - 9.0f, 32.0f },
                               { 9.0f, baseline }, { static_cast<float> (width) - 9.0f, baseline } })
        paintScrew (g, screw);
}

void PanelArt::paintScrew (juce::Graphics& g, juce::Point<float> centre) const
{
    constexpr float radius = 3.6f;
    // The head is 7.2 pixels across. Its shadow is 0.8 pixels larger and dropped 0.6 pixels, so it
    // shows mostly below the head.
    const auto head = juce::Rectangle<float> (radius * 2.0f, radius * 2.0f).withCentre (centre);
    g.setColour (juce::Colours::black.withAlpha (0.6f));
    g.fillEllipse (head.expanded (0.8f).translated (0.0f, 0.6f));
    g.setGradientFill (juce::ColourGradient::vertical (juce::Colour (0xff6b6e73), head.getY(), juce::Colour (0xff2a2c2f), head.getBottom()));
    g.fillEllipse (head);
    g.setColour (juce::Colours::black.withAlpha (0.75f));
    // The slot runs through the centre from angle 1 radian to its opposite point, reaching 0.8 of
    // the radius on each side.
    g.drawLine ({ centre.getPointOnCircumference (radius * 0.8f, 1.0f), centre.getPointOnCircumference (radius * 0.8f, 1.0f + juce::MathConstants<float>::pi) }, 1.1f);
}

void PanelArt::paintModule (juce::Graphics& g, juce::Rectangle<float> area) const
{
    // Outer dark seam, face, then a hairline of light along the top edge.
    g.setColour (look.moduleEdge);
    // The seam is one pixel larger all round, with its corner radius grown by one, so it shows as
    // an even one-pixel border around the face.
    g.fillRoundedRectangle (area.expanded (1.0f), moduleCorner + 1.0f);
    g.setGradientFill (juce::ColourGradient::vertical (look.moduleTop, area.getY(), look.moduleBottom, area.getBottom()));
    g.fillRoundedRectangle (area, moduleCorner);
    // The highlight gradient fades to clear over the top 40 pixels, so the outline stroked next is
    // lit only near the top.
    g.setGradientFill (juce::ColourGradient::vertical (look.moduleHighlight, area.getY(),
                                                      look.moduleHighlight.withAlpha (0.0f), area.getY() + 40.0f));
    g.drawRoundedRectangle (area.reduced (0.5f), moduleCorner - 0.5f, 1.0f);
}

void PanelArt::paintKnobScale (juce::Graphics& g, const KnobScale& scale) const
{
    // The body radius is half the bounds' width times KnobArt::bodyRadius, the same fraction
    // KnobArt draws with, so the scale fits snugly around the knob at any size.
    const auto centre = scale.knob.toFloat().getCentre();
    const auto body = knobBodyRadius (scale.knob);

    // Light falls from above: the knob casts its shadow a little downwards.
    juce::ColourGradient shadow (juce::Colours::black.withAlpha (0.55f), centre.translated (0.0f, 3.0f),
                                 juce::Colours::transparentBlack, centre.translated (body + 7.0f, 3.0f), true);
    // The gradient holds strong alpha out to the body's edge, then fades to nothing 7 pixels
    // beyond it. Its centre is moved 3 pixels down.
    shadow.addColour (body / (body + 7.0f), juce::Colours::black.withAlpha (0.45f));
    g.setGradientFill (shadow);
    g.fillEllipse (juce::Rectangle<float> (2.0f * (body + 7.0f), 2.0f * (body + 7.0f)).withCentre (centre.translated (0.0f, 3.0f)));

    // Ticks: 21 along the 270-degree travel, every fifth one long and bright.
    const auto inner = body + 4.0f;
    // With <= the loop draws 21 ticks. i % 5 == 0 picks ticks 0, 5, 10, 15 and 20 as long ones,
    // which fall on the same quarters as the five marks.
    constexpr int ticks = 20;
    for (int i = 0; i <= ticks; ++i)
    {
        const auto major = i % 5 == 0;
        // knobAngle maps a proportion to an angle. PreviewArt rotates the knob image with the same
        // function, so the pointer lands on these ticks.
        const auto angle = knobAngle (static_cast<float> (i) / static_cast<float> (ticks));
        const auto outer = inner + (major ? 6.0f : 3.5f);
        g.setColour (major ? look.legend : look.legendDim);
        g.drawLine ({ polar (centre, inner, angle), polar (centre, outer, angle) }, major ? 1.4f : 1.0f);
    }

    const auto numbers = fonts.medium (8.0f);
    for (size_t i = 0; i < scale.marks.size(); ++i)
    {
        const auto angle = knobAngle (static_cast<float> (i) * 0.25f);
        // Numbers sit 13.5 pixels beyond the ticks' inner radius, which is 7.5 past the end of a
        // long tick.
        paintText (g, scale.marks[i], numbers, polar (centre, inner + 13.5f, angle), look.legendDim);
    }

    paintText (g, scale.title, fonts.bold (10.5f).withExtraKerningFactor (0.14f),
               { centre.x, static_cast<float> (scale.knob.getY()) - 15.0f }, look.legend);
    // The unit is centred under the knob, 9 pixels below its body.
    paintText (g, scale.unit, fonts.medium (7.5f), { centre.x, centre.y + body + 9.0f }, look.legendDim);
}

void PanelArt::paintThresholdStrip (juce::Graphics& g) const
{
    const auto strip = thresholdStrip;
    g.setColour (look.stripEdge);
    g.fillRoundedRectangle (strip.expanded (1.0f), moduleCorner + 1.0f);
    g.setGradientFill (juce::ColourGradient::vertical (look.stripTop, strip.getY(), look.stripBottom, strip.getBottom()));
    g.fillRoundedRectangle (strip, moduleCorner);
    g.setColour (juce::Colours::white.withAlpha (0.5f));
    // A one-pixel white line runs along the strip's top edge, stopping short of the rounded
    // corners.
    g.drawHorizontalLine (static_cast<int> (strip.getY()), strip.getX() + moduleCorner, strip.getRight() - moduleCorner);

    const auto track = sliderTrack (thresholdSlider);
    const auto centreX = track.getCentreX();
    const auto numbers = fonts.medium (8.0f);

    // Every 5 dB from 0 at the top down to -50, numbered every 10 dB on both sides.
    for (int step = 0; step <= 10; ++step)
    {
        // Step 0 gives proportion 1 (the top, 0 dB) and step 10 gives 0 (the bottom, −50 dB).
        const auto proportion = 1.0f - static_cast<float> (step) / 10.0f;
        const auto y = trackY (thresholdSlider, proportion);
        const auto major = step % 2 == 0;
        const auto reach = major ? 30.0f : 22.0f;
        g.setColour (look.stripLegend.withAlpha (major ? 1.0f : 0.6f));
        // Ticks start 8 pixels either side of the track's centre, leaving a 16-pixel gap for the
        // slot. A major reach of 30 gives 22-pixel ticks; a minor reach of 22 gives 14.
        g.fillRect (juce::Rectangle<float> (centreX - reach, y - 0.6f, reach - 8.0f, 1.2f));
        g.fillRect (juce::Rectangle<float> (centreX + 8.0f, y - 0.6f, reach - 8.0f, 1.2f));
        if (major)
        {
            // -5 * step gives the printed value; for example step 4 prints "-20".
            const auto text = juce::String (-5 * step);
            paintText (g, text, numbers, { strip.getX() + 8.0f, y }, look.stripLegend);
            paintText (g, text, numbers, { strip.getRight() - 8.0f, y }, look.stripLegend);
        }
    }

    paintText (g, "dB", fonts.bold (8.0f), { centreX, strip.getY() + 14.0f }, look.stripLegend);
    // The slot is painted after the ticks so it lies over the strip's centre line.
    paintSlot (g, track, look.slot);
}

void PanelArt::paintCharacterSliders (juce::Graphics& g) const
{
    const auto numbers = fonts.medium (7.5f);

    // Ratio: one notch for each of the eight choices, named on the left.
    static constexpr std::array<const char*, 8> ratioNames { "1.5", "2", "4", "6", "8", "12", "20", "SMASH" };
    for (size_t i = 0; i < ratioNames.size(); ++i)
    {
        // Eight names over seven intervals: "1.5" sits at the bottom of the track and SMASH at the
        // top.
        const auto y = trackY (ratioSlider, static_cast<float> (i) / 7.0f);
        const auto centreX = sliderTrack (ratioSlider).getCentreX();
        g.setColour (look.legend);
        g.fillRect (juce::Rectangle<float> (centreX - 15.0f, y - 0.6f, 8.0f, 1.2f));
        g.fillRect (juce::Rectangle<float> (centreX + 7.0f, y - 0.6f, 8.0f, 1.2f));
        // Only the last name, SMASH, gets the smaller bold font and the accent colour.
        const auto isSmash = i + 1 == ratioNames.size();
        // Labels are right-aligned to a point 2 pixels left of the slider's bounds, so they end
        // just before it.
        paintText (g, ratioNames[i], isSmash ? fonts.bold (6.5f) : numbers,
                   { static_cast<float> (ratioSlider.getX()) - 2.0f, y }, isSmash ? look.accent : look.legendDim,
                   juce::Justification::centredRight);
    }

    // Push and glow: 0 to 100 % in tenths, the ends and the middle long.
    for (const auto* slider : { &pushSlider, &glowSlider })
    {
        const auto centreX = sliderTrack (*slider).getCentreX();
        for (int step = 0; step <= 10; ++step)
        {
            const auto y = trackY (*slider, static_cast<float> (step) / 10.0f);
            const auto major = step % 5 == 0;
            // A major reach of 15 gives 8-pixel ticks; a minor reach of 11 gives 4-pixel ticks.
            // Both start 7 pixels from the track's centre.
            const auto reach = major ? 15.0f : 11.0f;
            g.setColour (major ? look.legend : look.legendDim);
            g.fillRect (juce::Rectangle<float> (centreX - reach, y - 0.6f, reach - 7.0f, 1.2f));
            g.fillRect (juce::Rectangle<float> (centreX + 7.0f, y - 0.6f, reach - 7.0f, 1.2f));
        }
    }

    for (const auto* slider : { &ratioSlider, &pushSlider, &glowSlider })
        paintSlot (g, sliderTrack (*slider), look.slot);
}

void PanelArt::paintSlot (juce::Graphics& g, juce::Rectangle<float> track, juce::Colour colour) const
{
    // The slot is 6 pixels wide and 18 pixels longer than the track, reaching 9 pixels past each
    // end.
    const auto slot = juce::Rectangle<float> (6.0f, track.getHeight() + 18.0f).withCentre (track.getCentre());
    g.setColour (colour);
    g.fillRoundedRectangle (slot, 3.0f);
    g.setColour (juce::Colours::white.withAlpha (0.12f));
    g.drawRoundedRectangle (slot.expanded (0.5f), 3.5f, 0.8f);
}

void PanelArt::paintMeterWell (juce::Graphics& g, juce::Rectangle<int> meter, const char* title,
                               const MeterSteps& thresholds, bool growsUpwards, bool numbersOnLeft) const
{
    // The well is inset 2 pixels from the meter's bounds. A faint rim just outside it is drawn
    // before the dark fill.
    const auto well = meter.toFloat().reduced (2.0f);
    g.setColour (juce::Colours::white.withAlpha (0.07f));
    g.drawRoundedRectangle (well.expanded (0.8f), 6.8f, 1.0f);
    g.setColour (look.well);
    g.fillRoundedRectangle (well, 6.0f);

    juce::Path shape;
    shape.addRoundedRectangle (well, 6.0f);
    {
        juce::Graphics::ScopedSaveState state (g);
        g.reduceClipRegion (shape);
        // An 8-pixel inner shadow at the top, clipped to the well's rounded shape just as the
        // button tray's is.
        g.setGradientFill (juce::ColourGradient::vertical (juce::Colours::black.withAlpha (0.8f), well.getY(),
                                                          juce::Colours::transparentBlack, well.getY() + 8.0f));
        g.fillRect (well.withHeight (8.0f));
    }

    paintText (g, title, fonts.bold (10.5f).withExtraKerningFactor (0.14f),
               { well.getCentreX(), static_cast<float> (meter.getY()) - 15.0f }, look.legend);

    const auto numbers = fonts.medium (7.0f);
    for (int segment = 0; segment < ledRows; ++segment)
    {
        // Thresholds are indexed by segment. With growsUpwards, segment 0 (−50 on the output
        // meter) lands on row 13 at the bottom. Without it, segment 0 (0.5 on gain reduction)
        // lands on row 0 at the top.
        const auto row = growsUpwards ? ledRows - 1 - segment : segment;
        const auto y = ledRowCentre (meter, row);
        const auto x = numbersOnLeft ? well.getX() - 4.0f : well.getRight() + 4.0f;
        paintText (g, stepText (thresholds[static_cast<size_t> (segment)]), numbers, { x, y }, look.legendDim,
                   numbersOnLeft ? juce::Justification::centredRight : juce::Justification::centredLeft);
    }
}

void PanelArt::paintText (juce::Graphics& g, const juce::String& text, juce::Font font, juce::Point<float> anchor,
                          juce::Colour colour, juce::Justification justification) const
{
    // The box is anchored by its centre, its right edge or its left edge, as justified.
    const auto boxWidth = font.getStringWidthFloat (text) + 4.0f;
    auto box = juce::Rectangle<float> (boxWidth, font.getHeight() * 1.4f).withCentre (anchor);
    // Right justification makes the box end at the anchor, left makes it start there, and anything
    // else keeps it centred.
    if (justification.testFlags (juce::Justification::right))
        box.setX (anchor.x - boxWidth);
    else if (justification.testFlags (juce::Justification::left))
        box.setX (anchor.x);

    g.setFont (font);
    g.setColour (colour);
    // false turns off the ellipsis, so text wider than its box is not replaced with dots.
    g.drawText (text, box, justification, false);
}
