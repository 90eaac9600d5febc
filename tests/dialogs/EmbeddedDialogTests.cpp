/*
 * Drives the embedded dialogs end to end through a DialogBench. showMessageBox and showTextEntry
 * place an EmbeddedDialogHost over the bench. Keys and clicks sent through the bench's window must
 * then answer each dialog once, remove its host and leave the bench told of it through dialogShown
 * and dialogClosed. Answers records every callback, and expectClosedCleanly checks the bench
 * afterwards. Tests that loop over cases build a DialogBench per case so their records start
 * empty. The last two tests use EmbeddedDialogHost alone to check its key handling, centring and
 * dimming.
 */
#include "DialogBench.h"
#include "dialogs/EmbeddedDialogs.h"
#include "support/ComponentTesting.h"

#include <gtest/gtest.h>

#include <vector>

using dialog_testing::DialogBench;
using dialog_testing::DialogTest;
using namespace OrloDialog;

namespace
{
/** Every answer a dialog gave, in order. */
struct Answers
{
    std::vector<int> results;
    juce::StringArray texts;

    // The returned callbacks capture this, so an Answers must outlive any dialog it is given to.
    std::function<void (int)> forMessage()
    {
        return [this] (int result) { results.push_back (result); };
    }

    std::function<void (int, const juce::String&)> forText()
    {
        // A text answer adds to both lists, so results and texts stay in step, one entry each per
        // answer.
        return [this] (int result, const juce::String& text)
        {
            results.push_back (result);
            texts.add (text);
        };
    }
};

const juce::KeyPress returnKey { juce::KeyPress::returnKey };
// Return with the command modifier; the host must answer it even where the content refuses plain
// Return.
const juce::KeyPress ctrlReturn { juce::KeyPress::returnKey, juce::ModifierKeys::commandModifier, 0 };
const juce::KeyPress escapeKey { juce::KeyPress::escapeKey };

enum class Kind { message, textEntry };

// Both kinds use the same fixed texts, so the default name "My Preset" and the content sizes
// expected in the tests hold wherever this is called.
void show (Kind kind, DialogBench& bench, Answers& answers)
{
    if (kind == Kind::message)
        showMessageBox (&bench, "Overwrite Preset", "\"Warm Bus\" already exists. Overwrite it?", "OVERWRITE", "CANCEL",
                        answers.forMessage());
    else
        showTextEntry (&bench, "Save Preset", "Enter a name for the new preset", "My Preset", answers.forText());
}

/** The dialog is gone from the bench, and the bench was told of it once. */
void expectClosedCleanly (const DialogBench& bench)
{
    // Checks that no host is left among the bench's children and none is counted as shown. It also
    // checks for exactly one shown and one closed notice, in that order, so a second close would
    // add an entry and fail.
    EXPECT_EQ (bench.hostsAmongChildren(), 0);
    EXPECT_EQ (bench.shown.count(), 0);
    EXPECT_EQ (bench.notifications, juce::StringArray ({ "shown", "closed" }));
}
} // namespace

TEST_F (DialogTest, ADialogCoversItsParentCentredInFrontWithTheFocus)
{
    struct Case { Kind kind; juce::Rectangle<int> contentBounds; };
    // Content is centred in the 832 x 480 bench. For the message, (832 - 480) / 2 = 176 and (480 -
    // 180) / 2 = 150. For the name entry, (832 - 640) / 2 = 96 and (480 - 224) / 2 = 128.
    for (const auto& c : { Case { Kind::message, { 176, 150, 480, 180 } }, Case { Kind::textEntry, { 96, 128, 640, 224 } } })
    {
        // A new bench per case, so notifications start empty for each kind.
        DialogBench parent;
        Answers answers;
        show (c.kind, parent, answers);

        auto* host = parent.shown.latest();
        ASSERT_NE (host, nullptr);
        EXPECT_EQ (parent.notifications, juce::StringArray ({ "shown" }));
        EXPECT_EQ (host->getParentComponent(), &parent);
        // The last child is the front-most in JUCE's child order, so the host covers the bench's
        // button.
        EXPECT_EQ (parent.getChildren().getLast(), host) << "in front";
        EXPECT_EQ (host->getBounds(), parent.getLocalBounds());
        EXPECT_EQ (host->getContent().getBounds(), c.contentBounds);
        EXPECT_TRUE (answers.results.empty());

        if (c.kind == Kind::message)
        {
            // A message has no field, so the host itself holds the focus and receives Return and
            // Escape.
            EXPECT_TRUE (host->hasKeyboardFocus (false));
        }
        else
        {
            auto& editor = parent.latestContent<PresetNameContent>().getEditor();
            EXPECT_TRUE (editor.hasKeyboardFocus (false));
            EXPECT_EQ (editor.getText(), "My Preset");
            // "My Preset" is 9 characters, so the whole name is selected and typing replaces it.
            EXPECT_EQ (editor.getHighlightedRegion(), juce::Range<int> (0, 9)) << "the whole name is selected";
        }
    }
}

