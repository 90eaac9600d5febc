#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OrloDialog
{
/** The one-line text field of a dialog. Return and Escape belong to the dialog around it:
    Return goes to onReturnPressed when that is set (JUCE's own handling otherwise), and Escape
    is passed on to the parents, where the dialog host answers it. */
class OrloDialogTextEditor : public juce::TextEditor
{
public:
    OrloDialogTextEditor();

    std::function<void()> onReturnPressed;

    bool keyPressed (const juce::KeyPress& key) override;

private:
    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrloDialogTextEditor)
};
} // namespace OrloDialog
