#pragma once

#include "OrloModalContent.h"
#include "kit/controls/BarButton.h"

namespace OrloDialog
{
/** A message or a question: the header, the message centred below it, and a confirm button
    with an optional cancel button. An empty confirm text reads "OK"; an empty cancel text
    hides the cancel button. */
class ConfirmContent : public OrloModalContent
{
public:
    static constexpr int defaultWidth = 480;
    static constexpr int defaultHeight = 180;

    ConfirmContent (const juce::String& title, const juce::String& message,
                    const juce::String& confirmText, const juce::String& cancelText);

    BarButton& getConfirmButton() noexcept { return confirmButton; }
    BarButton& getCancelButton() noexcept { return cancelButton; }
    const juce::Label& getPrefixLabel() const noexcept { return prefixLabel; }
    const juce::Label& getTitleLabel() const noexcept { return titleLabel; }
    const juce::Label& getMessageLabel() const noexcept { return messageLabel; }

    void resized() override;

private:
    juce::Label prefixLabel, titleLabel, messageLabel;
    BarButton confirmButton, cancelButton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (ConfirmContent)
};
} // namespace OrloDialog
