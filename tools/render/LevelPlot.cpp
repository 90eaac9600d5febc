/*
 * Draws the render picture from a trace. The blocks are first reduced to one summary column per
 * pixel of plot width. Two panes are then laid out: peak levels on a fixed 0 to -60 dB scale, and
 * gain reduction on a scale sized to the deepest reduction. The grids and time axis go down first,
 * then the filled and stroked curves, then the section band and pane labels on top. drawPng
 * encodes the same image as PNG bytes.
 */
#include "LevelPlot.h"

#include "resources/ArtResources.h"

#include <cmath>

namespace
{
constexpr float levelFloorDb = -60.0f;
const juce::Colour background (0xff15181c);
const juce::Colour paneColour (0xff1e2227);
const juce::Colour gridColour (0xff353b43);
const juce::Colour textColour (0xffc9d1d9);
const juce::Colour inputColour (0xff6c7a89);
const juce::Colour outputColour (0xff3fbf6a);
const juce::Colour reductionColour (0xffe8a33d);

// The typeface is loaded from the embedded font resource only once, in a static local. When the
// resource is missing, the default font of the requested height is used instead.
juce::Font plotFont (float height)
{
    static const auto face = []
    {
        const auto resource = ArtResources::find ("MontserratMedium.ttf");
        return resource.isValid() ? juce::Typeface::createSystemTypefaceFor (resource.data, (size_t) resource.size)
                                  : juce::Typeface::Ptr();
    }();
    return face != nullptr ? juce::Font (face).withHeight (height) : juce::Font (height);
}

/** A step of 1, 2 or 5 times a power of ten that puts about `wanted` marks on the span. */
double niceStep (double span, int wanted)
{
    // The clamp keeps log10 finite when the span is zero. For example, span 8 s with 10 wanted
    // gives raw 0.8 and power 0.1. None of 0.1, 0.2 or 0.5 reaches 0.8, so the step is 1.0.
    const double raw = juce::jmax (span / wanted, 1.0e-6);
    const double power = std::pow (10.0, std::floor (std::log10 (raw)));
    for (const double factor : { 1.0, 2.0, 5.0 })
        if (raw <= factor * power)
            return factor * power;
    return 10.0 * power;
}

/** One pixel column's summary of the points that fall into it. */
struct Column
{
    // The peaks start far below any real level so the first point's value wins under jmax.
    // Reduction starts at 0 so jmin keeps the deepest (most negative) value.
    float inputPeakDb = -1000.0f;
    float outputPeakDb = -1000.0f;
    float gainReductionDb = 0.0f;
    bool used = false;
};

// Each point lands in a column by its start time, which is the running sum of earlier block
// lengths. For example, a 9 s trace over 1120 columns puts a block starting at 4.5 s in column
// 560. jlimit keeps the last block inside the last column, and the length clamp avoids dividing by
// zero on an empty trace.
std::vector<Column> columnsOf (const RenderTrace& trace, int numColumns)
{
    std::vector<Column> columns ((size_t) numColumns);
    const double length = juce::jmax (trace.getLengthSeconds(), 1.0e-9);
    juce::int64 position = 0;

    for (const auto& point : trace.points)
    {
        const double seconds = (double) position / trace.sampleRate;
        auto& column = columns[(size_t) juce::jlimit (0, numColumns - 1, (int) (seconds / length * numColumns))];
        column.inputPeakDb = juce::jmax (column.inputPeakDb, point.inputPeakDb);
        column.outputPeakDb = juce::jmax (column.outputPeakDb, point.outputPeakDb);
        column.gainReductionDb = juce::jmin (column.gainReductionDb, point.gainReductionDb);
        column.used = true;
        position += point.numSamples;
    }

    // Short files have fewer blocks than columns: each empty column repeats the one before.
    for (size_t i = 1; i < columns.size(); ++i)
        if (! columns[i].used)
            columns[i] = columns[i - 1];

    return columns;
}

/** A pane with a dB scale from `top` down to `bottom` and horizontal grid lines. */
class Pane
{
public:
    // yFor clamps the dB value into the pane's range, then maps top to the pane's upper edge and
    // bottom to its lower edge. On the 0 to -60 level pane, -30 falls halfway down, and -1000
    // lands on the bottom edge.
    Pane (juce::Rectangle<float> area, float topDb, float bottomDb) : bounds (area), top (topDb), bottom (bottomDb) {}

    float yFor (float db) const
    {
        return juce::jmap (juce::jlimit (bottom, top, db), top, bottom, bounds.getY(), bounds.getBottom());
    }

