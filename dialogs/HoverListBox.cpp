#include "HoverListBox.h"

#include <utility>

namespace OrloDialog
{
HoverListBox::~HoverListBox()
{
    if (listenedViewport != nullptr)
        listenedViewport->removeMouseListener (this);
}

void HoverListBox::resized()
{
    juce::ListBox::resized();

    // The rows are the viewport's grandchildren, and below the last row the mouse is over the
    // viewport itself: listening to the viewport and everything in it sees both.
    if (listenedViewport == nullptr)
    {
        listenedViewport = getViewport();
        listenedViewport->addMouseListener (this, true);
    }
}

void HoverListBox::mouseMove (const juce::MouseEvent& e)
{
    setHoveredRow (rowAt (e.getEventRelativeTo (this).getPosition()));
}

void HoverListBox::mouseDrag (const juce::MouseEvent& e)
{
    mouseMove (e);
}

void HoverListBox::mouseExit (const juce::MouseEvent& e)
{
    // Moving from one row to the next, or below the last one, leaves a row but not the list.
    // The event holds where the mouse went.
    const auto position = e.getEventRelativeTo (this).getPosition();
    if (reallyContains (position, true))
    {
        setHoveredRow (rowAt (position));
        return;
    }

    setHoveredRow (-1);

    if (const auto callback = onMouseExit)
        callback();
}

int HoverListBox::rowAt (juce::Point<int> positionInList) const
{
    auto* rows = getModel();
    const auto height = getRowHeight();

    if (rows == nullptr || height <= 0 || positionInList.x < 0 || positionInList.x >= getWidth())
        return -1;

    const auto* view = getViewport();
    const auto yInRows = positionInList.y + view->getViewPositionY() - view->getY();
    if (yInRows < 0)
        return -1;

    const auto row = yInRows / height;
    return row < rows->getNumRows() ? row : -1;
}

void HoverListBox::setHoveredRow (int row)
{
    if (row == hoveredRow)
        return;

    const auto previous = std::exchange (hoveredRow, row);
    if (previous >= 0)
        repaintRow (previous);
    if (row >= 0)
        repaintRow (row);
}
} // namespace OrloDialog
