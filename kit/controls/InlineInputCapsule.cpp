/*
 * Hosts a TextEditor inside a pill-shaped component and takes it through opening, commit or
 * cancel, and a fade-out. openOver adds it to the caption's parent, registers a global mouse
 * listener and fades it in. commit and cancel both call close, which clears open, drops the
 * listener and fades out. The timer reports onClosed only when a fade ends while the capsule is
 * closed. The open flag guards both exits, so Return, focus loss and an outside press cannot
 * commit twice.
 */
#include "InlineInputCapsule.h"

#include "EditorClock.h"
#include "kit/look/OrloColours.h"

InlineInputCapsule::InlineInputCapsule (const juce::Font& font)
{
    // It starts hidden and transparent so the first fadeTo rises from 0.
    setAlpha (0.0f);
    setVisible (false);

    editor.setFont (font);
    editor.setJustification (juce::Justification::centred);
    editor.setColour (juce::TextEditor::backgroundColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::outlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::focusedOutlineColourId, juce::Colours::transparentBlack);
    editor.setColour (juce::TextEditor::textColourId, OrloColours::offWhite);
    editor.setColour (juce::TextEditor::highlightColourId, OrloColours::accentGreen.withAlpha (0.6f));
    editor.setColour (juce::CaretComponent::caretColourId, OrloColours::offWhite);
    editor.onReturnKey = [this] { commit(); };
    editor.onEscapeKey = [this] { cancel(); };
    // Focus loss commits, so clicking elsewhere keeps the typed text rather than discarding it.
    editor.onFocusLost = [this] { commit(); };
    addAndMakeVisible (editor);
}

InlineInputCapsule::~InlineInputCapsule()
{
    // Deleting a focused editor moves the focus: nothing may be committed from here on.
    open = false;
    onCommit = nullptr;
    onCancel = nullptr;
    onClosed = nullptr;
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
}

bool InlineInputCapsule::openOver (juce::Component& caption)
{
    auto* parent = caption.getParentComponent();

    if (parent == nullptr)
        return false;

    parent->addChildComponent (*this);
    // The capsule is 6 px wider and 2 px taller than the caption on each side, so an 80x20 caption
    // gives 92x24, clipped to the parent's bounds.
    setBounds (caption.getBounds().expanded (6, 2).getIntersection (parent->getLocalBounds()));
    toFront (false);
    setVisible (true);
    open = true;
    juce::Desktop::getInstance().addGlobalMouseListener (this);
    fadeTo (1.0f);
    // Focus is taken only after open is set, so a focus loss from then on commits.
    editor.grabKeyboardFocus();
    return true;
}

void InlineInputCapsule::commit()
{
    if (! open)
        return;

    const auto text = editor.getText();
    // close runs before onCommit, so isOpen is false while the callback runs, and a focus loss it
    // causes does nothing.
    close();

    if (onCommit != nullptr)
        onCommit (text);
}

void InlineInputCapsule::cancel()
{
    if (! open)
        return;

    close();

    if (onCancel != nullptr)
        onCancel();
}

void InlineInputCapsule::paint (juce::Graphics& g)
{
    const auto area = getLocalBounds().toFloat().reduced (0.5f);
    // A radius of half the height gives fully rounded ends.
    const auto radius = area.getHeight() * 0.5f;
    g.setColour (OrloColours::nearBlack.withAlpha (0.92f));
    g.fillRoundedRectangle (area, radius);
    g.setColour (OrloColours::accentGreen);
    g.drawRoundedRectangle (area, radius, 1.0f);
}

void InlineInputCapsule::resized()
{
    // The text is inset by a third of the height on each side, for example 8 px for a 24 px
    // capsule, which keeps it clear of the rounded ends.
    editor.setBounds (getLocalBounds().reduced (getHeight() / 3, 0));
}

void InlineInputCapsule::mouseDown (const juce::MouseEvent& e)
{
    // The global listener passes presses from any component, so the test is made in screen
    // coordinates.
    if (open && ! getScreenBounds().contains (e.getScreenPosition()))
        commit();
}

void InlineInputCapsule::timerCallback()
{
    const auto duration = fadeTargetAlpha > fadeStartAlpha ? fadeInMs : fadeOutMs;
    const auto p = (float) juce::jlimit (0.0, 1.0, (EditorClock::nowMs() - fadeStartMs) / duration);
    setAlpha (fadeStartAlpha + (fadeTargetAlpha - fadeStartAlpha) * p);

    if (p < 1.0f)
        return;

    stopTimer();

    // A fade-in that ends leaves the capsule open and visible; only a finished fade-out while
    // closed hides it and notifies the owner.
    if (! open)
    {
        setVisible (false);

        if (onClosed != nullptr)
            onClosed();
    }
}

void InlineInputCapsule::close()
{
    open = false;
    juce::Desktop::getInstance().removeGlobalMouseListener (this);
    fadeTo (0.0f);
}

void InlineInputCapsule::fadeTo (float targetAlpha)
{
    // The fade starts from the current alpha, so reversing a fade midway does not make the capsule
    // jump.
    fadeStartAlpha = getAlpha();
    fadeTargetAlpha = targetAlpha;
    fadeStartMs = EditorClock::nowMs();
    startTimer (frameMs);
}
