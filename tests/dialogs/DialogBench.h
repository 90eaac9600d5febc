#pragma once

#include "dialogs/ConfirmContent.h"
#include "dialogs/DialogParent.h"
#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/PresetNameContent.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/EmbeddedImages.h"
#include "support/AnimationStepping.h"

#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <stdexcept>

// A stand-in for the editor that dialogs are shown in: a real window of the editor's size,
// painted with its background and holding one button where the dialogs appear, that keeps
// count of the dialogs as the editor will. Keys and the mouse reach it through its window, as
// a user's would, so focus, dispatch up the parent chain and hit-testing are JUCE's own.
namespace dialog_testing
{
class DialogBench : public juce::Component,
                    public OrloDialog::DialogParent
{
public:
    static constexpr int width = 832, height = 480;

    DialogBench()
    {
        underneath.setBounds (20, 20, 120, 32);
        underneath.onClick = [this] { ++clicksUnderneath; };
        addAndMakeVisible (underneath);

        setBounds (0, 0, width, height);
        addToDesktop (0);
        setVisible (true);
        toFront (true);
    }

    void paint (juce::Graphics& g) override
    {
        g.drawImageTransformed (background, juce::AffineTransform::scale (1.0f / EditorLayout::artworkScale));
    }

    void dialogShown (OrloDialog::EmbeddedDialogHost& host) override
    {
        shown.add (host);
        notifications.add ("shown");
    }

    void dialogClosed (OrloDialog::EmbeddedDialogHost& host) override
    {
        shown.remove (host);
        notifications.add ("closed");
    }

    /** The content of the dialog on top, as the type it was shown as. */
    template <typename Content>
    Content& latestContent() const
    {
        auto* host = shown.latest();
        auto* content = host != nullptr ? dynamic_cast<Content*> (&host->getContent()) : nullptr;
        if (content == nullptr)
            throw std::logic_error ("no dialog of that kind is shown");
        return *content;
    }

    int hostsAmongChildren() const
    {
        int count = 0;
        for (auto* child : getChildren())
            count += dynamic_cast<OrloDialog::EmbeddedDialogHost*> (child) != nullptr ? 1 : 0;
        return count;
    }

    bool press (const juce::KeyPress& key) { return getPeer()->handleKeyPress (key); }

    void type (const juce::String& text)
    {
        for (auto character : text)
            press (juce::KeyPress ((int) character, {}, character));
    }

    void moveMouseTo (juce::Point<int> position) { sendMouse (position, {}); }

    void clickAt (juce::Point<int> position)
    {
        sendMouse (position, {});
        sendMouse (position, juce::ModifierKeys::leftButtonModifier);
        sendMouse (position, {});
    }

    void click (juce::Component& target) { clickAt (getLocalPoint (&target, target.getLocalBounds().getCentre())); }

    void sendMouse (juce::Point<int> position, juce::ModifierKeys mods)
    {
        // Each event later than the last, and far enough apart that no two clicks make a double-click.
        eventTime += 500;
        getPeer()->handleMouseEvent (juce::MouseInputSource::InputSourceType::mouse, position.toFloat(), mods,
                                     juce::MouseInputSource::defaultPressure, juce::MouseInputSource::defaultOrientation,
                                     eventTime);
    }

    OrloDialog::ShownDialogs shown;
    juce::StringArray notifications;
    juce::TextButton underneath { "underneath" };
    int clicksUnderneath = 0;

private:
    juce::Image background = EmbeddedImages::load ("Brisa_BG.png");
    juce::int64 eventTime = juce::Time::currentTimeMillis();
};

/** Dialog tests run on manual time (the buttons' hover glides). */
class DialogTest : public ManualTimeTest
{
protected:
    DialogBench bench;
};
} // namespace dialog_testing
