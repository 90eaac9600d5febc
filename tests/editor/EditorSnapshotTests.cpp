/*
 * Renders the whole editor from the EditorTest fixture in several states and saves each picture
 * for a person to inspect; only the picture's size is asserted. Each helper changes a parameter or
 * runs a command, then pushes the editor's pending update through handleAsyncUpdate. It then runs
 * the look's timers to their end or cancels a panel's fade. That way each picture shows the
 * finished state rather than a frame caught mid-transition.
 */
#include "EditorTesting.h"

#include "plugin/ParameterIDs.h"

// Pictures of the whole editor for a person to compare with the artwork previews
// (out/preview-modern.png and out/preview-vintage.png): written to out/editor/.
namespace
{
using component_testing::writeSnapshot;
using testing_helpers::runTimerToEnd;

class EditorSnapshots : public EditorTest
{
protected:
    void snapshot (const juce::String& name)
    {
        // The picture covers the editor's own bounds, so its size must match the layout's fixed
        // width and height.
        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (picture.getWidth(), EditorLayout::width);
        EXPECT_EQ (picture.getHeight(), EditorLayout::height);
        writeSnapshot (picture, name + ".png", "editor");
    }

    void switchLook (float mod)
    {
        setNatural (ParamIDs::mod, mod);
        // Calling the async update directly applies the parameter change now instead of waiting
        // for the message loop.
        editor->handleAsyncUpdate();
        // Both animations must reach their end, or the vintage picture would catch the crossfade
        // halfway.
        runTimerToEnd (editor->getVintageAnimation());
        runTimerToEnd (editor->getBackgroundLayer());
    }

    /** Runs a command and lets its panel fade finish at once. */
    void command (EditorCommand id, juce::Component& panel)
    {
        editor->handleCommandMessage (id);
        // With true, the animator puts the panel straight into the state its fade ends in.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (&panel, true);
    }
};

TEST_F (EditorSnapshots, ModernAndVintage)
{
    snapshot ("editor-modern");
    switchLook (1.0f);
    snapshot ("editor-vintage");
}

TEST_F (EditorSnapshots, InfoPanelInBothLooks)
{
    command (ToggleInfoPanel, editor->getInfoPanel());
    ASSERT_TRUE (editor->getInfoPanel().isVisible());
    snapshot ("editor-info-panel-modern");
    switchLook (1.0f);
    snapshot ("editor-info-panel-vintage");
}

TEST_F (EditorSnapshots, AboutPanelAndBypassShade)
{
    component_testing::click (editor->getLogoHitbox());
    // The about panel opens from a click on the logo rather than from a command, so its fade is
    // cancelled here by hand.
    juce::Desktop::getInstance().getAnimator().cancelAnimation (&editor->getAboutPanel(), true);
    ASSERT_TRUE (editor->getAboutPanel().isVisible());
    setNatural (ParamIDs::bypass, 1.0f);
    editor->handleAsyncUpdate();
    runTimerToEnd (editor->getBypassShade());
    runTimerToEnd (editor->getClickFlash());
    snapshot ("editor-about-panel-bypassed");
}

TEST_F (EditorSnapshots, DeveloperPages)
{
    command (ToggleDeveloperPanel, editor->getDeveloperPanel());
    // Each page gets its own picture, numbered from 1 in the file name.
    for (int page = 0; page < DevPanelKnobs::numPages; ++page)
    {
        editor->getDeveloperPanel().setPage (page);
        snapshot ("editor-developer-page-" + juce::String (page + 1));
    }
}
} // namespace
