/*
 * Maps key presses to editor commands and sends them to the target component's
 * handleCommandMessage; a key is taken only when it maps to a command, nobody is typing and the
 * optional mayHandle check agrees.
 */
#include "InfoKeyListener.h"

namespace OrloDialog
{
InfoKeyListener::InfoKeyListener (juce::Component& commandTarget, std::function<bool()> mayHandleKeys)
    : target (commandTarget), mayHandle (std::move (mayHandleKeys))
{
}

bool InfoKeyListener::keyPressed (const juce::KeyPress& key, juce::Component*)
{
    const auto command = commandFor (key);
    // Returning false lets the key travel on to a dialog or the host; an empty mayHandle counts as
    // yes.
    if (! command || isTyping() || (mayHandle && ! mayHandle()))
        return false;

    target.handleCommandMessage (*command);
    return true;
}

std::optional<EditorCommand> InfoKeyListener::commandFor (const juce::KeyPress& key)
{
    const auto modifiers = key.getModifiers();
    // Command or Alt combinations are never taken, so they stay free for the host and the system.
    if (modifiers.isCommandDown() || modifiers.isAltDown())
        return std::nullopt;

    if (modifiers.isShiftDown())
    {
        if (key.getKeyCode() == juce::KeyPress::rightKey)
            return NextPreset;
        if (key.getKeyCode() == juce::KeyPress::leftKey)
            return PreviousPreset;
    }

    // Upper-casing makes 'i' and 'I' the same command; Shift with a letter also lands here.
    switch (juce::CharacterFunctions::toUpperCase (key.getTextCharacter()))
    {
        case 'I': return ToggleInfoPanel;
        case 'A': return ToggleActiveSlot;
        case 'B': return ToggleBypass;
        case 'C': return CopyActiveSlot;
        case 'P': return OpenPresetBrowser;
        case 'M': return ToggleVintage;
        case 'G': return ToggleDeveloperPanel;
        default: return std::nullopt;
    }
}

bool InfoKeyListener::isTyping()
{
    // Walks up from the focused component, so a child of a text editor counts as typing too.
    for (auto* c = juce::Component::getCurrentlyFocusedComponent(); c != nullptr; c = c->getParentComponent())
        if (dynamic_cast<juce::TextEditor*> (c) != nullptr)
            return true;
    return false;
}
} // namespace OrloDialog
