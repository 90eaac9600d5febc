#pragma once

#include "TextInputContent.h"

namespace OrloDialog
{
/** The name question of the preset save: a compact text entry answered with "SAVE". */
class PresetNameContent : public TextInputContent
{
public:
    static constexpr int defaultWidth = 640;
    static constexpr int defaultHeight = 224;

    PresetNameContent (const juce::String& title, const juce::String& prompt, const juce::String& defaultText);

    void resized() override;
};
} // namespace OrloDialog
