#include <gtest/gtest.h>

#include "host/HostedPlugin.h"
#include "support/EditorHosting.h"
#include "support/GoldenImages.h"
#include "support/MessageLoop.h"
#include "support/XInput.h"

#include <cmath>

using namespace testing_helpers;

// The built plug-in's editor in a host's window, used with the X server's own pointer and
// keyboard: pick a factory preset in the preset browser, save a user preset under a typed
// name, and switch slots. What the plug-in did is read back from the session it gives the host.
namespace
{
// Where things are in the plug-in's window (its layout is fixed).
const juce::Rectangle<int> presetDisplayArea { 206, 15, 356, 34 };
const juce::Point<int> presetDisplay = presetDisplayArea.getCentre();
const juce::Point<int> slotA { 625, 32 };
const juce::Point<int> slotB { 659, 32 };
constexpr int browserTop = 55 + 4;   // the list inside the browser below the top bar
constexpr int rowHeight = 28;
constexpr int browserRows = 14;      // rows the 400-pixel browser shows at once

juce::Point<int> browserRow (int visibleRow)
{
    return { presetDisplay.x, browserTop + visibleRow * rowHeight + rowHeight / 2 };
}

const juce::Rectangle<int> browserRowsArea { presetDisplayArea.getX(), browserTop, presetDisplayArea.getWidth(),
                                             browserRows * rowHeight };
// The name dialog's title, left of where the browser was (the meters, which move with the
// audio, lie outside both areas).
const juce::Rectangle<int> nameDialogTitleArea { 100, 135, 100, 40 };

class HostedPresets : public ::testing::TestWithParam<HostedFormat>
{
protected:
    /** Plays the host's part until the condition holds (or the deadline passes): audio, with
        which some formats bring parameter changes to the host, and the message loop. */
    template <typename Condition>
    bool answerUntil (juce::AudioPluginInstance& plugin, Condition&& condition)
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        return pumpUntil ([&]
        {
            fillWithDrumLikeSignal (buffer, 48000.0, 0);
            plugin.processBlock (buffer, midi);
            return condition();
        });
    }

    /** What the plug-in's window shows in an area of it. */
    juce::Image capture (juce::Component& editor, juce::Rectangle<int> area)
    {
        return input.capture (area.translated (editor.getScreenX(), editor.getScreenY()));
    }

    /** A click inside the plug-in's window, answered once the area shows something new. */
    bool clickAndWatch (juce::AudioPluginInstance& plugin, juce::Component& editor, juce::Point<int> position,
                        juce::Rectangle<int> watched)
    {
        const auto before = capture (editor, watched);
        input.clickAt (editor.getScreenPosition() + position);
        return answerUntil (plugin, [&] { return testing_helpers::largestPixelDifference (capture (editor, watched), before) != 0; });
    }

    XInput input;
};

TEST_P (HostedPresets, PickSaveAndSwitchThroughTheWindow)
{
    if (! input.isAvailable())
        GTEST_SKIP() << "the X server offers no XTest extension";

    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    OpenEditor open (*plugin, EditorPlacement::windowContent);
    ASSERT_NE (open.get(), nullptr);
    auto& editor = *open.get();

    // The plug-in's own window is mapped a moment after the host's; an LV2 window paints after
    // its first event, so a click on an empty spot of the meters' panel gets it to paint.
    ASSERT_TRUE (pumpUntil ([&] { return editor.isShowing(); }));
    input.clickAt (editor.getScreenPosition() + juce::Point<int> { 700, 440 });
    ASSERT_TRUE (answerUntil (*plugin, [&] { return showsSomething (capture (editor, presetDisplayArea)); }));

    // Default's release is the parameter's default; the factory preset after it releases slower.
    auto& release = parameterNamed (*plugin, "Release");
    const auto defaultRelease = release.getDefaultValue();
    ASSERT_NEAR (release.getValue(), defaultRelease, 1.0e-6f);

    // The browser opens on Default (second row, the row above it on top); the row below is
    // the next factory preset, "Drum Overheads Kiss". The display then shows its name.
    ASSERT_TRUE (clickAndWatch (*plugin, editor, presetDisplay, browserRowsArea)) << "the browser opens";
    input.clickAt (editor.getScreenPosition() + browserRow (2));
    EXPECT_TRUE (answerUntil (*plugin, [&] { return release.getValue() > defaultRelease + 0.01f; })) << "the preset is live";
    const auto pickedRelease = release.getValue();

    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (BRISA_GOLDEN_IMAGE_DIR).getChildFile ("hosted-preset-display.png"));
    answerUntil (*plugin, [&]
    {
        const auto difference = testing_helpers::largestPixelDifference (capture (editor, presetDisplayArea), reference);
        return difference >= 0 && difference <= 3;
    });
    EXPECT_TRUE (testing_helpers::matchesGolden (capture (editor, presetDisplayArea), "hosted-preset-display", 3, "host"))
        << "the display shows the preset's name";

    // Save Preset: the list scrolled to its end, where the save row is second from the bottom;
    // the name is typed over the offered one into the dialog that replaces the browser.
    ASSERT_TRUE (clickAndWatch (*plugin, editor, presetDisplay, browserRowsArea)) << "the browser opens";
    const auto unscrolled = capture (editor, browserRowsArea);
    input.scroll (editor.getScreenPosition() + browserRow (5), 30);
    ASSERT_TRUE (answerUntil (*plugin, [&] { return testing_helpers::largestPixelDifference (capture (editor, browserRowsArea), unscrolled) != 0; }))
        << "the list scrolls";
    ASSERT_TRUE (clickAndWatch (*plugin, editor, browserRow (browserRows - 2), nameDialogTitleArea)) << "the name dialog opens";
    input.focusWindowUnderPointer();
    input.type ("Hosted Take", true);

    const auto saved = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                           .getChildFile ("orloDSP/Brisa/Presets/User/Hosted Take.orlo");
    EXPECT_TRUE (answerUntil (*plugin, [&] { return saved.existsAsFile(); })) << saved.getFullPathName();

    // Slot B still holds the Default; back on A, the saved preset.
    input.clickAt (editor.getScreenPosition() + slotB);
    EXPECT_TRUE (answerUntil (*plugin, [&] { return std::abs (release.getValue() - defaultRelease) <= 1.0e-6f; }))
        << release.getValue();
    input.clickAt (editor.getScreenPosition() + slotA);
    EXPECT_TRUE (answerUntil (*plugin, [&] { return std::abs (release.getValue() - pickedRelease) <= 1.0e-6f; }))
        << release.getValue();

    open.close();
    saved.deleteFile();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPresets, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
} // namespace
