/*
 * Checks the hovered row that HoverListBox reports as the mouse moves through a DialogBench's
 * window, and its onMouseExit call when the mouse leaves. The fixture puts a 200 x 200 list of
 * 28-pixel rows at (300, 100) on the bench, with a three-row model that paints nothing, and counts
 * the exits. Positions passed to hover are in the list's own coordinates and are shifted to bench
 * coordinates.
 */
#include "DialogBench.h"
#include "dialogs/HoverListBox.h"

#include <gtest/gtest.h>

using dialog_testing::DialogTest;

namespace
{
struct Rows : juce::ListBoxModel
{
    int count = 3;
    int getNumRows() override { return count; }
    void paintListBoxItem (int, juce::Graphics&, int, int, bool) override {}
};

/** A 28-pixel-row list in the bench, with the mouse driven through the window. */
class HoverListBoxTest : public DialogTest
{
protected:
    HoverListBoxTest()
    {
        list.setRowHeight (28);
        list.setModel (&rows);
        list.setBounds (300, 100, 200, 200);
        list.onMouseExit = [this] { ++exits; };
        bench.addAndMakeVisible (list);
    }

    /** Moves the mouse to a point given in the list's own coordinates. */
    void hover (int x, int y) { bench.moveMouseTo (list.getPosition() + juce::Point<int> (x, y)); }

    Rows rows;
    OrloDialog::HoverListBox list { "PresetList" };
    int exits = 0;
};
} // namespace

TEST_F (HoverListBoxTest, TheHoveredRowFollowsTheMouseAndIsNoneBelowTheLastRow)
{
    struct Step { int y; int row; };
    // The three rows cover y 0 to 83, so y 70 gives 70 / 28, row 2. y 84 is just past the last row
    // and gives -1, as does y 150, which is still inside the list.
    for (const auto& step : { Step { 10, 0 }, Step { 70, 2 }, Step { 40, 1 }, Step { 84, -1 }, Step { 150, -1 }, Step { 83, 2 }, Step { 0, 0 } })
    {
        hover (100, step.y);
        EXPECT_EQ (list.getHoveredRow(), step.row) << "at y " << step.y;
    }
    EXPECT_EQ (exits, 0) << "the mouse never left the list";
}

TEST_F (HoverListBoxTest, AScrolledListCountsRowsFromItsTopRow)
{
    rows.count = 20;
    list.updateContent();
    list.setSize (200, 100);
    // Scrolled down by 56, two rows: y 10 is (56 + 10) / 28, row 2, and y 95 is 151 / 28, row 5.
    list.getViewport()->setViewPosition (0, 56);

    hover (100, 10);
    EXPECT_EQ (list.getHoveredRow(), 2);
    hover (100, 95);
    EXPECT_EQ (list.getHoveredRow(), 5);
}

TEST_F (HoverListBoxTest, DraggingAcrossRowsMovesTheHover)
{
    const auto origin = list.getPosition();
    bench.moveMouseTo (origin + juce::Point<int> (50, 10));
    // Pressed on row 0 and dragged to y 70, row 2, with the button held; the last event releases
    // it.
    bench.sendMouse (origin + juce::Point<int> (50, 10), juce::ModifierKeys::leftButtonModifier);
    bench.sendMouse (origin + juce::Point<int> (50, 70), juce::ModifierKeys::leftButtonModifier);
    EXPECT_EQ (list.getHoveredRow(), 2);
    bench.sendMouse (origin + juce::Point<int> (50, 70), {});
}

TEST_F (HoverListBoxTest, LeavingTheListClearsTheHoverAndTellsTheOwnerOnce)
{
    for (const auto y : { 10, 40, 70, 150 })
        hover (100, y);
    hover (100, 20);
    ASSERT_EQ (exits, 0);
    ASSERT_EQ (list.getHoveredRow(), 0);

    // Bench point (100, 400) is outside the list, which spans x 300 to 500. The earlier y 150 was
    // below the rows but still inside the list, so it cleared the hover without an exit.
    bench.moveMouseTo ({ 100, 400 });
    EXPECT_EQ (exits, 1);
    EXPECT_EQ (list.getHoveredRow(), -1);

    bench.moveMouseTo ({ 120, 420 });
    EXPECT_EQ (exits, 1) << "moving about outside is not another exit";
}
