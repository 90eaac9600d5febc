#include "editor/EditorTesting.h"
#include "support/GoldenImages.h"

#include "dialogs/EmbeddedDialogs.h"
#include "dialogs/OrloSizeMenu.h"
#include "parameters/ParameterIDs.h"

#include <cmath>
#include <iostream>
#include <vector>

// The whole editor as the host's window shows it at 100 % and 200 %, compared with reference
// pictures; at 200 % it must be drawn at that resolution, not enlarged: it holds detail that a
// 100 % picture enlarged twice cannot. Also written to out/sizes/ to look at, with the menus
// and a dialog at 200 %.
namespace
{
using testing_helpers::runTimerToEnd;

/** Luminance of every pixel, over black. */
struct Luminance
{
    explicit Luminance (const juce::Image& image) : width (image.getWidth()), height (image.getHeight())
    {
        values.reserve ((size_t) (width * height));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
            {
                const auto c = image.getPixelAt (x, y).getPixelARGB(); // premultiplied: over black
                values.push_back (0.2126 * c.getRed() + 0.7152 * c.getGreen() + 0.0722 * c.getBlue());
            }
    }

    double at (int x, int y) const
    {
        return values[(size_t) (juce::jlimit (0, height - 1, y) * width + juce::jlimit (0, width - 1, x))];
    }

    int width, height;
    std::vector<double> values;
};

/** Mean squared Laplacian: how much the picture changes from one pixel to the next. */
double laplacianEnergy (const Luminance& l)
{
    double sum = 0.0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
        {
            const auto laplacian = 4.0 * l.at (x, y) - l.at (x - 1, y) - l.at (x + 1, y) - l.at (x, y - 1) - l.at (x, y + 1);
            sum += laplacian * laplacian;
        }
    return sum / (double) (l.width * l.height);
}

/** Mean squared difference between the picture and itself averaged down to half its size and
    back: the detail above what a picture of half the resolution can hold. */
double detailAboveHalfResolution (const Luminance& l)
{
    double sum = 0.0;
    for (int y = 0; y < l.height; ++y)
        for (int x = 0; x < l.width; ++x)
        {
            const auto bx = x - x % 2, by = y - y % 2;
            const auto block = (l.at (bx, by) + l.at (bx + 1, by) + l.at (bx, by + 1) + l.at (bx + 1, by + 1)) / 4.0;
            const auto difference = l.at (x, y) - block;
            sum += difference * difference;
        }
    return sum / (double) (l.width * l.height);
}

/** The mean difference of the colour channels between two pictures of one size. */
double meanChannelDifference (const juce::Image& a, const juce::Image& b)
{
    double sum = 0.0;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            sum += std::abs ((int) p.getRed() - (int) q.getRed()) + std::abs ((int) p.getGreen() - (int) q.getGreen())
                   + std::abs ((int) p.getBlue() - (int) q.getBlue());
        }
    return sum / (3.0 * a.getWidth() * a.getHeight());
}

/** picture enlarged twice, smoothly, as a host that stretches a plug-in's window would. */
juce::Image enlargedTwice (const juce::Image& picture)
{
    juce::Image big (juce::Image::ARGB, picture.getWidth() * 2, picture.getHeight() * 2, true, juce::SoftwareImageType());
    juce::Graphics g (big);
    g.setImageResamplingQuality (juce::Graphics::highResamplingQuality);
    g.drawImageTransformed (picture, juce::AffineTransform::scale (2.0f));
    return big;
}

/** picture with each 2 x 2 block averaged. */
juce::Image halved (const juce::Image& picture)
{
    juce::Image small (juce::Image::ARGB, picture.getWidth() / 2, picture.getHeight() / 2, true, juce::SoftwareImageType());
    for (int y = 0; y < small.getHeight(); ++y)
        for (int x = 0; x < small.getWidth(); ++x)
        {
            int r = 0, g = 0, b = 0;
            for (const auto& [dx, dy] : { std::pair { 0, 0 }, { 1, 0 }, { 0, 1 }, { 1, 1 } })
            {
                const auto c = picture.getPixelAt (2 * x + dx, 2 * y + dy);
                r += c.getRed();
                g += c.getGreen();
                b += c.getBlue();
            }
            small.setPixelAt (x, y, juce::Colour ((juce::uint8) ((r + 2) / 4), (juce::uint8) ((g + 2) / 4), (juce::uint8) ((b + 2) / 4)));
        }
    return small;
}

