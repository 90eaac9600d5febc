#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// After the editor changed its size, checks that the window around it followed. A host answers
// a plug-in's resize request at once or on a later message; one that never does, or that puts
// its old size back, would leave the editor cut off or squeezed. If the window still does not
// hold the whole editor at its layout size when the grace period is over, onRefused runs (the
// editor then returns to the size that fits). The check polls on a 16 ms timer measured with the
// editor clock and stops as soon as it has an answer. Message thread only.
class WindowFollowCheck : public juce::Timer
{
public:
    static constexpr double graceMs = 500.0;

    WindowFollowCheck (juce::Component& editor, juce::Point<int> layoutSize);
    ~WindowFollowCheck() override;

    /** Starts (or restarts) the check; onRefused is called at most once, at the end of it. */
    void start (std::function<void()> onRefused);

    /** True when the editor is shown whole at its layout size: it has a window of its own (which
        follows it), no window yet, or one at least as large as it is. */
    bool windowHoldsEditor() const;

    void timerCallback() override;

private:
    juce::Component& editor;
    juce::Point<int> layoutSize;
    std::function<void()> refused;
    double startMs = 0.0;
};
