#include "editor/shell/KeyboardFocusOnShow.h"

KeyboardFocusOnShow::KeyboardFocusOnShow (juce::Component& e, std::function<juce::Component&()> target)
    : juce::ComponentMovementWatcher (&e), editor (e), focusTarget (std::move (target))
{
    juce::Desktop::getInstance().addFocusChangeListener (this);
}

KeyboardFocusOnShow::~KeyboardFocusOnShow()
{
    juce::Desktop::getInstance().removeFocusChangeListener (this);
}

bool KeyboardFocusOnShow::windowHasTheKeyboard() const
{
    // Asking a window without the focus to take it would pull the system's focus away from
    // whoever holds it (a host's own window, most often).
    auto* peer = editor.getPeer();
    return editor.isShowing() && peer != nullptr && peer->isFocused();
}

void KeyboardFocusOnShow::moveFocusToTargetIfOurs()
{
    if (! windowHasTheKeyboard())
        return;

    auto& target = focusTarget();
    auto* holder = juce::Component::getCurrentlyFocusedComponent();
    const auto heldByUs = holder == nullptr || holder == &editor || holder->isParentOf (&editor) || editor.isParentOf (holder);
    if (heldByUs && ! target.hasKeyboardFocus (true))
        target.grabKeyboardFocus();
}

void KeyboardFocusOnShow::takeFocusIfFree()
{
    if (! windowHasTheKeyboard())
        return;

    // Focus on the window itself (JUCE gives it to the top-level window when the window gets the
    // system's focus) belongs to nobody in particular; anywhere else it stays.
    auto* holder = juce::Component::getCurrentlyFocusedComponent();
    if (holder != nullptr && ! holder->isParentOf (&editor))
        return;

    focusTarget().grabKeyboardFocus();
}
