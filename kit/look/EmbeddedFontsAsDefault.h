#pragma once

#include "OrloGlobalLNF.h"

// JUCE finds the typeface of every font through its default look-and-feel. While at least one
// editor holds one of these, a shared OrloGlobalLNF is that default, so every text of the
// plug-in is drawn in the embedded typefaces; when the last one goes, JUCE's own default is
// back. Message thread only.
class EmbeddedFontsAsDefault
{
private:
    struct InstalledLookAndFeel : OrloGlobalLNF
    {
        InstalledLookAndFeel();
        ~InstalledLookAndFeel() override;
    };

    juce::SharedResourcePointer<InstalledLookAndFeel> installed;
};
