#include "PresetNameContent.h"

namespace OrloDialog
{
namespace
{
// A taller header row than the other dialogs: the name field needs room to breathe.
constexpr int headerLimit = 48;
} // namespace

PresetNameContent::PresetNameContent (const juce::String& title, const juce::String& prompt, const juce::String& defaultText)
    : TextInputContent (title, prompt, defaultText, "SAVE")
{
    setSize (defaultWidth, defaultHeight);
}

void PresetNameContent::resized()
{
    layOut (headerLimit);
}
} // namespace OrloDialog