TEST_F (DialogTest, EmptyButtonTextsGiveOkAloneAndEscapeStillCancels)
{
    struct Case { const char* confirm; const char* cancel; const char* shownConfirm; const char* shownCancel; int confirmX; };
    // An empty confirm text shows OK. An empty cancel text hides the cancel button and centres the
    // confirm button alone, at (480 - 128) / 2 = 176 instead of 102.
    const Case cases[] {
        { "", "", "OK", nullptr, 176 },
        { "OK", "", "OK", nullptr, 176 },
        { "", "Cancel", "OK", "CANCEL", 102 },
        { "Delete", "Cancel", "DELETE", "CANCEL", 102 },
    };
    for (const auto& c : cases)
    {
        DialogBench parent;
        Answers answers;
        showMessageBox (&parent, "Delete Preset", "Factory presets cannot be deleted.", c.confirm, c.cancel, answers.forMessage());

        auto& content = parent.latestContent<ConfirmContent>();
        const auto description = juce::String (c.confirm) + "|" + c.cancel;
        EXPECT_EQ (content.getConfirmButton().getButtonText(), c.shownConfirm) << description;
        EXPECT_EQ (content.getConfirmButton().getBounds(), juce::Rectangle<int> (c.confirmX, 126, 128, 32)) << description;
        EXPECT_EQ (content.getCancelButton().isVisible(), c.shownCancel != nullptr) << description;
        if (c.shownCancel != nullptr)
        {
            EXPECT_EQ (content.getCancelButton().getButtonText(), c.shownCancel) << description;
        }

        // Escape answers 0 even when no cancel button is visible.
        EXPECT_TRUE (parent.press (escapeKey));
        EXPECT_EQ (answers.results, std::vector<int> { 0 }) << description;
        expectClosedCleanly (parent);
    }
}

TEST_F (DialogTest, KeysAnswerOnceAndCloseTheDialog)
{
    struct Case { const char* name; Kind kind; const char* typed; juce::KeyPress key; int result; const char* text; };
    // Typing goes over the selected default, so "Warm Bus" replaces "My Preset", while typing
    // nothing keeps it. Escape still passes the field's text along with the 0.
    const Case cases[] {
        { "message Return", Kind::message, "", returnKey, 1, nullptr },
        { "message Ctrl+Return", Kind::message, "", ctrlReturn, 1, nullptr },
        { "message Escape", Kind::message, "", escapeKey, 0, nullptr },
        { "name typed, Return", Kind::textEntry, "Warm Bus", returnKey, 1, "Warm Bus" },
        { "name kept, Ctrl+Return", Kind::textEntry, "", ctrlReturn, 1, "My Preset" },
        { "name typed, Escape passes it too", Kind::textEntry, "Draft", escapeKey, 0, "Draft" },
    };
    for (const auto& c : cases)
    {
        DialogBench parent;
        Answers answers;
        show (c.kind, parent, answers);
        parent.type (c.typed);

        EXPECT_TRUE (parent.press (c.key)) << c.name;
        EXPECT_EQ (answers.results, std::vector<int> { c.result }) << c.name;
        EXPECT_EQ (answers.texts, c.text != nullptr ? juce::StringArray (c.text) : juce::StringArray()) << c.name;
        expectClosedCleanly (parent);

        // Nothing is left to answer a second key.
        parent.press (c.key);
        // The second key's return value is not checked, only that no answer was added.
        EXPECT_EQ (answers.results.size(), 1u) << c.name;
    }
}

TEST_F (DialogTest, ClickedButtonsAnswerTheDialog)
{
    struct Case { Kind kind; bool confirm; int result; };
    for (const auto& c : { Case { Kind::message, true, 1 }, Case { Kind::message, false, 0 },
                           Case { Kind::textEntry, true, 1 }, Case { Kind::textEntry, false, 0 } })
    {
        DialogBench parent;
        Answers answers;
        show (c.kind, parent, answers);

        auto& content = parent.shown.latest()->getContent();
        // The two kinds of content share no button accessor, so the content is cast to each and
        // the button is taken from whichever cast succeeds.
        auto* buttons = dynamic_cast<ConfirmContent*> (&content);
        auto* entry = dynamic_cast<TextInputContent*> (&content);
        auto& button = buttons != nullptr ? (c.confirm ? buttons->getConfirmButton() : buttons->getCancelButton())
                                          : (c.confirm ? entry->getConfirmButton() : entry->getCancelButton());
        // click sends a move, a press and a release at the button's centre through the window, so
        // JUCE's hit-testing decides what receives them.
        parent.click (button);

        EXPECT_EQ (answers.results, std::vector<int> { c.result });
        // Cancelling a name entry by its button still passes the untouched default text.
        EXPECT_EQ (answers.texts, c.kind == Kind::textEntry ? juce::StringArray ("My Preset") : juce::StringArray());
        expectClosedCleanly (parent);
    }
}

