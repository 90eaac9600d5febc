#pragma once

#include <juce_core/juce_core.h>

// Whether a file lies in the test process's own profile (see PrivateTestRoot): below the private
// HOME on Linux; under Wine, inside the test prefix that with-wine.sh names.

namespace testing_helpers
{
bool isInTestProfile (const juce::File& file);
} // namespace testing_helpers
