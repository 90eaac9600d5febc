#include "PresetMenuTesting.h"
#include "support/GoldenImages.h"

#include "parameters/ParameterIDs.h"

// Pictures of the whole editor with the preset browser open and with each question and message
// of the preset flows, compared with their references and written to out/menus/ to look at.
namespace
{
class PresetMenuPictures : public PresetMenuTest
{
protected:
    void expectPicture (const juce::String& name)
    {
        // Fades end at once: the picture shows where they arrive.
        auto& animator = juce::Desktop::getInstance().getAnimator();
        if (auto* box = editor->getMenus().getShown (Menu::presetBrowser))
            animator.cancelAnimation (box, true);
        runTimerToEnd (editor->getPresetFlash());
        for (auto* button : { &editor->getTopBar().previousPreset, &editor->getTopBar().presetDisplay,
                              &editor->getTopBar().nextPreset })
            runTimerToEnd (*button);

        const auto picture = editor->createComponentSnapshot (editor->getLocalBounds());
        EXPECT_TRUE (testing_helpers::matchesGolden (picture, name, 3, "menus"));
    }

    static void runTimerToEnd (juce::Timer& timer) { testing_helpers::runTimerToEnd (timer); }
};

TEST_F (PresetMenuPictures, BrowserOpenAndWithTheFactorySectionClosed)
{
    ASSERT_TRUE (processor.getPresetManager()->saveUserPreset ("User/My Bus").wasSaved());
    editor->getPresetSelection().refreshPresetList();
    openBrowser();
    pressRow (rowOfKey (presetList()[3].key));
    settle();
    openBrowser();
    expectPicture ("menu-preset-browser");

    pressRow (0);
    expectPicture ("menu-preset-browser-collapsed");
}

TEST_F (PresetMenuPictures, SaveQuestionsAndMessages)
{
    openBrowser();
    pressRow (rowOfKind (Kind::savePreset));
    settle();
    // The field draws its outline while it has the keyboard, as it has when the question opens
    // (a late focus event of the test's new window could take it away).
    shownDialog<OrloDialog::TextInputContent>()->getEditor().grabKeyboardFocus();
    expectPicture ("menu-dialog-save-preset");

    shownDialog<OrloDialog::TextInputContent>()->getEditor().setText ("CON", true);
    answer (true);
    expectPicture ("menu-dialog-invalid-name");
    answer (true);

    saveThroughTheBrowser ("Mine");
    saveThroughTheBrowser ("Mine");
    expectPicture ("menu-dialog-overwrite");
    answer (false);
}

TEST_F (PresetMenuPictures, DeleteQuestionAndTheMissingPresetMessage)
{
    saveThroughTheBrowser ("Old Take");
    openBrowser();
    pressRow (rowOfKind (Kind::deleteCurrentPreset));
    settle();
    expectPicture ("menu-dialog-delete");
    answer (false);

    // Gone from disk behind the browser's back, then picked.
    userFolder().getChildFile ("Old Take.orlo").deleteFile();
    openBrowser();
    pressRow (rowOfKey ("User/Old Take"));
    settle();
    expectPicture ("menu-dialog-preset-missing");
    answer (true);
}
} // namespace
