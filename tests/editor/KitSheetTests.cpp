/*
 * Lays out the kit's sliders, an info panel and a click flash where EditorLayout puts them, over
 * the background art, then compares snapshots at vintage amounts 0, 0.5 and 1 with stored golden
 * images. One OrloKnobLookAndFeel draws every slider, and setVintageAmount moves that look and the
 * vintage background layer together, so each picture shows one consistent blend of the two looks.
 */
#include "editor/panels/InfoPanel.h"
#include "editor/shell/ModBackgroundLayer.h"
#include "kit/controls/EphemeralOverlay.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/EmbeddedImages.h"
#include "kit/look/OrloKnobLookAndFeel.h"
#include "support/ComponentTesting.h"
#include "support/GoldenImages.h"

#include <gtest/gtest.h>

// The kit's parts placed where the editor will place them, over the real background art, and
// written to out/kit as whole-editor pictures in the modern look, the vintage look and half
// way: to be looked at beside the artwork preview (out/preview-modern.png).
namespace
{
// The look-and-feel is the first member declared, so it is destroyed last, after the sliders,
// panel and layer that use it.
class KitBench : public juce::Component
{
public:
    KitBench()
    {
        // Children that get no look-and-feel of their own take this one from their parent.
        setLookAndFeel (&lookAndFeel);
        vintageLayer.setImage (EmbeddedImages::load ("Brisa_BG_VINTAGE.png"));
        addAndMakeVisible (vintageLayer);

        using namespace EditorLayout;
        // The rectangles come from EditorLayout, and the last argument is the slider's value on
        // its 0 to 1 range.
        addSlider (*this, inputKnob, "green", "knob", true, 0.62);
        addSlider (*this, outputKnob, "green", "knob", true, 0.45);
        addSlider (*this, attackKnob, "black", nullptr, true, 0.2);
        addSlider (*this, releaseKnob, "black", nullptr, true, 0.5);
        addSlider (*this, thresholdSlider, "sliderBlack", nullptr, false, 0.8);
        addSlider (*this, ratioSlider, "sliderGreen", "slider", false, 2.0 / 7.0);
        addSlider (*this, pushSlider, "sliderGreen", "slider", false, 0.35);
        addSlider (*this, glowSlider, "sliderGreen", "slider", false, 0.0);

        infoPanel.setBounds (392, 72, 432, 240);
        addAndMakeVisible (infoPanel);
        // These two knobs use the info panel's coordinates, not the bench's.
        addSlider (infoPanel, { 240, 112, 64, 64 }, "smallBlack", nullptr, true, 0.3);
        addSlider (infoPanel, { 336, 112, 64, 64 }, "smallBlack", nullptr, true, 1.0);

        // A click flash at its brightest over the "A" button's place.
        addChildComponent (flash);
        flash.setCornerRadii (CornerRadii { 12.0f, 0.0f, 12.0f, 0.0f });
        flash.start (slotAButton, EphemeralOverlay::Animation::clickFlash());
        // Four ticks advance the flash without any real time passing. The cast reaches
        // timerCallback through juce::Timer's public interface, and stopping the timer afterwards
        // keeps the frame fixed for the snapshot.
        for (int frame = 0; frame < 4; ++frame)
            static_cast<juce::Timer&> (flash).timerCallback();
        flash.stopTimer();

        setSize (width, height);
    }

    // Every slider and the bench let go of the look-and-feel before it is destroyed, because JUCE
    // expects no component to still refer to a LookAndFeel when that LookAndFeel is deleted.
    ~KitBench() override
    {
        for (auto& slider : sliders)
            slider->setLookAndFeel (nullptr);
        setLookAndFeel (nullptr);
    }

    void setVintageAmount (float amount)
    {
        lookAndFeel.setVintageAmount (amount);
        vintageLayer.setAmount (amount);
    }

    void paint (juce::Graphics& g) override
    {
        // The art is stored at artworkScale times the editor's size, so scaling by the inverse
        // fits it to the bench; with a scale of 2, for example, a picture twice the size is drawn
        // at half size.
        g.drawImageTransformed (background, juce::AffineTransform::scale (1.0f / EditorLayout::artworkScale));
    }

    // The vintage layer covers the whole bench. It was added before the sliders and panel, so it
    // sits above the painted background but below them.
    void resized() override { vintageLayer.setBounds (getLocalBounds()); }

private:
    void addSlider (juce::Component& parent, juce::Rectangle<int> bounds, const char* knobType, const char* vintageAsset,
                    bool rotary, double value)
    {
        // The vector owns each slider. The reference stays valid because a unique_ptr's target
        // does not move when the vector grows.
        auto& slider = *sliders.emplace_back (std::make_unique<juce::Slider> (
            rotary ? juce::Slider::RotaryVerticalDrag : juce::Slider::LinearVertical, juce::Slider::NoTextBox));
        slider.setLookAndFeel (&lookAndFeel);
        slider.setRotaryParameters (EditorLayout::knobStartAngle, EditorLayout::knobEndAngle, true);
        // vintage_asset is set only when one is given, so sliders passed nullptr carry no such
        // property at all.
        slider.getProperties().set ("knob_type", knobType);
        if (vintageAsset != nullptr)
            slider.getProperties().set ("vintage_asset", vintageAsset);
        slider.setRange (0.0, 1.0);
        slider.setValue (value);
        slider.setBounds (bounds);
        parent.addAndMakeVisible (slider);
    }

    OrloKnobLookAndFeel lookAndFeel;
    juce::Image background = EmbeddedImages::load ("Brisa_BG.png");
    ModBackgroundLayer vintageLayer;
    InfoPanel infoPanel;
    EphemeralOverlay flash;
    std::vector<std::unique_ptr<juce::Slider>> sliders;
};

TEST (KitSheet, WritesTheKitOverTheBackgroundInBothLooks)
{
    KitBench bench;
    // Each pair is a file-name suffix and a vintage amount: 0 for modern, 0.5 for halfway and 1
    // for vintage.
    for (const auto& [name, amount] : { std::pair { "modern", 0.0f }, std::pair { "halfway", 0.5f }, std::pair { "vintage", 1.0f } })
    {
        bench.setVintageAmount (amount);
        const auto sheet = bench.createComponentSnapshot (bench.getLocalBounds());
        EXPECT_EQ (sheet.getWidth(), EditorLayout::width);
        // Each blend is compared with its own golden image, named sheet-modern, sheet-halfway and
        // sheet-vintage.
        EXPECT_TRUE (testing_helpers::matchesGolden (sheet, juce::String ("sheet-") + name));
    }
}
} // namespace
