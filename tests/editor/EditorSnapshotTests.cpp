#include "EditorTesting.h"

#include "plugin/ParameterIDs.h"

// Pictures of the whole editor for a person to compare with the artwork previews
// (out/preview-modern.png and out/preview-vintage.png): written to out/editor/.
namespace
{
using component_testing::writeSnapshot;

class EditorSnapshots : public EditorTest
{
protected:
    void snapshot (const juce::String& name)
    {
        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_EQ (picture.getWidth(), EditorLayout::width);
        EXPECT_EQ (picture.getHeight(), EditorLayout::height);
        writeSnapshot (picture, name + ".png", "editor");
    }
};

TEST_F (EditorSnapshots, ModernAndVintage)
{
    snapshot ("editor-modern");

    setNatural (ParamIDs::mod, 1.0f);
    pumpMessages();
    testing_helpers::runTimerToEnd (editor->getVintageAnimation());
    testing_helpers::runTimerToEnd (editor->getBackgroundLayer());
    snapshot ("editor-vintage");
}
} // namespace
