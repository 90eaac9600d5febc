/*
 * Paints and handles input for a flat button whose look depends on its enabled state, a bar style
 * and properties set on the component (role, mode index, dialog and state-menu flags). Hover is a
 * timed blend: setHoverTarget starts a timer, and timerCallback advances the hover amount with the
 * editor clock, repainting until it settles. Right presses bypass Button and go to onRightClick.
 */
#include "BarButton.h"

#include "EditorClock.h"
#include "kit/look/OrloColours.h"

#include <utility>

namespace
{
// These property names are read through flag and getProperties. A missing property counts as
// false, or as -1 for the mode index.
const juce::Identifier isPresetDisplayProperty { "isPresetDisplay" };
const juce::Identifier isDialogButtonProperty { "isDialogButton" };
const juce::Identifier stateMenuButtonProperty { "orloStateMenuButton" };
const juce::Identifier roleProperty { "role" };
const juce::Identifier modeIndexProperty { "modeIndex" };
const juce::Identifier menuHoverLockProperty { "menuHoverLock" };

// Alpha applied to a disabled button's fill, except on a state-menu row.
constexpr juce::uint8 disabledFillAlpha = 140;
} // namespace

BarButton::BarButton (const juce::String& buttonText, const juce::Font& buttonFont)
    : juce::Button (buttonText), font (buttonFont)
{
}

void BarButton::setLit (bool shouldBeLit)
{
    if (lit == shouldBeLit)
        return;
    lit = shouldBeLit;
    repaint();
}

void BarButton::setHoverTarget (float target)
{
    // The timer starts only when hover.setTarget returns true, and timerCallback stops it once
    // update returns false.
    if (hover.setTarget (target, EditorClock::nowMs()))
        startTimer (hoverFrameMs);
}

void BarButton::setMenuHoverLock (bool locked)
{
    getProperties().set (menuHoverLockProperty, locked);
    // A locked button stays at full hover even after the mouse has left. Unlocking fades it out
    // unless the pointer is still over it.
    setHoverTarget (locked || isMouseOver() ? 1.0f : 0.0f);
    repaint();
}

void BarButton::setCornerRadius (float radius)
{
    setCornerRadii (CornerRadii::all (radius));
}

void BarButton::setCornerRadii (const CornerRadii& radii)
{
    cornerRadii = radii;
    repaint();
}

void BarButton::setOutlined (bool shouldBeOutlined)
{
    outlined = shouldBeOutlined;
    repaint();
}

void BarButton::setForcedLightText (bool forced)
{
    forcedLightText = forced;
    repaint();
}

void BarButton::setBarStyle (bool shouldUseBarStyle)
{
    barStyle = shouldUseBarStyle;
    repaint();
}

void BarButton::setJustification (juce::Justification newJustification)
{
    justification = newJustification;
    repaint();
}

void BarButton::setTextInset (int inset)
{
    textInset = inset;
    repaint();
}

void BarButton::setFont (const juce::Font& newFont)
{
    font = newFont;
    repaint();
}

void BarButton::paintButton (juce::Graphics& g, bool, bool)
{
    const auto look = currentLook();
    const auto hoverAmount = hover.getAmount();
    const auto area = getLocalBounds().toFloat();

    // Disabled buttons ignore the hover amount, and below 0.001 the fill is used without blending.
    g.setColour (isEnabled() && hoverAmount > 0.001f ? look.fill.interpolatedWith (look.hoverFill, hoverAmount) : look.fill);
    cornerRadii.fill (g, area);

    // The text is inset on both sides but never gets a negative width: a 10 px button with inset 8
    // gets width 0.
    const auto textArea = juce::Rectangle<int> (textInset, 0, juce::jmax (getWidth() - 2 * textInset, 0), getHeight());
    g.setColour (look.text);
    g.setFont (font);
    // Preset displays always centre their text, whatever the justification setting is.
    g.drawText (getButtonText(), textArea, flag (isPresetDisplayProperty) ? juce::Justification::centred : justification, true);

    if (outlined)
    {
        g.setColour (OrloColours::buttonOutline);
        // The outline is drawn one pixel inside the bounds, with the radii shrunk by the same
        // amount so that it follows the fill's corners.
        cornerRadii.reducedBy (1.0f).stroke (g, area.reduced (1.0f), outlineThickness);
    }
}

