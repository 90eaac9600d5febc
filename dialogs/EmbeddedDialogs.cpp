/*
 * Shows dialog contents over a parent and wires up how each one is answered. showDialog puts the
 * content in a self-owning EmbeddedDialogHost and gives the host a close callback that runs
 * closeDialog. It then tells a DialogParent parent about the new dialog and points both buttons at
 * host close through weak pointers. closeDialog delivers the result first, then notifies the
 * parent and removes and deletes the host. showTextEntry also makes submitting the field answer 1
 * and moves the focus into the field.
 */
#include "EmbeddedDialogs.h"

#include "ConfirmContent.h"
#include "DialogParent.h"
#include "EmbeddedDialogHost.h"
#include "PresetNameContent.h"

namespace OrloDialog
{
namespace
{
// What closing one dialog needs. Every pointer is weak: the parent may be gone by then, and
// the content and host are gone once it is closed.
struct ShownDialog
{
    juce::Component::SafePointer<juce::Component> parent;
    juce::Component::SafePointer<OrloModalContent> content;
    juce::Component::SafePointer<EmbeddedDialogHost> host;
    // This may be empty, for example when showTextEntry gets no onResult; the result is then
    // simply not delivered.
    std::function<void (int)> deliverResult;
};

void closeDialog (const ShownDialog& dialog, int result)
{
    // The answer first, so that a dialog it shows arrives while this one is still up.
    if (dialog.deliverResult != nullptr && dialog.content != nullptr)
        dialog.deliverResult (result);

    if (auto* parent = dialog.parent.getComponent(); parent != nullptr && dialog.host != nullptr)
    {
        if (auto* dialogParent = dynamic_cast<DialogParent*> (parent))
            dialogParent->dialogClosed (*dialog.host);

        parent->removeChildComponent (dialog.host);
    }

    // A SafePointer that is already null makes this delete a no-op. This is where a host made by
    // showIn is freed, and close has already taken its callback out, so nothing of the host runs
    // afterwards.
    delete dialog.host.getComponent();
}

std::function<void()> answerWith (EmbeddedDialogHost& host, int result)
{
    // Holding the host weakly means a click that arrives after the host is deleted does nothing.
    return [host = juce::Component::SafePointer<EmbeddedDialogHost> (&host), result]
    {
        if (host != nullptr)
            host->close (result);
    };
}

/** The steps every dialog shares; the caller wires the content's own controls afterwards. */
template <typename Content>
EmbeddedDialogHost& showDialog (juce::Component& parent, std::unique_ptr<Content> content, std::function<void (int)> deliverResult)
{
    // The reference is taken before ownership moves into the host; the content lives on inside the
    // host, so its buttons can still be wired below.
    auto& buttons = *content;
    ShownDialog dialog { &parent, content.get(), nullptr, std::move (deliverResult) };

    auto& host = EmbeddedDialogHost::showIn (parent, std::move (content));
    // The host must be stored before the capture on the next line: the lambda copies the dialog,
    // and a copy made with a null host would never remove or delete it.
    dialog.host = &host;
    host.setCloseCallback ([dialog] (int result) { closeDialog (dialog, result); });

    // The parent is told after the host is in front and holds the focus, so it reorders its layers
    // around a dialog that is already in place.
    if (auto* dialogParent = dynamic_cast<DialogParent*> (&parent))
        dialogParent->dialogShown (host);

    buttons.getConfirmButton().onClick = answerWith (host, 1);
    buttons.getCancelButton().onClick = answerWith (host, 0);
    return host;
}
} // namespace

void showMessageBox (juce::Component* parent, const juce::String& title, const juce::String& message,
                     const juce::String& confirmText, const juce::String& cancelText,
                     std::function<void (int)> onResult)
{
    // Without a parent nothing is shown and onResult is never called.
    if (parent == nullptr)
        return;

    showDialog (*parent, std::make_unique<ConfirmContent> (title, message, confirmText, cancelText), std::move (onResult));
}

void showTextEntry (juce::Component* parent, const juce::String& title, const juce::String& prompt,
                    const juce::String& defaultText, std::function<void (int, const juce::String&)> onResult)
{
    if (parent == nullptr)
        return;

    auto content = std::make_unique<PresetNameContent> (title, prompt, defaultText);
    auto& entry = *content;

    std::function<void (int)> deliverResult;
    if (onResult != nullptr)
        deliverResult = [onResult = std::move (onResult), entry = juce::Component::SafePointer<TextInputContent> (&entry)] (int result)
        {
            onResult (result, entry != nullptr ? entry->getText() : juce::String());
        };

    auto& host = showDialog (*parent, std::move (content), std::move (deliverResult));
    // Submitting the field answers 1, the same as the confirm button.
    entry.onSubmit = answerWith (host, 1);
    // The focus moves from the host into the field, and everything in it is selected so that
    // typing replaces the default text.
    entry.getEditor().grabKeyboardFocus();
    entry.getEditor().selectAll();
}
} // namespace OrloDialog
