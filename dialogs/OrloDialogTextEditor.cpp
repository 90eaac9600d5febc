#include "OrloDialogTextEditor.h"

namespace OrloDialog
{
OrloDialogTextEditor::OrloDialogTextEditor()
{
    setEscapeAndReturnKeysConsumed (false);
}

bool OrloDialogTextEditor::keyPressed (const juce::KeyPress& key)
{
    if (onReturnPressed != nullptr && key == juce::KeyPress::returnKey)
    {
        // Answering a dialog deletes it and this field with it: nothing of this object may be
        // touched once the callback has run (JUCE's own Return handling reads a member after
        // notifying), and the callback itself must outlive its own call.
        const auto callback = onReturnPressed;
        callback();
        return true;
    }

    return juce::TextEditor::keyPressed (key);
}
} // namespace OrloDialog
