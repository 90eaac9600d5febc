#pragma once

#include "HoverAnimation.h"
#include "kit/look/CornerRadii.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// Every text button of the editor and its dialogs. The plain style is a grey pill whose text
// lights up when on; the bar style is an info-panel switch coloured by its "role" property
// (green when on, pink for the about-panel links, the limiter's three modes by "modeIndex").
// The highlight glides in and out over 150 ms; a right press goes to its own callback and
// never clicks the button.
class BarButton : public juce::Button,
                  public juce::Timer,
                  public HoverAmountSource
{
public:
    static constexpr int hoverFrameMs = 16;
    static constexpr float outlineThickness = 2.0f;

    BarButton (const juce::String& buttonText, const juce::Font& buttonFont);

    /** Shown as on without being a toggle (the slot buttons). */
    void setLit (bool shouldBeLit);
    bool isLit() const noexcept { return lit; }

    /** Glides the highlight from where it is to target (0..1). */
    void setHoverTarget (float target);
    /** Keeps the highlight when the mouse leaves. */
    void setHoverLocked (bool locked) noexcept { hoverLocked = locked; }
    /** Holds the highlight while a menu opened from this button is up (the "menuHoverLock"
        property); once released it glides back unless the mouse is over the button. */
    void setMenuHoverLock (bool locked);
    float getHoverAmount() const noexcept override { return hover.getAmount(); }

    void setCornerRadius (float radius);
    void setCornerRadii (const CornerRadii& radii);
    const CornerRadii& getCornerRadii() const noexcept { return cornerRadii; }

    void setOutlined (bool shouldBeOutlined);
    /** Plain style: text always off-white; bar style: text always white. */
    void setForcedLightText (bool forced);
    void setBarStyle (bool shouldUseBarStyle);
    void setJustification (juce::Justification newJustification);
    /** Left and right inset of the text. */
    void setTextInset (int inset);
    void setFont (const juce::Font& newFont);
    const juce::Font& getFont() const noexcept { return font; }
    void setRightClickCallback (std::function<void()> callback) { onRightClick = std::move (callback); }

    void paintButton (juce::Graphics& g, bool highlighted, bool down) override;
    void mouseEnter (const juce::MouseEvent& e) override;
    void mouseExit (const juce::MouseEvent& e) override;
    void mouseDown (const juce::MouseEvent& e) override;
    void mouseDrag (const juce::MouseEvent& e) override;
    void mouseUp (const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    // The colours of the current state: the fill, what the fill glides towards while
    // highlighted, and the text.
    struct Look
    {
        juce::Colour fill, hoverFill, text;
    };

    bool isOn() const { return getToggleState() || lit; }
    bool flag (const juce::Identifier& property) const;
    Look currentLook() const;
    Look disabledLook() const;
    Look barLook() const;

    juce::Font font;
    bool lit = false;
    bool hoverLocked = false;
    bool rightPressed = false;
    bool outlined = false;
    bool forcedLightText = false;
    bool barStyle = false;
    CornerRadii cornerRadii = CornerRadii::all (12.0f);
    HoverAnimation hover;
    juce::Justification justification = juce::Justification::centred;
    int textInset = 0;
    std::function<void()> onRightClick;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BarButton)
};
