/*
 * Tests the layer that fades artwork over the editor. animateTo starts a timer that moves the
 * amount along a 150 ms smooth step from its current value, and it stops at the target. setAmount
 * jumps to a value and ends any fade. paint draws the whole image into the layer's bounds with the
 * amount as opacity, and it draws nothing at 0 or 0.001. The fixture steps the timer by chosen
 * milliseconds and paints into a RecordingRenderer, so the tests compare recorded draw calls
 * instead of pixels.
 */
#include "editor/shell/ModBackgroundLayer.h"
#include "kit/controls/EditorClock.h"
#include "kit/look/EditorLayout.h"
#include "support/AnimationStepping.h"
#include "support/RecordingRenderer.h"

#include <gtest/gtest.h>

namespace
{
using testing_helpers::RecordingRenderer;

class ModBackgroundLayerTest : public ManualTimeTest
{
protected:
    void SetUp() override
    {
        ManualTimeTest::SetUp();
        // The artwork is twice the editor's size, so drawing it into the layer's bounds shows that
        // it is scaled to half.
        artwork = juce::Image (juce::Image::ARGB, 2 * EditorLayout::width, 2 * EditorLayout::height, false, juce::SoftwareImageType());
        artwork.clear (artwork.getBounds(), juce::Colour (0xFFE0C080));
        layer.setImage (artwork);
        layer.setBounds (0, 0, EditorLayout::width, EditorLayout::height);
    }

    std::vector<RecordingRenderer::DrawnImage> paintLayer()
    {
        juce::Image target (juce::Image::ARGB, EditorLayout::width, EditorLayout::height, true, juce::SoftwareImageType());
        RecordingRenderer renderer (target);
        {
            juce::Graphics g (renderer);
            layer.paint (g);
        }
        return renderer.drawnImages;
    }

    // This is the expected fade curve. At 16 ms, p is about 0.1067 and the amount is about 0.0317;
    // at 75 ms, p is 0.5 and the amount is 0.5; from 150 ms on, the amount is 1.
    static float smoothStep (double elapsedMs)
    {
        const auto p = static_cast<float> (juce::jlimit (0.0, 1.0, elapsedMs / 150.0));
        return (3.0f - 2.0f * p) * p * p;
    }

    juce::Image artwork;
    ModBackgroundLayer layer;
};

TEST_F (ModBackgroundLayerTest, FadesInAlongASmoothStepAndStopsItsTimer)
{
    layer.animateTo (1.0f);
    ASSERT_TRUE (layer.isTimerRunning());

    double elapsed = 0.0;
    float previous = 0.0f;
    while (layer.isTimerRunning() && elapsed < 1000.0)
    {
        testing_helpers::stepTimer (layer, 16.0);
        elapsed += 16.0;
        EXPECT_NEAR (layer.getAmount(), smoothStep (elapsed), 1.0e-5f) << elapsed;
        EXPECT_GE (layer.getAmount(), previous);
        previous = layer.getAmount();
    }
    EXPECT_FALSE (layer.isTimerRunning());
    EXPECT_FLOAT_EQ (layer.getAmount(), 1.0f);
    // Because 150 / 16 is 9.375, the timer must stop on the tenth step, at 160 ms.
    EXPECT_LE (elapsed, 160.0);
}

TEST_F (ModBackgroundLayerTest, TurningBackHalfWayContinuesFromWhereItIs)
{
    layer.animateTo (1.0f);
    testing_helpers::stepTimer (layer, 64.0);
    const auto turnedAt = layer.getAmount();
    // After 64 ms, p is about 0.427, which gives about 0.39.
    EXPECT_GT (turnedAt, 0.2f);

    layer.animateTo (0.0f);
    testing_helpers::stepTimer (layer, 16.0);
    EXPECT_LT (layer.getAmount(), turnedAt);
    // One 16 ms step back must lower the amount by less than a fifth, so the reverse fade starts
    // from the current value.
    EXPECT_GT (layer.getAmount(), turnedAt * 0.8f) << "no jump";

    testing_helpers::runTimerToEnd (layer);
    EXPECT_FLOAT_EQ (layer.getAmount(), 0.0f);
}

TEST_F (ModBackgroundLayerTest, AnimatingToWhereItIsDoesNothing)
{
    layer.animateTo (0.0f);
    EXPECT_FALSE (layer.isTimerRunning());

    layer.setAmount (1.0f);
    layer.animateTo (1.0f);
    EXPECT_FALSE (layer.isTimerRunning());
}

TEST_F (ModBackgroundLayerTest, SettingTheAmountEndsAFade)
{
    layer.animateTo (1.0f);
    testing_helpers::stepTimer (layer, 32.0);
    layer.setAmount (0.0f);
    EXPECT_FALSE (layer.isTimerRunning());
    EXPECT_FLOAT_EQ (layer.getAmount(), 0.0f);
}

TEST_F (ModBackgroundLayerTest, DrawsTheArtworkAtHalfScaleWithTheAmountAsOpacity)
{
    EXPECT_TRUE (paintLayer().empty()) << "nothing at amount 0";

    layer.setAmount (0.001f);
    EXPECT_TRUE (paintLayer().empty());

    layer.setAmount (0.35f);
    const auto drawn = paintLayer();
    ASSERT_EQ (drawn.size(), 1u);
    EXPECT_EQ (drawn[0].pixels, &*artwork.getPixelData());
    // 0.35 × 255 is 89.25, and the stored byte of 89 reads back as about 0.349.
    EXPECT_NEAR (drawn[0].opacity, 0.35f, 1.0f / 255.0f) << "opacity is kept as a byte";
    EXPECT_EQ (drawn[0].area, juce::Rectangle<float> (0.0f, 0.0f, static_cast<float> (EditorLayout::width),
                                                      static_cast<float> (EditorLayout::height)));
}

TEST_F (ModBackgroundLayerTest, LeavesClicksToTheEditorBeneath)
{
    bool clicksSelf = true, clicksChildren = true;
    // The layer refuses clicks for itself and for its children, so clicks over it reach the editor
    // beneath.
    layer.getInterceptsMouseClicks (clicksSelf, clicksChildren);
    EXPECT_FALSE (clicksSelf);
    EXPECT_FALSE (clicksChildren);
}
} // namespace
