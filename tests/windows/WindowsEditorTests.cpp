#include "exchange/HostedVst3.h"
#include "kit/look/EditorLayout.h"
#include "support/EditorHosting.h"

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include <windows.h>

using namespace testing_helpers;

namespace
{
/** What the screen shows in the area, read through GDI as a Windows screen capture reads it. */
juce::Image captureScreen (juce::Rectangle<int> area)
{
    const auto width = area.getWidth(), height = area.getHeight();
    auto* screen = ::GetDC (nullptr);
    auto* memory = ::CreateCompatibleDC (screen);
    auto* bitmap = ::CreateCompatibleBitmap (screen, width, height);
    auto* previous = ::SelectObject (memory, bitmap);
    ::BitBlt (memory, 0, 0, width, height, screen, area.getX(), area.getY(), SRCCOPY);

    BITMAPINFO info {};
    info.bmiHeader.biSize = sizeof (BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height; // top row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<juce::uint32> pixels ((size_t) (width * height));
    const auto rows = ::GetDIBits (memory, bitmap, 0, (UINT) height, pixels.data(), &info, DIB_RGB_COLORS);

    ::SelectObject (memory, previous);
    ::DeleteObject (bitmap);
    ::DeleteDC (memory);
    ::ReleaseDC (nullptr, screen);

    if (rows != height)
        return {};

    juce::Image image (juce::Image::RGB, width, height, true);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
        {
            const auto pixel = pixels[(size_t) (y * width + x)];
            image.setPixelAt (x, y, juce::Colour ((juce::uint8) (pixel >> 16), (juce::uint8) (pixel >> 8), (juce::uint8) pixel));
        }
    return image;
}

size_t countColours (const juce::Image& image)
{
    std::set<juce::uint32> colours;
    for (int y = 0; y < image.getHeight(); ++y)
        for (int x = 0; x < image.getWidth(); ++x)
            colours.insert (image.getPixelAt (x, y).getARGB());
    return colours.size();
}
} // namespace

// The plug-in's editor in a Windows host: opened in a window at its own size, painted with its
// artwork and text, and pictured for a person to compare with the Linux editor.
TEST (WindowsHostedEditor, OpensAtItsSizeAndPaints)
{
    auto plugin = loadBuiltVst3 (48000.0, 512);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);

    OpenEditor editor (*plugin, EditorPlacement::windowContent);
    ASSERT_NE (editor.get(), nullptr);
    EXPECT_EQ (editor->getWidth(), EditorLayout::width);
    EXPECT_EQ (editor->getHeight(), EditorLayout::height);

    // The first frames and any opening animation.
    pumpMessages (2000);
    ASSERT_TRUE (editor->isShowing());

    const auto picture = captureScreen (editor->getScreenBounds());
    ASSERT_TRUE (picture.isValid());
    EXPECT_GT (countColours (picture), 500u) << "the editor's window shows no artwork";

    const auto file = juce::File (BRISA_WINDOWS_OUT_DIR).getChildFile ("windows-host-editor.png");
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream out (file);
    ASSERT_TRUE (out.openedOk());
    EXPECT_TRUE (juce::PNGImageFormat().writeImageToStream (picture, out));
}
