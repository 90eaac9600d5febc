#include <gtest/gtest.h>
#include <juce_events/juce_events.h>

#include "support/PrivateTestRoot.h"

// Every test binary runs with JUCE initialised, so message-thread classes (async updates,
// timers, change broadcasters) behave as they do in a host, and inside a private HOME and
// temporary folder: processors install presets into the user's application-data folder, and a
// test must never touch the real one.
int main (int argc, char** argv)
{
    const testing_helpers::PrivateTestRoot privateRoot;
    ::testing::InitGoogleTest (&argc, argv);

    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
