#include <gtest/gtest.h>

#include "host/HostedPlugin.h"
#include "kit/look/EditorLayout.h"
#include "support/EditorHosting.h"
#include "support/GoldenImages.h"
#include "support/MessageLoop.h"
#include "support/XInput.h"

#include <atomic>
#include <cmath>
#include <thread>

using namespace testing_helpers;

namespace
{
/** The size the host's window should have for the plug-in's editor at a scale. */
juce::Rectangle<int> windowAt (float scale)
{
    return { juce::roundToInt ((float) EditorLayout::width * scale), juce::roundToInt ((float) EditorLayout::height * scale) };
}

/** Waits until the host's view of the editor has the size, then until the messages posted on
    the way are delivered: JUCE's hosting answers each resize of the plug-in's window on a later
    message, and that message must not outlive the view. True when the size was reached. */
bool settlesAt (juce::Component& editor, juce::Rectangle<int> size)
{
    return pumpUntil ([&] { return editor.getLocalBounds() == size; }) && deliverPostedMessages();
}

/** A format and the size the user chose for the editor before the host opens it. */
class HostedEditor : public ::testing::TestWithParam<std::tuple<HostedFormat, float>>
{
protected:
    void SetUp() override { storeEditorSize (size); }
    void TearDown() override { editorSizeSettingsFile().deleteFile(); }

    const HostedFormat format = std::get<0> (GetParam());
    const float size = std::get<1> (GetParam());
};

/** The built editor in a host's window, used with the X server's own pointer. */
class HostedEditorSizes : public ::testing::TestWithParam<HostedFormat>
{
protected:
    void TearDown() override { editorSizeSettingsFile().deleteFile(); }

    /** What the window shows in an area of the editor. */
    juce::Image capture (juce::Component& editor, juce::Rectangle<int> area)
    {
        return input.capture (area + editor.getScreenPosition());
    }

    /** A click inside the plug-in's window (1 left, 3 right), answered once the area shows
        something else. */
    bool clickAndWatch (juce::Component& editor, juce::Point<int> position, int button, juce::Rectangle<int> watched)
    {
        const auto before = capture (editor, watched);
        input.clickAt (editor.getScreenPosition() + position, button);
        return pumpUntil ([&] { return largestPixelDifference (capture (editor, watched), before) != 0; });
    }

    XInput input;
};

/** A host's audio thread: processes the drum-like signal through the plug-in for as long as
    it lives, and remembers whether every block came out clean. */
class AudioThread
{
public:
    explicit AudioThread (juce::AudioPluginInstance& p) : plugin (p), worker ([this] { run(); }) {}

    ~AudioThread()
    {
        running = false;
        worker.join();
    }

    int getBlocks() const noexcept { return blocks.load(); }
    bool allClean() const noexcept { return clean.load(); }

private:
    void run()
    {
        juce::AudioBuffer<float> buffer (2, 512);
        juce::MidiBuffer midi;
        while (running)
        {
            fillWithDrumLikeSignal (buffer, 48000.0, (juce::int64) blocks.load() * buffer.getNumSamples());
            plugin.processBlock (buffer, midi);
            if (! isCleanAudio (buffer))
                clean = false;
            ++blocks;
            std::this_thread::sleep_for (std::chrono::milliseconds (2));
        }
    }

    juce::AudioPluginInstance& plugin;
    std::atomic<bool> running { true }, clean { true };
    std::atomic<int> blocks { 0 };
    std::thread worker;
};
} // namespace

// The built plug-in's own editor, as a host shows it: opened in a window on the desktop while
// the audio thread runs, following a session restored while it is open, and closed again,
// after which the instance goes on processing.
TEST_P (HostedEditor, OpensInAWindowWhileAudioRunsFollowsARestoreAndCloses)
{
    auto plugin = loadBrisa (format);
    ASSERT_NE (plugin, nullptr);
    plugin->prepareToPlay (48000.0, 512);
    ASSERT_TRUE (plugin->hasEditor());

    auto& threshold = parameterNamed (*plugin, "Threshold");
    threshold.setValueNotifyingHost (0.3f);
    {
        const AudioThread audio (*plugin);
        ASSERT_TRUE (pumpUntil ([&] { return audio.getBlocks() > 2; })) << "the change travels with the audio";
    }
    juce::MemoryBlock saved;
    plugin->getStateInformation (saved);
    threshold.setValueNotifyingHost (0.9f);

    {
        const AudioThread audio (*plugin);
        OpenEditor editor (*plugin, EditorPlacement::windowContent);
        ASSERT_NE (editor.get(), nullptr);
        EXPECT_EQ (plugin->getActiveEditor(), editor.get());
        // The host's view takes the size of the plug-in's own editor at the chosen size.
        EXPECT_EQ (editor->getLocalBounds(), windowAt (size));
        // Shown, and the threshold of 0.9 set before has travelled with the audio.
        EXPECT_TRUE (pumpUntil ([&] { return editor->isShowing() && audio.getBlocks() > 2; }));

        plugin->setStateInformation (saved.getData(), (int) saved.getSize());
        EXPECT_TRUE (pumpUntil ([&] { return std::abs (threshold.getValue() - 0.3f) <= 1e-6f; })) << threshold.getValue();

        editor.close();
        EXPECT_EQ (plugin->getActiveEditor(), nullptr);
        const int blocksWhenClosed = audio.getBlocks();
        EXPECT_TRUE (pumpUntil ([&] { return audio.getBlocks() > blocksWhenClosed; })) << "audio goes on after the editor";
        EXPECT_TRUE (audio.allClean());
    }

    juce::MemoryBlock after;
    plugin->getStateInformation (after);
    EXPECT_EQ (after, saved);
    EXPECT_TRUE (isCleanAudio (processOneDrumBlock (*plugin, 2, 48000.0, 512)));
}

