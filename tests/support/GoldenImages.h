#pragma once

#include "support/ComponentTesting.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// Reference pictures of the editor's parts, for regression checks. matchesGolden writes the
// picture a test drew to the build folder's out/kit/ (or another folder of out/ named by the
// caller) so it can be looked at, compares it with the committed reference in
// tests/editor/golden and, when they differ, also writes what it drew as NAME.actual.png in
// that folder of out/: the source tree only ever holds references. matchesReference does the
// same with a reference kept elsewhere (the user's manual keeps its pictures with the manual)
// and a differing picture written where the caller says.
// BRISA_UPDATE_GOLDEN=1 in the environment makes the test rewrite the references instead.
namespace testing_helpers
{
inline bool writePng (const juce::Image& image, const juce::File& file)
{
    file.getParentDirectory().createDirectory();
    file.deleteFile();
    juce::FileOutputStream stream (file);
    return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
}

/** The largest difference of any premultiplied channel of any pixel, or -1 when the sizes differ. */
inline int largestPixelDifference (const juce::Image& a, const juce::Image& b)
{
    if (a.getBounds() != b.getBounds())
        return -1;

    int largest = 0;
    for (int y = 0; y < a.getHeight(); ++y)
    {
        for (int x = 0; x < a.getWidth(); ++x)
        {
            // Premultiplied, as drawn: a nearly transparent pixel's colour hardly matters.
            const auto p = a.getPixelAt (x, y).getPixelARGB(), q = b.getPixelAt (x, y).getPixelARGB();
            for (const auto difference : { p.getAlpha() - q.getAlpha(), p.getRed() - q.getRed(),
                                           p.getGreen() - q.getGreen(), p.getBlue() - q.getBlue() })
                largest = juce::jmax (largest, std::abs (difference));
        }
    }
    return largest;
}

/** Writes the snapshot to out/snapshotFolder/ and compares it with the reference picture, each
    channel within tolerance; a picture that differs is also written to actual. With
    BRISA_UPDATE_GOLDEN=1 the reference is rewritten instead. */
inline ::testing::AssertionResult matchesReference (const juce::Image& image, const juce::File& reference,
                                                    const juce::File& actual, int tolerance,
                                                    const juce::String& snapshotFolder)
{
    const auto name = reference.getFileNameWithoutExtension();
    component_testing::writeSnapshot (image, reference.getFileName(), snapshotFolder);

    if (juce::SystemStats::getEnvironmentVariable ("BRISA_UPDATE_GOLDEN", {}) == "1")
    {
        actual.deleteFile();
        if (! writePng (image, reference))
            return ::testing::AssertionFailure() << "could not write the reference " << reference.getFullPathName();
        return ::testing::AssertionSuccess();
    }

    const auto expected = juce::ImageFileFormat::loadFrom (reference);
    const auto difference = expected.isValid() ? largestPixelDifference (image, expected) : -1;
    if (expected.isValid() && difference >= 0 && difference <= tolerance)
    {
        actual.deleteFile();
        return ::testing::AssertionSuccess();
    }

    writePng (image, actual);
    auto failure = ::testing::AssertionFailure() << name << ": ";
    if (! expected.isValid())
        return failure << "no reference at " << reference.getFullPathName() << " (run with BRISA_UPDATE_GOLDEN=1 to make it)";
    if (difference < 0)
        return failure << "size " << image.getBounds().toString() << " instead of " << expected.getBounds().toString();
    return failure << "a channel differs by " << difference << " (tolerance " << tolerance << "); see " << actual.getFullPathName()
                   << " (BRISA_UPDATE_GOLDEN=1 takes it as the new reference)";
}

/** Writes the snapshot and compares it with golden/name.png, each channel within tolerance. */
inline ::testing::AssertionResult matchesGolden (const juce::Image& image, const juce::String& name, int tolerance = 3,
                                                 const juce::String& snapshotFolder = "kit")
{
    const auto reference = juce::File (BRISA_GOLDEN_IMAGE_DIR).getChildFile (name + ".png");
    const auto actual = juce::File (BRISA_GUI_OUT_DIR).getChildFile (snapshotFolder).getChildFile (name + ".actual.png");
    return matchesReference (image, reference, actual, tolerance, snapshotFolder);
}
} // namespace testing_helpers
