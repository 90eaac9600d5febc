#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OrloDialog
{
/** A list box that knows which row the mouse is over, so its row painter can highlight it,
    and that tells its owner when the mouse has left it. The rows are components inside the
    list's viewport, so the list listens to the mouse over the viewport and all it holds. */
class HoverListBox : public juce::ListBox
{
public:
    using juce::ListBox::ListBox;
    ~HoverListBox() override;

    /** Called once the mouse has left the list (not when it only moves from row to row). */
    std::function<void()> onMouseExit;

    /** The row under the mouse, or -1 (outside the rows, or below the last one). */
    int getHoveredRow() const noexcept { return hoveredRow; }

    void mouseMove (const juce::MouseEvent&) override;
    void mouseDrag (const juce::MouseEvent&) override;
    void mouseExit (const juce::MouseEvent&) override;
    void resized() override;

private:
    int rowAt (juce::Point<int> positionInList) const;
    void setHoveredRow (int row);

    juce::Component::SafePointer<juce::Viewport> listenedViewport;   // set once the list listens to its rows
    int hoveredRow = -1;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (HoverListBox)
};
} // namespace OrloDialog