TEST_F (DialogTest, ClicksOnTheDimmedAreaOrThePanelChangeNothing)
{
    Answers answers;
    show (Kind::textEntry, bench, answers);
    auto& content = bench.latestContent<PresetNameContent>();

    bench.click (bench.underneath);
    // The content is at (96, 128), so this is (116, 278). That is 150 into the 224-high panel,
    // below the field, which ends at 127, and above the buttons at 170.
    bench.clickAt (content.getBounds().getTopLeft() + juce::Point<int> (20, 150));   // the panel between field and buttons
    // Near the bench's bottom right corner, outside the panel, on the dimmed area alone.
    bench.clickAt ({ 800, 460 });

    EXPECT_EQ (bench.clicksUnderneath, 0) << "the control beneath the dim is out of reach";
    EXPECT_TRUE (answers.results.empty());
    EXPECT_EQ (bench.hostsAmongChildren(), 1);
    // None of the three clicks takes the focus off the field.
    EXPECT_TRUE (content.getEditor().hasKeyboardFocus (false)) << "typing still goes to the name field";
}

TEST_F (DialogTest, TheFieldOutlineShowsOnlyWhileTheFieldHasTheFocus)
{
    Answers answers;
    show (Kind::textEntry, bench, answers);
    auto& editor = bench.latestContent<PresetNameContent>().getEditor();

    // The straight part of the field's left edge, well away from the centred text.
    const auto outlinePixels = [&editor]
    {
        const auto image = component_testing::render (editor);
        // The sampled area is x 0 to 1, y 13 to 18 of the 32-high field. A pixel counts as outline
        // when its red channel is over 200.
        return component_testing::countPixels (image, { 0, 13, 2, 6 }, [] (juce::Colour c) { return c.getRed() > 200; });
    };

    ASSERT_TRUE (editor.hasKeyboardFocus (true));
    EXPECT_GE (outlinePixels(), 6);

    // Focusing the host takes the focus from the field without closing the dialog.
    bench.shown.latest()->grabKeyboardFocus();
    ASSERT_FALSE (editor.hasKeyboardFocus (true));
    EXPECT_EQ (outlinePixels(), 0);
}

TEST_F (DialogTest, AnAnswerCanShowTheNextDialogWhichTakesOver)
{
    // The save flow: the name is answered, and the answer asks whether to overwrite.
    Answers nameAnswers, overwriteAnswers;
    // This callback runs while the name dialog is still up, so the second dialog is shown before
    // the first one is closed.
    showTextEntry (&bench, "Save Preset", "Enter a name for the new preset", "My Preset", [&] (int result, const juce::String& text)
    {
        nameAnswers.forText() (result, text);
        showMessageBox (&bench, "Overwrite Preset", "\"" + text + "\" already exists. Overwrite it?", "OVERWRITE", "CANCEL",
                        overwriteAnswers.forMessage());
    });
    // The SafePointer turns null when its host is deleted, which is how the removal of the
    // answered dialog is checked.
    const juce::Component::SafePointer<EmbeddedDialogHost> nameHost (bench.shown.latest());

    bench.type ("Warm Bus");
    EXPECT_TRUE (bench.press (returnKey));

    EXPECT_EQ (nameAnswers.results, std::vector<int> { 1 });
    EXPECT_EQ (nameHost, nullptr) << "the answered dialog is gone";
    // The second shown notice comes before the first dialog's closed notice, because the callback
    // runs before its host is removed.
    EXPECT_EQ (bench.notifications, juce::StringArray ({ "shown", "shown", "closed" })) << "the next one came while it was still up";
    EXPECT_EQ (bench.hostsAmongChildren(), 1);
    EXPECT_EQ (bench.shown.count(), 1);

    auto* question = bench.shown.latest();
    ASSERT_NE (question, nullptr);
    EXPECT_EQ (bench.getChildren().getLast(), question);
    // The new host takes the focus, so the next Return answers the question and not the gone name
    // field.
    EXPECT_TRUE (question->hasKeyboardFocus (false));
    EXPECT_EQ (bench.latestContent<ConfirmContent>().getMessageLabel().getText(), "\"Warm Bus\" already exists. Overwrite it?");

    EXPECT_TRUE (bench.press (returnKey));
    EXPECT_EQ (overwriteAnswers.results, std::vector<int> { 1 });
    // The overwrite answer does not reach the name dialog's callback a second time.
    EXPECT_EQ (nameAnswers.results.size(), 1u);
    EXPECT_EQ (bench.hostsAmongChildren(), 0);
    EXPECT_EQ (bench.shown.count(), 0);
}

