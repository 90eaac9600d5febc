#pragma once

#include <juce_graphics/juce_graphics.h>

// The editor's palette. Every custom component draws with these, so a colour is changed here
// once rather than hunted for across the controls.
namespace OrloColours
{
    inline const juce::Colour accentGreen { 0xFF21833C };   // lit switches, SAFE, captions, meters
    inline const juce::Colour greenHover { 0xFF519D6A };    // hover target of green fills
    inline const juce::Colour aggroHover { 0xFF7DB68F };    // hover target of the white AGGRO fill
    inline const juce::Colour offWhite { 0xFFF2F0E9 };      // lit plain-button text, vintage captions
    inline const juce::Colour nearBlack { 0xFF1C1C1C };     // THRESH caption, unlit text, hit-box shade
    inline const juce::Colour buttonOutline { 0xFF1C1C1C }; // outline of an outlined button
    inline const juce::Colour switchOff { 0xFF2D2D2D };     // bar-style switch when off or disabled
    inline const juce::Colour plainFill { 0xFF383838 };     // plain button fill
    inline const juce::Colour hoverGrey { 0xFF4C4C4C };     // hover target of dark fills; unlit LEDs
    inline const juce::Colour pink { 0xFFD368AC };          // about-panel buttons when on; dialog hover
    inline const juce::Colour pinkHover { 0xFFDC91C2 };     // hover target of pink fills
    inline const juce::Colour disabledText { 0xFF8E8E8E };
    inline const juce::Colour meterAmber { 0xFFF5BF4D };
    inline const juce::Colour meterCream { 0xFFF1EEE7 };
    inline const juce::Colour meterRed { 0xFFC01C2C };
} // namespace OrloColours