    void drawFrame (juce::Graphics& g, float stepDb) const
    {
        g.setColour (paneColour);
        g.fillRect (bounds);
        g.setFont (plotFont (13.0f));

        // Lines run from the top down in steps. The 0.01 tolerance keeps the bottom line even
        // after float rounding. Each value is labelled in a 40 px strip to the left of the pane.
        for (float db = top; db >= bottom - 0.01f; db -= stepDb)
        {
            const float y = yFor (db);
            g.setColour (gridColour);
            g.drawHorizontalLine ((int) y, bounds.getX(), bounds.getRight());
            g.setColour (textColour);
            g.drawText (juce::String (juce::roundToInt (db)), juce::Rectangle<float> (bounds.getX() - 46.0f, y - 8.0f, 40.0f, 16.0f),
                        juce::Justification::centredRight);
        }

    }

    /** The pane's name on a dark tag, drawn last so the curves never hide it. */
    void drawLabel (juce::Graphics& g, const juce::String& label) const
    {
        const auto font = plotFont (14.0f);
        const juce::Rectangle<float> tag (bounds.getX() + 6.0f, bounds.getY() + 6.0f,
                                          (float) font.getStringWidth (label) + 16.0f, 22.0f);
        g.setColour (background.withAlpha (0.8f));
        g.fillRoundedRectangle (tag, 4.0f);
        g.setColour (textColour);
        g.setFont (font);
        g.drawText (label, tag, juce::Justification::centred);
    }

    const juce::Rectangle<float> bounds;

private:
    const float top, bottom;
};

// Every pane shares the lowest pane's x and width, so one x per tick serves all of them. The
// labels sit under the lowest pane, with one decimal when the step is under a second. panes must
// not be empty.
void drawTimeAxis (juce::Graphics& g, const std::vector<Pane*>& panes, double lengthSeconds)
{
    const auto& lowest = panes.back()->bounds;
    const double step = niceStep (lengthSeconds, 10);
    g.setFont (plotFont (13.0f));

    for (double t = 0.0; t <= lengthSeconds + 1.0e-9; t += step)
    {
        const float x = lowest.getX() + (float) (t / juce::jmax (lengthSeconds, 1.0e-9)) * lowest.getWidth();
        for (auto* pane : panes)
        {
            g.setColour (gridColour);
            g.drawVerticalLine ((int) x, pane->bounds.getY(), pane->bounds.getBottom());
        }
        g.setColour (textColour);
        g.drawText (juce::String (t, step < 1.0 ? 1 : 0) + " s", juce::Rectangle<float> (x - 30.0f, lowest.getBottom() + 4.0f, 60.0f, 16.0f),
                    juce::Justification::centred);
    }
}

// The member pointer picks which column field to trace, one x per column, so one pixel each. A
// closed outline starts and ends on the pane's bottom edge so it can be filled as an area; an open
// one is a polyline through the values only.
juce::Path levelOutline (const std::vector<Column>& columns, const Pane& pane, float Column::*level, bool closed)
{
    juce::Path path;
    const float left = pane.bounds.getX();
    const float base = pane.yFor (-1000.0f);

    for (size_t i = 0; i < columns.size(); ++i)
    {
        const float x = left + (float) i;
        const float y = pane.yFor (columns[i].*level);
        if (i == 0)
            path.startNewSubPath (x, closed ? base : y);
        if (closed || i > 0)
            path.lineTo (x, y);
    }

    if (closed)
    {
        path.lineTo (left + (float) columns.size(), base);
        path.closeSubPath();
    }
    return path;
}

/** The names of a render's sections in a band above the panes, each over its own stretch of
    time, with a line down both panes where the next begins. */
void drawSections (juce::Graphics& g, const RenderTrace& trace, juce::Rectangle<float> band, const std::vector<Pane*>& panes)
{
    // The last section runs to the band's right edge, and the others end where the next begins.
    // With no sections, nothing is drawn.
    const double length = juce::jmax (trace.getLengthSeconds(), 1.0e-9);
    const auto xFor = [&] (double seconds) { return band.getX() + (float) (seconds / length) * band.getWidth(); };
    g.setFont (plotFont (15.0f));

    for (size_t i = 0; i < trace.sections.size(); ++i)
    {
        const float start = xFor (trace.getSectionStartSeconds (i));
        const float end = i + 1 < trace.sections.size() ? xFor (trace.getSectionStartSeconds (i + 1)) : band.getRight();

        if (i > 0)
        {
            g.setColour (textColour.withAlpha (0.6f));
            for (auto* pane : panes)
                g.drawVerticalLine ((int) start, pane->bounds.getY(), pane->bounds.getBottom());
        }

        const auto area = juce::Rectangle<float> (start, band.getY(), end - start, band.getHeight()).reduced (4.0f, 0.0f);
        g.setColour (paneColour);
        g.fillRoundedRectangle (area, 4.0f);
        g.setColour (textColour);
        g.drawFittedText (juce::String ((int) i + 1) + "  " + trace.sections[i].name, area.toNearestInt(), juce::Justification::centred, 1);
    }
}

// Entries are placed right to left from the area's right edge, 130 px each, iterating in reverse
// so they still read input, output, reduction from left to right.
void drawLegend (juce::Graphics& g, juce::Rectangle<float> area)
{
    const std::pair<juce::Colour, const char*> entries[] { { inputColour, "input peak" }, { outputColour, "output peak" },
                                                           { reductionColour, "gain reduction" } };
    g.setFont (plotFont (13.0f));
    float x = area.getRight();
    for (auto it = std::rbegin (entries); it != std::rend (entries); ++it)
    {
        x -= 130.0f;
        g.setColour (it->first);
        g.fillRect (x, area.getCentreY() - 5.0f, 18.0f, 10.0f);
        g.setColour (textColour);
        g.drawText (it->second, juce::Rectangle<float> (x + 24.0f, area.getY(), 106.0f, area.getHeight()), juce::Justification::centredLeft);
    }
}
} // namespace

