#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace OrloDialog
{
class EmbeddedDialogHost;

/** A component that embedded dialogs are shown in and that wants to hear about them (the
    editor). Dialogs work over any component; when their parent also derives from this class
    it is told, on the message thread:

    - dialogShown: a host was just added as the parent's front child, filling it, with the
      keyboard focus. The editor counts it, keeps it as its latest host, closes an open preset
      callout and re-orders its layers (the dialog stays in front with the focus).
    - dialogClosed: the host's answer was delivered and the host is about to be removed from
      the parent and deleted. When an answer opened a further dialog, that one's dialogShown
      came first and the closing host is no longer the latest.

    A host never outlives its parent: it is deleted with it, and then no notification is sent
    (the parent is already being destroyed). ShownDialogs keeps the count and the latest host. */
class DialogParent
{
public:
    virtual ~DialogParent() = default;

    virtual void dialogShown (EmbeddedDialogHost& host) = 0;
    virtual void dialogClosed (EmbeddedDialogHost& host) = 0;
};

/** The dialogs a parent is showing, oldest first: what a DialogParent needs to know to keep its
    layers in order and to tell whether a dialog is up. Holds weak references only. */
class ShownDialogs
{
public:
    void add (EmbeddedDialogHost& host);
    void remove (EmbeddedDialogHost& host);

    int count() const;
    bool isShowing() const { return count() > 0; }

    /** The dialog on top, or nullptr when none is shown. */
    EmbeddedDialogHost* latest() const;

private:
    void forgetDeleted();

    juce::Array<juce::Component::SafePointer<EmbeddedDialogHost>> hosts;
};
} // namespace OrloDialog
