#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

// A small text field that opens over a caption label so a value can be typed where the value
// is shown. It fades in and out over 50 ms. Return (or leaving it: focus loss or a press
// anywhere outside it) commits the text, Escape cancels; either way it fades out and then
// reports that it has closed, so its owner can let it go.
class InlineInputCapsule : public juce::Component,
                           public juce::Timer
{
public:
    static constexpr int fadeInMs = 50;
    static constexpr int fadeOutMs = 50;
    static constexpr int frameMs = 16;

    explicit InlineInputCapsule (const juce::Font& font);
    ~InlineInputCapsule() override;

    std::function<void (const juce::String&)> onCommit;
    std::function<void()> onCancel;
    std::function<void()> onClosed;

    /** Covers caption within the caption's parent and takes the keyboard. Returns false (and
        stays closed) when the caption has no parent to sit in. */
    bool openOver (juce::Component& caption);

    void commit();
    void cancel();

    /** True from opening until commit or cancel; the fade-out follows. */
    bool isOpen() const noexcept { return open; }
    juce::TextEditor& getTextEditor() noexcept { return editor; }

    void paint (juce::Graphics& g) override;
    void resized() override;
    /** Also called for presses anywhere while open (global listener): a press outside commits. */
    void mouseDown (const juce::MouseEvent& e) override;
    void timerCallback() override;

private:
    void close();
    void fadeTo (float targetAlpha);

    juce::TextEditor editor;
    bool open = false;
    float fadeStartAlpha = 0.0f, fadeTargetAlpha = 0.0f;
    double fadeStartMs = 0.0;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (InlineInputCapsule)
};
