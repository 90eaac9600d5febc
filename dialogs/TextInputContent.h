#pragma once

#include "OrloDialogTextEditor.h"
#include "OrloModalContent.h"
#include "kit/controls/BarButton.h"

#include <functional>

namespace OrloDialog
{
/** A question answered with a line of text: the header, a prompt, a centred one-line field,
    a confirm button (its text given by the subclass) and "CANCEL". Return in the field calls
    onSubmit. */
class TextInputContent : public OrloModalContent
{
public:
    static constexpr int defaultWidth = 640;
    static constexpr int defaultHeight = 384;

    std::function<void()> onSubmit;

    TextInputContent (const juce::String& title, const juce::String& prompt, const juce::String& defaultText,
                      const juce::String& confirmText);

    juce::String getText() const { return editor.getText(); }

    OrloDialogTextEditor& getEditor() noexcept { return editor; }
    BarButton& getConfirmButton() noexcept { return confirmButton; }
    BarButton& getCancelButton() noexcept { return cancelButton; }
    const juce::Label& getPrefixLabel() const noexcept { return prefixLabel; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getPromptLabel() const noexcept { return promptLabel; }

    bool acceptsReturnKey() const override { return true; }
    void resized() override;

protected:
    /** Header in the top min(height, headerLimit) pixels, buttons near the bottom, and the
        prompt and the field centred in the room between them. */
    void layOut (int headerLimit);

private:
    void submit();

    juce::Label prefixLabel, titleLabel, promptLabel;
    OrloDialogTextEditor editor;
    BarButton confirmButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (TextInputContent)
};
} // namespace OrloDialog
