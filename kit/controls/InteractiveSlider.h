#pragma once

#include "CaptionHandOff.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <memory>
#include <optional>

class InlineInputCapsule;

// Every knob and slider of the editor. Over JUCE's Slider it adds fixed drag distances (so a
// full sweep always takes the same hand movement whatever the control's size), the value shown
// while the control is used (inside a knob, or in the caption label under a slider), and typing
// a value after a double-click. The look-and-feel draws the control; this class draws only the
// value text over it.
class InteractiveSlider : public juce::Slider,
                          public juce::Timer
{
public:
    class InlineEditLabel;

    // Pixels of mouse travel for the whole range, without and with Shift (before sensitivity).
    static constexpr int normalDragDistance = 500;
    static constexpr int fineDragDistance = 4000;
    static constexpr float minDragSensitivity = 0.1f, maxDragSensitivity = 5.0f;

    // A knob shows its value for a while after release, then fades it out.
    static constexpr int valueHoldMs = 2500;
    static constexpr int valueFadeMs = 500;
    static constexpr int valueFadeTickMs = 33;
    static constexpr int captionTickMs = 16;

    InteractiveSlider();
    ~InteractiveSlider() override;

    /** Multiplies the drag distances; limited to 0.1..5. */
    void setDragSensitivity (float sensitivity) noexcept;
    float getDragSensitivity() const noexcept { return dragSensitivity; }

    void setValueFontSize (float size);
    void setValueFontBold (bool bold);
    /** Jost wins over bold. */
    void setValueFontJost (bool jost);
    juce::Font getValueFont() const;

    /** Whether a knob draws its value inside itself while it is shown. */
    void setDrawsValue (bool draws);
    /** Where the value text goes instead of the vertical middle of the control. */
    void setValueArea (juce::Rectangle<int> area);

    /** The caption label that shows the value while the slider is used (nullptr: none). The
        label's current text is the caption it returns to. */
    void setValueLabel (juce::Label* label);
    juce::Label* getValueLabel() const noexcept { return handOff.getLabel(); }
    /** The four caption and value fades at 50 ms. */
    void shortenFades() noexcept { handOff.shortenFades(); }

    /** Ends any value display at once: the caption is back and nothing animates. */
    void hideValue();

    /** 0..1: how visible the value currently is (inside the knob or in the caption). */
    float getValueAmount() const noexcept;
    /** True while an inline value editor is open. */
    bool isEditing() const noexcept { return editing; }

    juce::String getTextFromValue (double value) override;
    /** Typed text to a value: empty text keeps the value, a hook reads it if set, otherwise the
        leading number cut to two decimals and limited to the range; no number keeps the value. */
    double getValueFromText (const juce::String& text) override;

    void paint (juce::Graphics& g) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void mouseDoubleClick (const juce::MouseEvent& e) override;
    void valueChanged() override;
    void timerCallback() override;

private:
    bool hasValueLabel() const noexcept { return handOff.getLabel() != nullptr; }
    void useDragDistanceFor (const juce::ModifierKeys& mods);
    void showValueInside();
    void holdThenFadeValueInside();
    void stepValueInsideFade();

    void openInlineLabel();
    void finishInlineLabel (const juce::String& typedText);
    void openInputCapsule();
    void commitInputCapsule (const juce::String& typedText);
    void cancelInputCapsule();
    void retireInputCapsule();
    void applyTypedText (const juce::String& typedText);
    /** Finished inline editors are deleted on a later message, once hidden: when they finish
        they are still on the call stack. */
    void purgeRetiredEditorsLater();
    void purgeRetiredEditors();

    float dragSensitivity = 1.0f;
    float valueFontSize = 18.0f;
    bool valueFontBold = false, valueFontJost = false;
    bool drawsValue = true;
    std::optional<juce::Rectangle<int>> valueArea;

    CaptionHandOff handOff;

    // The value drawn inside a knob (no caption label).
    float insideValueAmount = 0.0f;
    double releaseMs = 0.0;
    bool fadeStarted = false;
    double fadeStartMs = 0.0;

    bool editing = false;
    std::unique_ptr<InlineEditLabel> inlineLabel;
    std::unique_ptr<InlineInputCapsule> inlineCapsule;
    juce::OwnedArray<juce::Component> retiredEditors;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InteractiveSlider)
};

// The text field that opens over a knob on double-click, in the knob's value font and colour.
// It ends as the Label's editor does (Return or focus loss apply, Escape abandons) and applies
// itself if still open after 15 s, so a forgotten editor does not linger over the knob.
class InteractiveSlider::InlineEditLabel : public juce::Label,
                                           public juce::Timer
{
public:
    static constexpr int autoCommitMs = 15000;

    InlineEditLabel (const juce::Font& valueFont, juce::Colour textColour, juce::Colour highlightColour);
    ~InlineEditLabel() override;

    /** Called once when the editor closes, with the typed text (empty when abandoned). */
    std::function<void (const juce::String&)> onEditEnded;

    /** Opens the text editor at once and starts the 15 s limit. */
    void open();

    void timerCallback() override;

protected:
    juce::TextEditor* createEditorComponent() override;
    void editorAboutToBeHidden (juce::TextEditor* closingEditor) override;

private:
    juce::Font font;
    juce::Colour highlight;
    double openedMs = 0.0;
};
