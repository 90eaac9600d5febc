#include <gtest/gtest.h>

#include "support/PrivateTestRoot.h"

// The main of test programs that do not use JUCE, run inside a private HOME and temporary
// folder like every other test program (see PrivateTestRoot).
int main (int argc, char** argv)
{
    const testing_helpers::PrivateTestRoot privateRoot;
    ::testing::InitGoogleTest (&argc, argv);
    return RUN_ALL_TESTS();
}
