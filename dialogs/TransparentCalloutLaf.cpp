#include "TransparentCalloutLaf.h"

namespace OrloDialog
{
TransparentCalloutLaf& TransparentCalloutLaf::getShared()
{
    // Made on first use rather than while the library loads: a look-and-feel built before
    // JUCE's static colours exist would start with wrong colours.
    static TransparentCalloutLaf shared;
    return shared;
}
} // namespace OrloDialog