class EditorSizePictures : public EditorTest
{
protected:
    /** The editor as its window shows it at the chosen size, with every fade at its end. */
    juce::Image picture (float size)
    {
        editor->chooseSize (size);
        runTimerToEnd (editor->getWindowFollowCheck());
        for (auto* overlay : { &editor->getClickFlash(), &editor->getSlotFlash(), &editor->getPresetFlash() })
            runTimerToEnd (*overlay);
        if (auto* box = editor->getMenus().getShown (MenuCallouts::Menu::sizeMenu))
            juce::Desktop::getInstance().getAnimator().cancelAnimation (box, true);

        const auto shown = editor->createComponentSnapshot (editor->getLocalBounds(), true, size);
        EXPECT_EQ (shown.getWidth(), juce::roundToInt (832.0f * size));
        EXPECT_EQ (shown.getHeight(), juce::roundToInt (480.0f * size));
        return shown;
    }

    void write (const juce::Image& image, const juce::String& name) { component_testing::writeSnapshot (image, name + ".png", "sizes"); }
};

TEST_F (EditorSizePictures, TheWholeEditorAt100And200Percent)
{
    setNatural (ParamIDs::inputGain, 6.0f);
    const auto at100 = picture (1.0f);
    EXPECT_TRUE (testing_helpers::matchesGolden (at100, "editor-size-100", 3, "sizes"));
    const auto at200 = picture (2.0f);
    EXPECT_TRUE (testing_helpers::matchesGolden (at200, "editor-size-200", 3, "sizes"));

    for (const auto size : { 0.75f, 1.25f, 1.5f, 1.75f })
        write (picture (size), "editor-size-" + juce::String (juce::roundToInt (size * 100.0f)));
}

TEST_F (EditorSizePictures, At200PercentThePictureHoldsDetailThatAnEnlarged100PercentOneCannot)
{
    const auto at100 = picture (1.0f);
    const auto at200 = picture (2.0f);
    const auto enlarged = enlargedTwice (at100);
    write (enlarged, "editor-size-100-enlarged");

    const Luminance sharp (at200), stretched (enlarged);
    const auto sharpLaplacian = laplacianEnergy (sharp), stretchedLaplacian = laplacianEnergy (stretched);
    const auto sharpDetail = detailAboveHalfResolution (sharp), stretchedDetail = detailAboveHalfResolution (stretched);

    // The figures, for the README.
    std::cout << "[sharpness] Laplacian energy: 200 % " << sharpLaplacian << ", 100 % enlarged " << stretchedLaplacian
              << "; detail above half resolution: 200 % " << sharpDetail << ", 100 % enlarged " << stretchedDetail << std::endl;
    RecordProperty ("laplacianEnergy200", std::to_string (sharpLaplacian));
    RecordProperty ("laplacianEnergy100Enlarged", std::to_string (stretchedLaplacian));
    RecordProperty ("detailAboveHalfResolution200", std::to_string (sharpDetail));
    RecordProperty ("detailAboveHalfResolution100Enlarged", std::to_string (stretchedDetail));

    EXPECT_GT (sharpLaplacian, 3.0 * stretchedLaplacian);
    EXPECT_GT (sharpDetail, 2.0 * stretchedDetail);

    // And it is the same editor: averaged back down to 100 % it is the 100 % picture.
    const auto difference = meanChannelDifference (halved (at200), at100);
    std::cout << "[sharpness] mean channel difference of the 200 % picture halved against the 100 % one: " << difference << std::endl;
    EXPECT_LT (difference, 3.0);
}

TEST_F (EditorSizePictures, DialogsAndMenusAt200Percent)
{
    editor->chooseSize (2.0f);
    OrloDialog::showMessageBox (editor.get(), "Overwrite Preset", "\"Warm Bus\" already exists. Overwrite it?", "OVERWRITE",
                                "CANCEL", nullptr);
    ASSERT_TRUE (editor->isDialogShowing());
    EXPECT_TRUE (testing_helpers::matchesGolden (picture (2.0f), "editor-size-200-dialog", 3, "sizes"));
    editor->getLatestDialog()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));
    ASSERT_FALSE (editor->isDialogShowing());

    OrloDialog::showTextEntry (editor.get(), "Save Preset", "Enter a name for the new preset", "My Preset", nullptr);
    write (picture (2.0f), "editor-size-200-text-entry");
    editor->getLatestDialog()->keyPressed (juce::KeyPress (juce::KeyPress::escapeKey));

    editor->openPresetBrowser();
    write (picture (2.0f), "editor-size-200-preset-browser");
    editor->getMenus().closeAll();

    editor->openSizeMenu ({ 20, 100 });
    write (picture (2.0f), "editor-size-200-size-menu");
    editor->getMenus().closeAll();

    component_testing::click (editor->getTopBar().slotB, component_testing::rightButton);
    write (picture (2.0f), "editor-size-200-state-menu");
    editor->getMenus().closeAll();

    component_testing::click (editor->getLogoHitbox());
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&editor->getAboutPanel(), true);
    editor->handleCommandMessage (ToggleInfoPanel);
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&editor->getInfoPanel(), true);
    write (picture (2.0f), "editor-size-200-panels");
}
} // namespace
