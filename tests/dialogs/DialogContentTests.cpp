/*
 * Checks the two dialog panels on their own, outside any host. It covers where ConfirmContent and
 * the text-entry contents put their header, message or prompt, field and buttons for a given size,
 * and which fonts, colours and justification their labels and name field use. It also checks how
 * the dialog buttons fill and glide on hover. The layout tests are tables of sizes with the bounds
 * each size must give, and expectHeaderRow checks the header row that every panel shares.
 * Rendering goes through component_testing, and the hover glide runs to its end on the manual
 * clock.
 */
#include "DialogBench.h"
#include "dialogs/ConfirmContent.h"
#include "dialogs/PresetNameContent.h"
#include "kit/look/OrloColours.h"
#include "support/ComponentTesting.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace OrloDialog;

namespace
{
using Rect = juce::Rectangle<int>;

/** The header row: the prefix from x 12 as wide as its text, the title taking the rest. */
void expectHeaderRow (const juce::Label& prefix, const juce::Label& title, int contentWidth, int rowHeight)
{
    // The row spans the content width less 12 on each side, clamped at zero: width 480 gives 456,
    // width 20 gives 0. The prefix sits at (12, 6) with its width left free, and the title fills
    // what remains. At width 480, a 70-wide prefix puts the title at x 82 and makes it 386 wide.
    const auto rowWidth = juce::jmax (contentWidth - 24, 0);
    EXPECT_EQ (prefix.getBounds().withWidth (0), Rect (12, 6, 0, rowHeight));
    EXPECT_LE (prefix.getWidth(), rowWidth);
    EXPECT_EQ (title.getBounds(), Rect (12 + prefix.getWidth(), 6, rowWidth - prefix.getWidth(), rowHeight));
}

/** The hover glides of the buttons run on the editor's clock. */
using DialogContentTest = ManualTimeTest;
} // namespace

TEST_F (DialogContentTest, MessageLayoutFollowsItsSize)
{
    // In these cases the two 128-wide buttons with a 20 gap take 276 and are centred: (480 - 276)
    // / 2 = 102 for confirm, and 102 + 148 = 250 for cancel. Their top is the height less 54, so
    // height 180 gives 126. The message starts 12 below the header row (6 + 28 + 12 = 46) and is
    // the width less 28.
    struct Case { int width, height, headerHeight; Rect message; juce::Point<int> confirm, cancel; };
    // At 20 x 30 the centring goes negative, (20 - 276) / 2 = -128, and the header row is 18 tall.
    // So the message starts at 6 + 18 + 12 = 36, with zero width and height rather than negative
    // ones.
    const Case cases[] {
        { 480, 180, 28, { 14, 46, 452, 68 }, { 102, 126 }, { 250, 126 } },   // the default size
        { 480, 100, 28, { 14, 46, 452, 48 }, { 102, 46 }, { 250, 46 } },     // under 80 below the header: the message shrinks
        { 300, 200, 28, { 14, 46, 272, 68 }, { 12, 146 }, { 160, 146 } },
        { 20, 30, 18, { 14, 36, 0, 0 }, { -128, -24 }, { 20, -24 } },        // too small: nothing negative in size
    };
    for (const auto& c : cases)
    {
        ConfirmContent content ("Overwrite Preset", "\"Warm Bus\" already exists. Overwrite it?", "Overwrite", "Cancel");
        content.setSize (c.width, c.height);
        SCOPED_TRACE (juce::String (c.width) + " x " + juce::String (c.height));

        expectHeaderRow (content.getPrefixLabel(), content.getTitleLabel(), c.width, c.headerHeight);
        EXPECT_EQ (content.getMessageLabel().getBounds(), c.message);
        EXPECT_EQ (content.getConfirmButton().getBounds(), Rect (c.confirm.x, c.confirm.y, 128, 32));
        EXPECT_EQ (content.getCancelButton().getBounds(), Rect (c.cancel.x, c.cancel.y, 128, 32));
    }
}

