#include "WindowFollowCheck.h"

#include "kit/controls/EditorClock.h"

namespace
{
// A host's window may be a pixel off the editor's scaled size after rounding.
constexpr int roundingSlack = 1;
} // namespace

WindowFollowCheck::WindowFollowCheck (juce::Component& e, juce::Point<int> size) : editor (e), layoutSize (size)
{
}

WindowFollowCheck::~WindowFollowCheck()
{
    stopTimer();
}

void WindowFollowCheck::start (std::function<void()> onRefused)
{
    refused = std::move (onRefused);
    startMs = EditorClock::nowMs();
    startTimer (16);
}

bool WindowFollowCheck::windowHoldsEditor() const
{
    // A host that put its own size back has squeezed the editor itself.
    if (std::abs (editor.getWidth() - layoutSize.x) > roundingSlack || std::abs (editor.getHeight() - layoutSize.y) > roundingSlack)
        return false;

    auto* window = editor.getParentComponent();
    if (window == nullptr || editor.isOnDesktop())
        return true;

    const auto shown = window->getLocalArea (&editor, editor.getLocalBounds());
    return window->getLocalBounds().expanded (roundingSlack).contains (shown);
}

void WindowFollowCheck::timerCallback()
{
    if (windowHoldsEditor())
    {
        stopTimer();
        refused = nullptr;
        return;
    }

    if (EditorClock::nowMs() - startMs < graceMs)
        return;

    stopTimer();
    if (auto onRefused = std::exchange (refused, nullptr))
        onRefused();
}
