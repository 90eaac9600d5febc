#pragma once

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Mouse events, rendering and pixel checks for tests of the editor's components: the
// components are driven through their own mouse handlers and judged by what they paint.
namespace component_testing
{
inline const juce::ModifierKeys leftButton { juce::ModifierKeys::leftButtonModifier };
inline const juce::ModifierKeys shiftLeftButton { juce::ModifierKeys::leftButtonModifier | juce::ModifierKeys::shiftModifier };
inline const juce::ModifierKeys rightButton { juce::ModifierKeys::rightButtonModifier };

/** The first component of a type among the parent's children and, depth first, theirs. */
template <typename Wanted>
Wanted* findInside (juce::Component& parent)
{
    for (auto* child : parent.getChildren())
    {
        if (auto* wanted = dynamic_cast<Wanted*> (child))
            return wanted;
        if (auto* inside = findInside<Wanted> (*child))
            return inside;
    }
    return nullptr;
}

/** A mouse event on c at position (local coordinates) for a press that started at downPosition. */
inline juce::MouseEvent mouseEvent (juce::Component& c, juce::Point<float> position, juce::ModifierKeys mods,
                                    juce::Point<float> downPosition, int clicks = 1)
{
    const auto now = juce::Time::getCurrentTime();
    return { juce::Desktop::getInstance().getMainMouseSource(), position, mods,
             juce::MouseInputSource::defaultPressure, 0.0f, 0.0f, 0.0f, 0.0f,
             &c, &c, now, downPosition, now, clicks, position != downPosition };
}

/** Press at start, drag by offset (in as many steps as given) and release. */
inline void dragBy (juce::Component& c, juce::Point<float> start, juce::Point<float> offset,
                    juce::ModifierKeys mods = leftButton, int steps = 4)
{
    c.mouseDown (mouseEvent (c, start, mods, start));
    for (int i = 1; i <= steps; ++i)
        c.mouseDrag (mouseEvent (c, start + offset * ((float) i / (float) steps), mods, start));
    c.mouseUp (mouseEvent (c, start + offset, mods, start));
}

inline void click (juce::Component& c, juce::ModifierKeys mods = leftButton, int clicks = 1)
{
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    c.mouseDown (mouseEvent (c, centre, mods, centre, clicks));
    c.mouseUp (mouseEvent (c, centre, mods, centre, clicks));
}

/** A double-click as JUCE delivers it: two presses, then the double-click after the second release. */
inline void doubleClick (juce::Component& c)
{
    const auto centre = c.getLocalBounds().getCentre().toFloat();
    click (c);
    click (c, leftButton, 2);
    c.mouseDoubleClick (mouseEvent (c, centre, leftButton, centre, 2));
}

/** The component with its children painted over an opaque background. */
inline juce::Image render (juce::Component& c, juce::Colour background = juce::Colours::black)
{
    juce::Image image (juce::Image::ARGB, juce::jmax (1, c.getWidth()), juce::jmax (1, c.getHeight()), true);
    juce::Graphics g (image);
    g.fillAll (background);
    c.paintEntireComponent (g, true);
    return image;
}

inline bool near (juce::Colour a, juce::Colour b, int tolerance = 3)
{
    const auto close = [tolerance] (juce::uint8 x, juce::uint8 y) { return std::abs ((int) x - (int) y) <= tolerance; };
    return close (a.getRed(), b.getRed()) && close (a.getGreen(), b.getGreen())
           && close (a.getBlue(), b.getBlue()) && close (a.getAlpha(), b.getAlpha());
}

inline int countPixels (const juce::Image& image, juce::Rectangle<int> area, const std::function<bool (juce::Colour)>& matches)
{
    int count = 0;
    for (auto y = area.getY(); y < area.getBottom(); ++y)
        for (auto x = area.getX(); x < area.getRight(); ++x)
            count += matches (image.getPixelAt (x, y)) ? 1 : 0;
    return count;
}

inline int countPixelsNear (const juce::Image& image, juce::Colour colour, int tolerance = 3)
{
    return countPixels (image, image.getBounds(), [&] (juce::Colour c) { return near (c, colour, tolerance); });
}

/** Writes a picture into the build folder's out/<folder>/ for a person to look at. */
inline void writeSnapshot (const juce::Image& image, const juce::String& fileName, const juce::String& folder = "kit")
{
    const auto file = juce::File (BRISA_GUI_OUT_DIR).getChildFile (folder).getChildFile (fileName);
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    ASSERT_TRUE (stream.openedOk()) << file.getFullPathName();
    ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (image, stream));
}
} // namespace component_testing

// Lets gtest print a colour in a failed check as its ARGB text.
namespace juce
{
inline void PrintTo (const Colour& colour, std::ostream* os)
{
    *os << colour.toDisplayString (true);
}
} // namespace juce
