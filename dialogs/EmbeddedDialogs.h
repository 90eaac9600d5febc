#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// The editor's questions and messages, drawn inside it: a dialog covers its parent with a
// dimmed layer, takes the keyboard focus and answers through a callback, on the message
// thread, from the click or key that answered it. Nothing blocks and no window opens.
// Several dialogs may be up at once; the latest is on top. An answer that shows a further
// dialog puts it on top while the answered one is still there; that one goes right after.
// Without a parent nothing is shown and the callback is never called; a dialog whose parent
// is deleted goes with it, unanswered. A parent that is an OrloDialog::DialogParent is told
// when each dialog is shown and closed.
namespace OrloDialog
{
/** A message or a question with one or two buttons. onResult gets 1 for the confirm button
    or Return, 0 for the cancel button or Escape. An empty confirmText reads "OK"; an empty
    cancelText shows the confirm button alone. */
void showMessageBox (juce::Component* parent, const juce::String& title, const juce::String& message,
                     const juce::String& confirmText, const juce::String& cancelText,
                     std::function<void (int)> onResult);

/** The preset name question: a field holding defaultText, all of it selected and focused.
    onResult gets 1 and the field's text for "SAVE" or Return, 0 and the text for "CANCEL" or
    Escape. */
void showTextEntry (juce::Component* parent, const juce::String& title, const juce::String& prompt,
                    const juce::String& defaultText, std::function<void (int, const juce::String&)> onResult);
} // namespace OrloDialog