void BarButton::mouseEnter (const juce::MouseEvent& e)
{
    juce::Button::mouseEnter (e);
    setHoverTarget (1.0f);
}

void BarButton::mouseExit (const juce::MouseEvent& e)
{
    juce::Button::mouseExit (e);

    // Either lock keeps the hover highlight after the pointer leaves.
    if (! hoverLocked && ! flag (menuHoverLockProperty))
        setHoverTarget (0.0f);
}

void BarButton::mouseDown (const juce::MouseEvent& e)
{
    setHoverTarget (1.0f);

    if (e.mods.isPopupMenu())
    {
        // A right press is the button's own gesture: it never reaches Button, so it neither
        // clicks nor toggles, and its drag and release are swallowed too.
        rightPressed = true;

        if (onRightClick != nullptr)
            onRightClick();
        return;
    }

    juce::Button::mouseDown (e);
}

void BarButton::mouseDrag (const juce::MouseEvent& e)
{
    if (! rightPressed)
        juce::Button::mouseDrag (e);
}

void BarButton::mouseUp (const juce::MouseEvent& e)
{
    if (std::exchange (rightPressed, false))
        return;

    juce::Button::mouseUp (e);
}

void BarButton::timerCallback()
{
    // Also repaints on the final step, so the settled hover value is drawn.
    if (! hover.update (EditorClock::nowMs()))
        stopTimer();
    repaint();
}

bool BarButton::flag (const juce::Identifier& property) const
{
    return static_cast<bool> (getProperties().getWithDefault (property, false));
}

BarButton::Look BarButton::currentLook() const
{
    if (! isEnabled())
        return disabledLook();

    if (barStyle)
        return barLook();

    // Plain style has light text when on or forced, dark text otherwise, and always the plain
    // fill.
    const auto textColour = isOn() || forcedLightText ? OrloColours::offWhite : OrloColours::nearBlack;
    return { OrloColours::plainFill, OrloColours::hoverGrey, textColour };
}

BarButton::Look BarButton::disabledLook() const
{
    // A state-menu row keeps a solid fill and dark text so the menu does not look broken.
    const auto stateMenuRow = flag (stateMenuButtonProperty);
    auto fill = barStyle ? OrloColours::switchOff : OrloColours::plainFill;

    if (! stateMenuRow)
        fill = fill.withAlpha (disabledFillAlpha);

    return { fill, fill, stateMenuRow ? OrloColours::nearBlack : OrloColours::disabledText };
}

BarButton::Look BarButton::barLook() const
{
    const auto role = getProperties()[roleProperty].toString();
    const juce::Colour white = juce::Colours::white;
    const Look off { OrloColours::switchOff, OrloColours::hoverGrey, white };
    Look look = off;

    // The manual, website and shortcut roles turn pink only when on. Roles not named here light
    // green when on.
    if (role == "manual" || role == "website" || role == "shortcut")
    {
        if (isOn())
            look = { OrloColours::pink, OrloColours::pinkHover, white };
    }
    else if (role == "clip" || role == "clean")
    {
        // Clip and clean follow the mode index, not the toggle. Mode 1 gives a green fill with
        // white text, and mode 2 gives a white fill with green text. Any other value, including a
        // missing property, keeps the off look.
        const auto mode = static_cast<int> (getProperties().getWithDefault (modeIndexProperty, -1));

        if (mode == 1)
            look = { OrloColours::accentGreen, OrloColours::greenHover, white };
        else if (mode == 2)
            look = { white, OrloColours::aggroHover, OrloColours::accentGreen };
    }
    else
    {
        // The knee switch is lit for a hard knee, which is its toggle's off state.
        const auto on = role == "knee" ? ! getToggleState() : isOn();

        if (on)
            look = { OrloColours::accentGreen, OrloColours::greenHover, white };
    }

    // Forced light text and the dialog hover override whatever the role chose.
    if (forcedLightText)
        look.text = white;

    if (flag (isDialogButtonProperty))
        look.hoverFill = OrloColours::pink;

    return look;
}
