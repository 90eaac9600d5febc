#include "MenuCallouts.h"

#include "dialogs/TransparentCalloutLaf.h"

namespace
{
// A hidden box is cleaned up from the message loop, after JUCE has finished with the click
// or key that dismissed it.
constexpr int cleanupDelayMs = 1;
} // namespace

MenuCallouts::MenuCallouts (juce::Component& e) : editor (e)
{
}

MenuCallouts::~MenuCallouts()
{
    onMenuGone = nullptr;
    for (auto& box : boxes)
        if (box != nullptr)
            box->removeComponentListener (this);
    closeAll();
}

juce::CallOutBox& MenuCallouts::show (Menu menu, std::unique_ptr<juce::Component> content,
                                      juce::Rectangle<int> area, Placement placement)
{
    closeAll();

    // A box pointing at the top edge of an area opens downwards from it, so it covers the area
    // exactly; it keeps doing so when its content changes size.
    const auto target = placement == Placement::exactly ? area.withHeight (0) : area;
    auto& box = juce::CallOutBox::launchAsynchronously (std::move (content), target, &editor);
    box.setLookAndFeel (&OrloDialog::TransparentCalloutLaf::getShared());

    // JUCE placed the box with its default arrow room; place it again without. An exact area
    // is kept even where JUCE would rather put the box beside its target.
    box.setArrowSize (0.0f);
    box.updatePosition (target, editor.getLocalBounds());
    if (placement == Placement::exactly)
        box.setBounds (area);

    // The box this one replaces is hidden already; it is no longer watched.
    auto& slot = boxes[(size_t) menu];
    if (slot != nullptr)
        forget (slot);
    slot = &box;
    box.addComponentListener (this);
    juce::Desktop::getInstance().getAnimator().fadeIn (&box, fadeInMs);
    return box;
}

void MenuCallouts::closeAll()
{
    for (auto& box : boxes)
    {
        if (box == nullptr || ! box->isVisible())
            continue;

        // What CallOutBox::dismiss() does, without waiting for the message loop.
        juce::Desktop::getInstance().getAnimator().cancelAnimation (box, false);
        box->exitModalState (0);
        box->setVisible (false);
    }
}

juce::CallOutBox* MenuCallouts::getShown (Menu menu) const
{
    auto* box = boxes[(size_t) menu].getComponent();
    return box != nullptr && box->isVisible() ? dynamic_cast<juce::CallOutBox*> (box) : nullptr;
}

bool MenuCallouts::contains (Menu menu, const juce::Component* component) const
{
    const auto* box = getShown (menu);
    return box != nullptr && component != nullptr && (box == component || box->isParentOf (component));
}

void MenuCallouts::bringToFront()
{
    for (auto& box : boxes)
        if (box != nullptr && box->isVisible())
            box->toFront (false);
}

void MenuCallouts::componentVisibilityChanged (juce::Component& component)
{
    if (! component.isVisible())
        startTimer (cleanupDelayMs);
}

void MenuCallouts::componentBeingDeleted (juce::Component& component)
{
    // The box is half gone here; what is left to do waits for the message loop.
    component.removeComponentListener (this);
    startTimer (cleanupDelayMs);
}

void MenuCallouts::timerCallback()
{
    stopTimer();
    for (auto& box : boxes)
        if (box != nullptr && ! box->isVisible())
            forget (box);

    // A browser opened since the last one went keeps what was done for it.
    if (! isShowing (Menu::presetBrowser) && onMenuGone != nullptr)
        onMenuGone();
}

void MenuCallouts::forget (juce::Component::SafePointer<juce::Component>& box)
{
    box->removeComponentListener (this);
    box = nullptr;
}