TEST_F (DialogContentTest, TextEntryLayouts)
{
    struct Case
    {
        const char* name;
        // Each case builds its content through make, because the two kinds differ in type and
        // constructor arguments; both come back as the shared TextInputContent base.
        std::function<std::unique_ptr<TextInputContent>()> make;
        int width, height, headerHeight;
        Rect prompt, editor;
        juce::Point<int> confirm;
        const char* confirmText;
    };
    // The buttons centre as in the message layout, (640 - 276) / 2 = 182, with their top at the
    // height less 54: 224 gives 170 and 384 gives 330. The prompt is the width less 24 and the
    // field the width less 48. The confirm text comes out upper-cased, and PresetNameContent,
    // given no confirm text, shows SAVE.
    const Case cases[] {
        { "preset name", [] { return std::make_unique<PresetNameContent> ("Save Preset", "Enter a name for the new preset", "My Preset"); },
          640, 224, 36, { 12, 65, 616, 16 }, { 24, 95, 592, 32 }, { 182, 170 }, "SAVE" },
        { "plain text entry", [] { return std::make_unique<TextInputContent> ("Rename", "Enter a name", "x", "Rename"); },
          640, 384, 28, { 12, 141, 616, 16 }, { 24, 171, 592, 32 }, { 182, 330 }, "RENAME" },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        const auto content = c.make();

        // No setSize is called in this test: each content takes this size in its constructor.
        EXPECT_EQ (content->getBounds(), Rect (0, 0, c.width, c.height)) << "its own size";
        expectHeaderRow (content->getPrefixLabel(), content->getTitleLabel(), c.width, c.headerHeight);
        EXPECT_EQ (content->getPromptLabel().getBounds(), c.prompt);
        EXPECT_EQ (content->getEditor().getBounds(), c.editor);
        EXPECT_EQ (content->getConfirmButton().getBounds(), Rect (c.confirm.x, c.confirm.y, 128, 32));
        EXPECT_EQ (content->getCancelButton().getBounds(), Rect (c.confirm.x + 148, c.confirm.y, 128, 32));
        EXPECT_EQ (content->getConfirmButton().getButtonText(), c.confirmText);
        EXPECT_EQ (content->getCancelButton().getButtonText(), "CANCEL");
        EXPECT_TRUE (content->acceptsReturnKey());
    }
}

TEST_F (DialogContentTest, LabelsUseTheDialogFontsAndColours)
{
    // An empty cancel text is allowed here; only the labels of this panel are checked.
    ConfirmContent message ("Delete Preset", "Factory presets cannot be deleted.", "OK", "");
    PresetNameContent entry ("Save Preset", "Enter a name for the new preset", "My Preset");

    // Each label is held by reference into the two contents above, which outlive the table.
    struct Case { const char* name; const juce::Label& label; const char* text; bool bold; juce::Colour colour; juce::Justification justification; };
    const Case cases[] {
        { "prefix", message.getPrefixLabel(), "orloDSP  |", true, OrloColours::offWhite, juce::Justification::centredLeft },
        { "title", message.getTitleLabel(), "Delete Preset", false, OrloColours::offWhite, juce::Justification::centredLeft },
        { "message", message.getMessageLabel(), "Factory presets cannot be deleted.", false, juce::Colours::white, juce::Justification::centred },
        { "entry prefix", entry.getPrefixLabel(), "orloDSP  |", true, OrloColours::offWhite, juce::Justification::centredLeft },
        { "entry title", entry.getTitleLabel(), "Save Preset", false, OrloColours::offWhite, juce::Justification::centredLeft },
        { "prompt", entry.getPromptLabel(), "Enter a name for the new preset", false, juce::Colours::white, juce::Justification::centred },
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        EXPECT_EQ (c.label.getText(), c.text);
        EXPECT_EQ (c.label.getFont().getTypefaceName(), "Montserrat");
        EXPECT_EQ (c.label.getFont().isBold(), c.bold);
        EXPECT_FLOAT_EQ (c.label.getFont().getHeight(), 16.0f);
        EXPECT_EQ (c.label.findColour (juce::Label::textColourId), c.colour);
        EXPECT_EQ (c.label.getJustificationType(), c.justification);
    }

    // The prefix is exactly as wide as its text: wide enough for it, and the title right after.
    const auto& prefix = message.getPrefixLabel();
    // The width is only bracketed, since the exact value follows the rendered width of the text in
    // its font.
    EXPECT_GT (prefix.getWidth(), 40);
    EXPECT_LT (prefix.getWidth(), 120);
    const auto image = component_testing::render (message);
    // Counting bright pixels inside the prefix's bounds of the rendered panel shows that its text
    // was actually drawn, which a clipped or zero-width label would fail.
    const auto prefixInk = component_testing::countPixels (image, prefix.getBounds(), [] (juce::Colour c) { return c.getBrightness() > 0.7f; });
    EXPECT_GT (prefixInk, 40) << "the prefix is drawn, not squeezed away";
}

