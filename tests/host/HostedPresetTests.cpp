#include <gtest/gtest.h>

#include "host/HostedPlugin.h"
#include "editor/GoldenImages.h"
#include "host/XInput.h"
#include "support/EditorHosting.h"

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

class HostedPresets : public ::testing::TestWithParam<HostedFormat>
{
protected:
    /** A click inside the plug-in's editor, then time for both sides to answer it. Audio
        runs meanwhile: some formats bring parameter changes to the host with the audio. */
    void clickInEditor (juce::AudioPluginInstance& plugin, juce::Component& editor, juce::Point<int> position)
    {
        input.clickAt (editor.getScreenPosition() + position);
        pumpMessages (1000);
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        for (int block = 0; block < 4; ++block)
        {
            fillWithDrumLikeSignal (buffer, 48000.0, block * 512);
            plugin.processBlock (buffer, midi);
        }
        pumpMessages (50);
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
    // its first event, so the first click goes to an empty spot of the meters' panel.
    pumpMessages (1000);
    ASSERT_TRUE (editor.isShowing());
    clickInEditor (*plugin, editor, { 700, 440 });

    // Default's release is the parameter's default; the factory preset after it releases slower.
    auto& release = parameterNamed (*plugin, "Release");
    const auto defaultRelease = release.getDefaultValue();
    ASSERT_NEAR (release.getValue(), defaultRelease, 1.0e-6f);

    // The browser opens on Default (second row, the row above it on top); the row below is
    // the next factory preset, "Drum Overheads Kiss".
    clickInEditor (*plugin, editor, presetDisplay);
    clickInEditor (*plugin, editor, browserRow (2));
    const auto pickedRelease = release.getValue();
    EXPECT_GT (pickedRelease, defaultRelease + 0.01f) << "the preset is live";
    const auto display = input.capture (presetDisplayArea.translated (editor.getScreenX(), editor.getScreenY()));
    EXPECT_TRUE (testing_helpers::matchesGolden (display, "hosted-preset-display", 3, "host"))
        << "the display shows the preset's name";

    // Save Preset: the list scrolled to its end, where the save row is second from the bottom;
    // the name is typed over the offered one.
    clickInEditor (*plugin, editor, presetDisplay);
    input.scroll (editor.getScreenPosition() + browserRow (5), 30);
    pumpMessages (300);
    clickInEditor (*plugin, editor, browserRow (browserRows - 2));
    input.focusWindowUnderPointer();
    pumpMessages (200);
    input.type ("Hosted Take", true);
    pumpMessages (500);

    const auto saved = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory)
                           .getChildFile ("orloDSP/Brisa/Presets/User/Hosted Take.orlo");
    EXPECT_TRUE (saved.existsAsFile()) << saved.getFullPathName();

    // Slot B still holds the Default; back on A, the saved preset.
    clickInEditor (*plugin, editor, slotB);
    EXPECT_NEAR (release.getValue(), defaultRelease, 1.0e-6f);
    clickInEditor (*plugin, editor, slotA);
    EXPECT_NEAR (release.getValue(), pickedRelease, 1.0e-6f);

    open.close();
    saved.deleteFile();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedPresets, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
} // namespace
