/*
 * Tests the editor's keyboard shortcut listener. The static commandFor maps a key press to an
 * optional EditorCommand: a shortcut letter matches with or without shift, and other keys, bare
 * arrow keys and host shortcuts with command or alt give nothing. CommandRecorder is an on-screen
 * component that owns a listener bound to itself and to its allowed flag, and it records every
 * command id that reaches handleCommandMessage. Its text field lets a test check that a press is
 * neither consumed nor sent while the field has the keyboard.
 */
#include "editor/shell/InfoKeyListener.h"

#include <gtest/gtest.h>

#include <vector>

namespace
{
/** A window that records the commands its key listener sends, with a text field to type in. */
struct CommandRecorder : juce::Component
{
    CommandRecorder()
    {
        addAndMakeVisible (textField);
        setSize (200, 100);
        textField.setBounds (0, 0, 200, 30);
        setWantsKeyboardFocus (true);
        addKeyListener (&listener);
        // Putting the component on the desktop and making it visible lets grabKeyboardFocus give
        // it the keyboard in these tests.
        addToDesktop (0);
        setVisible (true);
    }

    // Removing the listener here, before the members are destroyed, keeps the base Component from
    // holding a pointer to a listener that no longer exists.
    ~CommandRecorder() override { removeKeyListener (&listener); }

    void handleCommandMessage (int id) override { commands.push_back (id); }

    // Calls keyPressed directly, with this component as the origin, and bypasses the peer; the
    // result tells whether the key was consumed.
    bool press (const juce::KeyPress& key) { return listener.keyPressed (key, this); }

    juce::TextEditor textField;
    bool allowed = true;
    // The lambda reads allowed on every press, so a test turns the shortcuts off by clearing the
    // flag.
    OrloDialog::InfoKeyListener listener { *this, [this] { return allowed; } };
    std::vector<int> commands;
};

juce::KeyPress letter (juce::juce_wchar c, juce::ModifierKeys mods = {})
{
    return { (int) c, mods, c };
}

const auto shift = juce::ModifierKeys (juce::ModifierKeys::shiftModifier);
} // namespace

TEST (InfoKeyListener, EachShortcutSendsItsCommandWhateverTheLetterCase)
{
    struct Case { juce::KeyPress key; EditorCommand command; };
    const Case cases[] {
        { letter ('i'), ToggleInfoPanel }, { letter ('I', shift), ToggleInfoPanel },
        { letter ('a'), ToggleActiveSlot }, { letter ('b'), ToggleBypass }, { letter ('c'), CopyActiveSlot },
        { letter ('P', shift), OpenPresetBrowser }, { letter ('m'), ToggleVintage }, { letter ('g'), ToggleDeveloperPanel },
        { juce::KeyPress (juce::KeyPress::rightKey, shift, 0), NextPreset },
        { juce::KeyPress (juce::KeyPress::leftKey, shift, 0), PreviousPreset },
    };
    for (const auto& c : cases)
        EXPECT_EQ (OrloDialog::InfoKeyListener::commandFor (c.key), std::optional<EditorCommand> (c.command)) << c.key.getTextDescription();
}

TEST (InfoKeyListener, OtherKeysAndHostShortcutsPassThrough)
{
    for (const auto& key : { letter ('x'), letter ('1'), juce::KeyPress (juce::KeyPress::rightKey),
                             letter ('c', juce::ModifierKeys::commandModifier), letter ('b', juce::ModifierKeys::altModifier),
                             juce::KeyPress (juce::KeyPress::spaceKey) })
        EXPECT_FALSE (OrloDialog::InfoKeyListener::commandFor (key).has_value()) << key.getTextDescription();
}

TEST (InfoKeyListener, HandledKeysAreConsumedAndRunTheCommand)
{
    CommandRecorder window;
    window.grabKeyboardFocus();

    EXPECT_TRUE (window.press (letter ('m')));
    // 'q' is no shortcut, so it is not consumed and adds nothing, which leaves exactly one
    // recorded command.
    EXPECT_FALSE (window.press (letter ('q')));
    EXPECT_EQ (window.commands, std::vector<int> { ToggleVintage });
}

TEST (InfoKeyListener, NothingHappensWhileShortcutsAreOffOrTheUserTypes)
{
    CommandRecorder window;
    window.grabKeyboardFocus();

    window.allowed = false;
    EXPECT_FALSE (window.press (letter ('b')));

    window.allowed = true;
    window.textField.grabKeyboardFocus();
    // This check proves that focus really moved into the field, so the refused press below is
    // refused because the user is typing.
    ASSERT_TRUE (window.textField.hasKeyboardFocus (true));
    EXPECT_FALSE (window.press (letter ('b')));

    EXPECT_TRUE (window.commands.empty());
}