// The host's own scale (a high-density screen) reaches the editor: it draws at that scale and
// the host's window grows with it, on top of the size the user chose.
TEST_P (HostedEditor, TheHostsScaleMultipliesTheChosenSize)
{
    auto plugin = loadBrisa (format);
    ASSERT_NE (plugin, nullptr);
    OpenEditor editor (*plugin, EditorPlacement::windowContent);
    ASSERT_NE (editor.get(), nullptr);
    ASSERT_TRUE (pumpUntil ([&] { return editor->isShowing(); }));
    ASSERT_EQ (editor->getLocalBounds(), windowAt (size));

    editor->setScaleFactor (1.5f);
    EXPECT_TRUE (settlesAt (*editor.get(), windowAt (1.5f * size))) << editor->getLocalBounds().toString();

    editor->setScaleFactor (1.0f);
    EXPECT_TRUE (settlesAt (*editor.get(), windowAt (size))) << editor->getLocalBounds().toString();
    EXPECT_NEAR (storedEditorSize(), size, 1.0e-6) << "the host's scale is no choice of the user's";
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditor,
                          ::testing::Combine (::testing::Values (HostedFormat::vst3, HostedFormat::lv2), ::testing::Values (1.0f, 2.0f)),
                          [] (const auto& testInfo)
                          {
                              return std::string (formatName (std::get<0> (testInfo.param))) + "_at"
                                     + std::to_string (juce::roundToInt (std::get<1> (testInfo.param) * 100.0f));
                          });

// A size chosen in the editor with the pointer: a right-click on its background offers the
// sizes; the host's window takes the new size, the editor is drawn at it, and the choice is
// kept for the next editor.
TEST_P (HostedEditorSizes, ASizeChosenInTheEditorResizesTheHostsWindow)
{
    if (! input.isAvailable())
        GTEST_SKIP() << "the X server offers no XTest extension";

    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);
    OpenEditor open (*plugin, EditorPlacement::windowContent);
    ASSERT_NE (open.get(), nullptr);
    auto& editor = *open.get();

    // The plug-in's window is mapped a moment after the host's, and an LV2 window paints after
    // its first event: a click on an empty spot of the meters' panel gets it to paint.
    const juce::Rectangle<int> logoArea { 32, 0, 128, 64 };
    ASSERT_TRUE (pumpUntil ([&] { return editor.isShowing(); }));
    input.clickAt (editor.getScreenPosition() + juce::Point<int> { 700, 440 });
    ASSERT_TRUE (pumpUntil ([&] { return showsSomething (capture (editor, logoArea)); }));

    // The menu opens where the click was: six rows of 32 pixels, 75 % to 200 %.
    const juce::Point<int> background { 20, 100 };
    const juce::Rectangle<int> menuArea { background.x, background.y, 112, 6 * 32 };
    const auto row = [&background] (int index, float scale)
    { return ((background + juce::Point<int> (56, 32 * index + 16)).toFloat() * scale).roundToInt(); };

    ASSERT_TRUE (clickAndWatch (editor, background, 3, menuArea)) << "the menu opens";
    input.clickAt (editor.getScreenPosition() + row (5, 1.0f));
    EXPECT_TRUE (settlesAt (editor, windowAt (2.0f))) << editor.getLocalBounds().toString();
    EXPECT_NEAR (storedEditorSize(), 2.0, 1.0e-6);

    // What the window shows: the top left of the editor drawn at twice its pixels, as the
    // editor's own 200 % reference picture shows it (the rest of the window lies off the screen).
    const juce::Rectangle<int> corner { 0, 0, 480, 128 };
    const auto reference = juce::ImageFileFormat::loadFrom (juce::File (BRISA_GOLDEN_IMAGE_DIR).getChildFile ("editor-size-200.png"))
                               .getClippedImage (corner);
    const auto matchesReference = [&]
    {
        const auto difference = largestPixelDifference (capture (editor, corner), reference);
        return difference >= 0 && difference <= 3;
    };
    EXPECT_TRUE (pumpUntil (matchesReference)) << largestPixelDifference (capture (editor, corner), reference);
    component_testing::writeSnapshot (capture (editor, corner), juce::String ("hosted-200-") + formatName (GetParam()) + ".png", "host");

    // Back to 100 % the same way, the clicks now at the scaled places.
    ASSERT_TRUE (clickAndWatch (editor, (background.toFloat() * 2.0f).roundToInt(), 3, menuArea * 2)) << "the menu opens";
    input.clickAt (editor.getScreenPosition() + row (1, 2.0f));
    EXPECT_TRUE (settlesAt (editor, windowAt (1.0f))) << editor.getLocalBounds().toString();
    EXPECT_NEAR (storedEditorSize(), 1.0, 1.0e-6);
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedEditorSizes, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });
