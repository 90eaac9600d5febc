#include "EmbeddedFontsAsDefault.h"

// The typeface cache remembers what earlier fonts resolved to; it is cleared whenever the
// default changes, so no font keeps a system face found before.
EmbeddedFontsAsDefault::InstalledLookAndFeel::InstalledLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (this);
    juce::Typeface::clearTypefaceCache();
}

EmbeddedFontsAsDefault::InstalledLookAndFeel::~InstalledLookAndFeel()
{
    juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
    juce::Typeface::clearTypefaceCache();
}
