#include "editor/panels/InfoPanel.h"
#include "support/GoldenImages.h"

#include <gtest/gtest.h>

// The info panel's glass and captions, alone, as the editor places it.
TEST (InfoPanel, MatchesItsReferencePicture)
{
    InfoPanel infoPanel;
    infoPanel.setBounds (392, 72, 432, 240);
    EXPECT_TRUE (testing_helpers::matchesGolden (infoPanel.createComponentSnapshot (infoPanel.getLocalBounds()), "info-panel"));
}