TEST_F (DialogTest, WithoutAParentNothingIsShownOrAnswered)
{
    bool answered = false;
    // With a null parent, neither call shows anything or ever calls its callback.
    showMessageBox (nullptr, "Invalid Name", "That preset name is not valid.", "OK", "", [&] (int) { answered = true; });
    showTextEntry (nullptr, "Save Preset", "Enter a name for the new preset", "My Preset",
                   [&] (int, const juce::String&) { answered = true; });
    EXPECT_FALSE (answered);
}

TEST_F (DialogTest, ADialogGoesUnansweredWithItsParent)
{
    Answers answers;
    auto parent = std::make_unique<DialogBench>();
    show (Kind::textEntry, *parent, answers);
    const juce::Component::SafePointer<EmbeddedDialogHost> host (parent->shown.latest());
    ASSERT_NE (host, nullptr);

    // Deleting the bench takes its host with it, without calling the answer callback.
    parent.reset();

    EXPECT_EQ (host, nullptr);
    EXPECT_TRUE (answers.results.empty());
}

namespace
{
// Content that refuses plain Return, to check the host's own key handling apart from the real
// dialog contents.
struct ContentWithoutReturn : OrloModalContent
{
    bool acceptsReturnKey() const override { return false; }
};
} // namespace

TEST (EmbeddedDialogHost, PlainReturnAnswersOnlyWhenTheContentAcceptsIt)
{
    // The host is used without any parent, and keys go straight to keyPressed.
    EmbeddedDialogHost host (std::make_unique<ContentWithoutReturn>());
    std::vector<int> results;
    host.setCloseCallback ([&results] (int result) { results.push_back (result); });

    // A false return means the key was not consumed, so plain Return and a letter pass on to other
    // handlers.
    EXPECT_FALSE (host.keyPressed (returnKey));
    EXPECT_FALSE (host.keyPressed (juce::KeyPress ('s', {}, 's')));
    EXPECT_TRUE (results.empty());

    EXPECT_TRUE (host.keyPressed (ctrlReturn));
    // Escape after the answer is still consumed but adds no second result.
    EXPECT_TRUE (host.keyPressed (escapeKey)) << "keys stay the dialog's";
    EXPECT_EQ (results, std::vector<int> { 1 }) << "only the first answer counts";
}

TEST (EmbeddedDialogHost, DimsEverythingAndCentresItsContent)
{
    struct Case { juce::Rectangle<int> hostBounds; int contentWidth, contentHeight; juce::Rectangle<int> expected; };
    // (833 - 100) / 2 = 366.5 and (481 - 50) / 2 = 215.5, and both round down. A 0 x 0 content
    // gets 640 x 384 at (96, 48). A content larger than its host gets a negative x: (300 - 480) /
    // 2 = -90.
    const Case cases[] {
        { { 0, 0, 832, 480 }, 480, 180, { 176, 150, 480, 180 } },
        { { 0, 0, 833, 481 }, 100, 50, { 366, 215, 100, 50 } },
        { { 0, 0, 832, 480 }, 0, 0, { 96, 48, 640, 384 } },       // no size yet: the fallback size
        { { 0, 0, 300, 200 }, 480, 180, { -90, 10, 480, 180 } },  // larger than the host: still centred
    };
    for (const auto& c : cases)
    {
        auto content = std::make_unique<ContentWithoutReturn>();
        content->setSize (c.contentWidth, c.contentHeight);
        EmbeddedDialogHost host (std::move (content));
        host.setBounds (c.hostBounds);
        EXPECT_EQ (host.getContent().getBounds(), c.expected);
    }

    // paint is called directly on a 4 x 4 white image. White under half-opaque black comes out at
    // about half brightness, allowed to be 1 off per channel.
    EmbeddedDialogHost host (std::make_unique<ContentWithoutReturn>());
    juce::Image image (juce::Image::ARGB, 4, 4, true);
    juce::Graphics g (image);
    g.fillAll (juce::Colours::white);
    host.paint (g);
    EXPECT_TRUE (component_testing::near (image.getPixelAt (1, 1), juce::Colour (0xFF7F7F7F), 1))
        << "white seen through half-opaque black: " << image.getPixelAt (1, 1).toDisplayString (true);
}
