#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

// The sidechain high-pass switch: a pill reading "SC HPF: OFF" or "SC HPF: 120hz" that is
// dragged (or scrolled) to a frequency of 10..250 Hz and double-clicked off. It knows the
// frequency only through its getter and setter, and polls the getter on a timer that runs
// for its whole life, so automation and preset loads show up without a listener. Colour and
// text changes crossfade over 150 ms.
class ScHpfControl : public juce::Component,
                     public juce::Timer
{
public:
    static constexpr float lowestHz = 10.0f;
    static constexpr float highestHz = 250.0f;
    static constexpr int frameMs = 16;
    static constexpr double fadeMs = 150.0;

    ScHpfControl();

    /** getter: the current frequency in Hz, 0 when off; setter: receives 0 (off) or a whole
        frequency in 10..250 Hz; beginDrag and endDrag bracket every change the user makes.
        The getter's frequency is shown at once, without a fade. */
    void setCallbacks (std::function<float()> getter, std::function<void (float)> setter,
                       std::function<void()> beginDrag, std::function<void()> endDrag);

    /** Below 10 Hz turns the filter off; otherwise the rounded frequency, limited to 10..250. */
    void setFrequency (float hz);

    static juce::String textFor (float hz);

    void paint (juce::Graphics& g) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void mouseWheelMove (const juce::MouseEvent& e, const juce::MouseWheelDetails& wheel) override;
    void timerCallback() override;

private:
    float currentHz() const;
    juce::Colour targetColourFor (float hz) const;
    /** Reads the getter and starts a fade for a changed colour or text (or jumps to them when
        not animating). Returns true if anything changed. */
    bool refresh (bool animate);
    void advanceFades();
    bool isFading() const noexcept { return colourFadeStartMs.has_value() || textFadeStartMs.has_value(); }
    void changeFrequencyBy (const std::function<float (float)>& change);

    std::function<float()> getter;
    std::function<void (float)> setter;
    std::function<void()> beginDrag, endDrag;

    bool hovered = false;
    bool dragging = false;
    float dragStartHz = 0.0f;

    juce::Colour colour, colourFadeStart, targetColour;
    std::optional<double> colourFadeStartMs;
    int shownWholeHz = -1;
    juce::String text, previousText;
    std::optional<double> textFadeStartMs;
    float textFadeProgress = 1.0f;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ScHpfControl)
};

// The sidechain high-pass parameter ("HPF_SC") counts 0 for off and 1..241 for 10..250 Hz.
namespace ScHpfMapping
{
float frequencyForIndex (int index) noexcept;
int indexForFrequency (float hz) noexcept;
} // namespace ScHpfMapping
