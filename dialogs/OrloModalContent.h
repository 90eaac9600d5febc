#pragma once

#include "OrloDialogLookAndFeel.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace OrloDialog
{
/** The panel a dialog's labels, buttons and fields sit on: the editor's dark glass panel with
    rounded corners, not opaque. It owns the dialog look-and-feel that it and its children draw
    with, and says whether a plain Return answers the dialog. */
class OrloModalContent : public juce::Component
{
public:
    static constexpr float cornerRadius = 12.0f;

    OrloModalContent();
    ~OrloModalContent() override;

    /** Whether Return without Ctrl answers the dialog with 1; Ctrl+Return always does. */
    virtual bool acceptsReturnKey() const { return true; }

    void paint (juce::Graphics&) override;

private:
    OrloDialogLookAndFeel lookAndFeel;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (OrloModalContent)
};
} // namespace OrloDialog
