#pragma once

#include "OrloModalContent.h"

#include <functional>
#include <memory>

namespace OrloDialog
{
/** The layer a dialog is shown on: it covers its parent, dims everything beneath, swallows
    every click that misses the dialog, centres the content and answers Escape (0) and Return
    (1; plain Return only when the content accepts it, Ctrl+Return always). Other keys go on
    to the parent.

    A host owns its content. One made by showIn also owns itself: its close callback deletes
    it once the answer was delivered, and if it is still open when its parent is deleted, it
    goes with the parent, unanswered. */
class EmbeddedDialogHost : public juce::Component,
                           private juce::ComponentListener
{
public:
    static constexpr int fallbackWidth = 640;
    static constexpr int fallbackHeight = 384;
    static inline const juce::Colour dimColour { 0x80000000 };

    explicit EmbeddedDialogHost (std::unique_ptr<OrloModalContent> contentToShow);
    ~EmbeddedDialogHost() override;

    /** A new host around content, added in front of parent and covering it, with the keyboard
        focus. It belongs to itself from then on (see above). */
    static EmbeddedDialogHost& showIn (juce::Component& parent, std::unique_ptr<OrloModalContent> content);

    OrloModalContent& getContent() const noexcept { return *content; }

    /** What close does; called once at most. */
    void setCloseCallback (std::function<void (int)> callback) { closeCallback = std::move (callback); }

    /** Answers the dialog with result (1 confirm, 0 cancel). Only the first answer counts. The
        callback may delete this host: nothing of it is used afterwards. */
    void close (int result);

    void paint (juce::Graphics&) override;
    void resized() override;
    bool keyPressed (const juce::KeyPress& key) override;

private:
    void componentBeingDeleted (juce::Component& component) override;

    std::unique_ptr<OrloModalContent> content;
    std::function<void (int)> closeCallback;
    juce::Component* parentToDieWith = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (EmbeddedDialogHost)
};
} // namespace OrloDialog
