#include "EmbeddedDialogHost.h"

#include <utility>

namespace OrloDialog
{
EmbeddedDialogHost::EmbeddedDialogHost (std::unique_ptr<OrloModalContent> contentToShow)
    : content (std::move (contentToShow))
{
    jassert (content != nullptr);
    setOpaque (false);
    setInterceptsMouseClicks (true, true);
    setWantsKeyboardFocus (true);
    // A click on the dimmed area must change nothing, not even where the typing goes.
    setMouseClickGrabsKeyboardFocus (false);
    addAndMakeVisible (*content);
}

EmbeddedDialogHost::~EmbeddedDialogHost()
{
    if (parentToDieWith != nullptr)
        parentToDieWith->removeComponentListener (this);
}

EmbeddedDialogHost& EmbeddedDialogHost::showIn (juce::Component& parent, std::unique_ptr<OrloModalContent> content)
{
    auto* host = new EmbeddedDialogHost (std::move (content));
    host->parentToDieWith = &parent;
    parent.addComponentListener (host);

    parent.addAndMakeVisible (host);
    host->setBounds (parent.getLocalBounds());
    host->toFront (true);
    host->grabKeyboardFocus();
    return *host;
}

void EmbeddedDialogHost::close (int result)
{
    if (closeCallback == nullptr)
        return;

    // Taken out first: the callback deletes this host, and a second answer finds nothing to call.
    const auto callback = std::exchange (closeCallback, nullptr);
    callback (result);
}

void EmbeddedDialogHost::paint (juce::Graphics& g)
{
    g.fillAll (dimColour);
}

void EmbeddedDialogHost::resized()
{
    const auto width = content->getWidth() > 0 ? content->getWidth() : fallbackWidth;
    const auto height = content->getHeight() > 0 ? content->getHeight() : fallbackHeight;
    content->setBounds ((getWidth() - width) / 2, (getHeight() - height) / 2, width, height);
}

bool EmbeddedDialogHost::keyPressed (const juce::KeyPress& key)
{
    if (key.isKeyCode (juce::KeyPress::escapeKey))
    {
        close (0);
        return true;
    }

    if (key.isKeyCode (juce::KeyPress::returnKey) && (content->acceptsReturnKey() || key.getModifiers().isCommandDown()))
    {
        close (1);
        return true;
    }

    return false;
}

void EmbeddedDialogHost::componentBeingDeleted (juce::Component& component)
{
    // Until it is closed this host is only reachable through its parent: it goes with it.
    if (&component == parentToDieWith)
        delete this;
}
} // namespace OrloDialog