TEST_F (DialogContentTest, TheNameFieldIsOneCentredLineInTheDialogColours)
{
    PresetNameContent entry ("Save Preset", "Enter a name for the new preset", "My Preset");
    auto& editor = entry.getEditor();

    // A single-line field that does not turn Return into a new line leaves Return to the dialog to
    // answer.
    EXPECT_FALSE (editor.isMultiLine());
    EXPECT_FALSE (editor.getReturnKeyStartsNewLine());
    EXPECT_EQ (editor.getJustificationType(), juce::Justification::centred);
    EXPECT_EQ (editor.getFont().getTypefaceName(), "Montserrat");
    EXPECT_FLOAT_EQ (editor.getFont().getHeight(), 16.0f);

    // Each colour id is compared by its exact ARGB value, and a mismatch prints the id in hex.
    struct Case { int colourId; juce::uint32 argb; };
    const Case cases[] {
        { juce::TextEditor::backgroundColourId, 0xFF2D2D2D },
        { juce::TextEditor::textColourId, 0xFFFFFFFF },
        { juce::TextEditor::highlightColourId, 0x42D368AC },
        { juce::TextEditor::highlightedTextColourId, 0xFFFFFFFF },
        { juce::CaretComponent::caretColourId, 0xFFD368AC },
        { juce::TextEditor::outlineColourId, 0x00000000 },
        { juce::TextEditor::focusedOutlineColourId, 0x00000000 },
        { juce::ScrollBar::thumbColourId, 0xFFFFFFFF },
    };
    for (const auto& c : cases)
        EXPECT_EQ (editor.findColour (c.colourId).getARGB(), c.argb) << "colour id 0x" << juce::String::toHexString (c.colourId);
}

TEST_F (DialogContentTest, DialogButtonsArePinkHoverBarsThatLeaveTheFocusAlone)
{
    ConfirmContent content ("Overwrite Preset", "\"Warm Bus\" already exists. Overwrite it?", "Overwrite", "Cancel");

    for (auto* button : { &content.getConfirmButton(), &content.getCancelButton() })
    {
        SCOPED_TRACE (button->getButtonText());
        EXPECT_EQ (button->getWidth(), 128);
        EXPECT_EQ (button->getHeight(), 32);
        EXPECT_TRUE ((bool) button->getProperties()["isDialogButton"]);
        // Without keyboard focus, clicking a button leaves the focus where it was, such as in a
        // name field.
        EXPECT_FALSE (button->getWantsKeyboardFocus());

        // A point of the fill clear of the text and the rounded corners.
        const auto fillAt = [button] { return component_testing::render (*button).getPixelAt (64, 3); };
        EXPECT_TRUE (component_testing::near (fillAt(), OrloColours::switchOff)) << fillAt().toDisplayString (true);

        // setHoverTarget starts the glide, and runTimerToEnd steps the manual clock until the
        // button's timer stops, so the fill is read at its final colour.
        button->setHoverTarget (1.0f);
        testing_helpers::runTimerToEnd (*button);
        EXPECT_TRUE (component_testing::near (fillAt(), OrloColours::pink)) << fillAt().toDisplayString (true);
    }
}
