/*
 * Builds the two colour sets of ArtLook from hex text. Both factories fill every field in the same
 * order, so the two looks can be read row by row.
 */
#include "ArtLook.h"

namespace
{
    // juce::Colour::fromString reads the hex text with the alpha byte first.
    juce::Colour argb (const char* text) { return juce::Colour::fromString (text); }
}

ArtLook ArtLook::modern()
{
    ArtLook look;
    look.chassisTop = argb ("FF222326");
    look.chassisBottom = argb ("FF17181A");
    look.topBarTop = argb ("FF131416");
    look.topBarBottom = argb ("FF0F1011");
    look.topBarEdge = argb ("FF2E3034");
    look.moduleTop = argb ("FF1C1D20");
    look.moduleBottom = argb ("FF151618");
    look.moduleEdge = argb ("FF0B0B0C");
    // This is the only entry whose alpha is below full, so it draws as a faint tint over the
    // module and not as an opaque colour.
    look.moduleHighlight = argb ("14FFFFFF");
    look.legend = argb ("FFF2F0E9");
    look.legendDim = argb ("FF8D8F93");
    look.accent = argb ("FF21833C");
    look.logoText = argb ("FFF2F0E9");
    look.stripTop = argb ("FFDEDCD5");
    look.stripBottom = argb ("FFC7C5BD");
    look.stripLegend = argb ("FF1C1C1C");
    look.stripEdge = argb ("FF0B0B0C");
    look.slot = argb ("FF060607");
    look.well = argb ("FF0A0A0B");
    return look;
}

ArtLook ArtLook::vintage()
{
    ArtLook look;
    look.chassisTop = argb ("FF3A3027");
    look.chassisBottom = argb ("FF2A221B");
    look.topBarTop = argb ("FF221B15");
    look.topBarBottom = argb ("FF1B1510");
    look.topBarEdge = argb ("FF4A3E32");
    look.moduleTop = argb ("FF33291F");
    look.moduleBottom = argb ("FF2A2119");
    look.moduleEdge = argb ("FF140F0B");
    look.moduleHighlight = argb ("18FFE9C8");
    // legend and stripLegend are the same in both looks, and every other field differs. In both
    // looks, stripEdge matches moduleEdge.
    look.legend = argb ("FFF2F0E9");
    look.legendDim = argb ("FFB3A184");
    look.accent = argb ("FFE0A83E");
    look.logoText = argb ("FFF2E6CF");
    look.stripTop = argb ("FFE8DBBE");
    look.stripBottom = argb ("FFD2BF9B");
    look.stripLegend = argb ("FF1C1C1C");
    look.stripEdge = argb ("FF140F0B");
    look.slot = argb ("FF0D0907");
    look.well = argb ("FF120D0A");
    return look;
}