juce::Image LevelPlot::draw (const RenderTrace& trace, const juce::String& title)
{
    juce::Image image (juce::Image::ARGB, width, height, true);
    juce::Graphics g (image);
    g.fillAll (background);

    const juce::Rectangle<float> header (60.0f, 10.0f, (float) width - 80.0f, 30.0f);
    g.setColour (textColour);
    g.setFont (plotFont (17.0f));
    g.drawText (title, header, juce::Justification::centredLeft);
    drawLegend (g, header);

    const float left = 60.0f, plotWidth = (float) width - 80.0f;
    const float deepest = trace.getDeepestGainReductionDb();
    // The scale always shows at least two steps below 0 dB. For example, deepest -8 dB gives step
    // 3 and floor -3 × max(2, ceil(8/3) = 3) = -9. Deepest -20 dB gives step 6 and floor -24. No
    // reduction at all gives -6.
    const float reductionStep = deepest > -12.0f ? 3.0f : (deepest > -30.0f ? 6.0f : 12.0f);
    const float reductionFloor = -reductionStep * juce::jmax (2.0f, std::ceil (-deepest / reductionStep));

    // A render in sections names them in a band above the panes.
    const float sectionBand = trace.sections.empty() ? 0.0f : 30.0f;
    // With 60 px on the left for dB labels and 20 px on the right, the plot is 1120 px wide. The
    // level pane shrinks by the section band so it still ends at 390, above the reduction pane at
    // 410 to 600.
    Pane levels ({ left, 50.0f + sectionBand, plotWidth, 340.0f - sectionBand }, 0.0f, levelFloorDb);
    Pane reduction ({ left, 410.0f, plotWidth, 190.0f }, 0.0f, reductionFloor);
    levels.drawFrame (g, 6.0f);
    reduction.drawFrame (g, reductionStep);
    drawTimeAxis (g, { &levels, &reduction }, trace.getLengthSeconds());

    // One column per pixel of plot width, matching levelOutline's one-pixel x steps.
    const auto columns = columnsOf (trace, (int) plotWidth);
    if (! trace.points.empty())
    {
        g.setColour (inputColour.withAlpha (0.55f));
        g.fillPath (levelOutline (columns, levels, &Column::inputPeakDb, true));
        g.setColour (outputColour);
        g.strokePath (levelOutline (columns, levels, &Column::outputPeakDb, false), juce::PathStrokeType (1.5f));

        // Filled from the 0 dB line down to each column's reduction and back up at the right edge.
        juce::Path reductionArea;
        reductionArea.startNewSubPath (left, reduction.yFor (0.0f));
        for (size_t i = 0; i < columns.size(); ++i)
            reductionArea.lineTo (left + (float) i, reduction.yFor (columns[i].gainReductionDb));
        reductionArea.lineTo (left + (float) columns.size(), reduction.yFor (0.0f));
        reductionArea.closeSubPath();
        g.setColour (reductionColour.withAlpha (0.8f));
        g.fillPath (reductionArea);
    }

    // Drawn after the curves so the section dividers show over them; the pane labels go last of
    // all.
    drawSections (g, trace, { left, 50.0f, plotWidth, sectionBand - 6.0f }, { &levels, &reduction });
    levels.drawLabel (g, "peak level (dBFS)");
    reduction.drawLabel (g, "gain reduction (dB)");
    return image;
}

// Encodes the image that draw makes into an in-memory PNG.
juce::MemoryBlock LevelPlot::drawPng (const RenderTrace& trace, const juce::String& title)
{
    juce::MemoryOutputStream png;
    juce::PNGImageFormat().writeImageToStream (draw (trace, title), png);
    return png.getMemoryBlock();
}
