#pragma once

#include "editor/shell/EditorCommands.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>
#include <optional>

namespace OrloDialog
{
/** Turns the editor's keyboard shortcuts into editor commands. A key is taken only while
    shortcuts are on, no dialog is up and nobody is typing: no text editor has focus and no
    caption is being edited. Every other key goes on (to a dialog's own keys, or the host). */
class InfoKeyListener : public juce::KeyListener
{
public:
    /** mayHandleKeys answers whether shortcuts are on, no dialog is up and no caption is being
        edited. */
    InfoKeyListener (juce::Component& commandTarget, std::function<bool()> mayHandleKeys);

    bool keyPressed (const juce::KeyPress& key, juce::Component* originatingComponent) override;

    /** The command a key stands for: I A B C P M G as letters of either case, Shift+arrows. */
    static std::optional<EditorCommand> commandFor (const juce::KeyPress& key);

    /** True when the focused component or one of its parents is a text editor. */
    static bool isTyping();

private:
    juce::Component& target;
    std::function<bool()> mayHandle;
};
} // namespace OrloDialog
