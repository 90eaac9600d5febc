/*
 * Hosts the plug-in's whole interface: the main knobs, the top bar with presets and A/B slots, the
 * info, developer and about panels, the meters, flash overlays, menus and dialogs. It routes
 * button clicks, command messages and key shortcuts to parameter changes, slot operations and
 * preset loads. Parameter listeners may fire on any thread, so parameterChanged only stores
 * atomics and raises flags in pending. handleAsyncUpdate applies those flags on the message
 * thread, reached either through an async update or through the gain reduction meter's frame
 * callback. Slot operations run inside a SlotOperation so the parameter changes they cause don't
 * mark a slot modified. Any change that shows or adds a child ends in refreshZOrder, which
 * restores one fixed stacking, and most callbacks return at once when closing is set.
 */
#include "BrisaAudioProcessorEditor.h"

#include "dialogs/EmbeddedDialogHost.h"
#include "dialogs/EmbeddedDialogs.h"
#include "dialogs/MenuRows.h"
#include "dialogs/OrloSizeMenu.h"
#include "dialogs/PresetCalloutContent.h"
#include "editor/shell/EditorCommands.h"
#include "kit/look/ArtworkDrawing.h"
#include "kit/look/EditorSizes.h"
#include "kit/look/EmbeddedImages.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "plugin/TrackedParameters.h"
#include "presets/PresetPaths.h"

#include <cmath>

namespace
{
// Used only when the artwork is missing: each RGB channel of the window colour is scaled by 1/1.8,
// so a red of 180 becomes 100, and alpha is kept.
constexpr float backgroundFallbackShade = 1.0f / 1.8f;
constexpr int browserGap = 6;   // between the preset display and the browser below it

// A linear scan that compares by string value; parameterChanged calls it from whatever thread
// changed the parameter.
bool isTracked (const juce::String& parameterID) noexcept
{
    for (auto* id : TrackedParameters::ids)
        if (parameterID == id)
            return true;
    return false;
}
} // namespace

// The developer panel gets a finder that asks the processor for each named value, and scaling
// reports each size it applies to the about panel's size display.
BrisaAudioProcessorEditor::BrisaAudioProcessorEditor (BrisaAudioProcessor& p, const juce::File& sizeSettingsFile)
    : juce::AudioProcessorEditor (p),
      processor (p),
      parameters (p.getValueTreeState()),
      scaling (*this, sizeSettingsFile, [this] (float size) { aboutPanel.showSize (size); }),
      presets (p),
      modernBackground (EmbeddedImages::load ("Brisa_BG.png")),
      vintageBackground (EmbeddedImages::load ("Brisa_BG_VINTAGE.png")),
      attachments (p.getValueTreeState()),
      developerPanel ([&p] (const juce::String& name) { return p.findDevValue (name); }),
      peakMeter (p),
      gainReductionMeter (p),
      keyListener (*this, [this] { return mayHandleKeys(); }),
      libraryFlows (*this, p, presets, [this] (const juce::String& key) { loadPreset (key); })
{
    // Every child inherits the knob look; the thumbs are drawn 35 pixels high.
    setLookAndFeel (&knobLookAndFeel);
    knobLookAndFeel.setSliderThumbScale (0.5f);
    knobLookAndFeel.setSliderThumbHeight (70.0f);

    // Slot preset keys are read before anything shows them; the preset list is scanned here only
    // when the processor has a preset manager.
    presets.readSlotKeys();
    if (processor.getPresetManager() != nullptr)
        presets.refreshPresetList();

    // The vintage image is a child kept behind all others at amount 0, so the modern artwork drawn
    // by paint shows until the look turns vintage.
    backgroundLayer.setImage (vintageBackground);
    addChildComponent (backgroundLayer);
    backgroundLayer.toBack();
    backgroundLayer.setAmount (0.0f);

    addChildComponent (aboutPanel);
    // The logo hitbox has no text and its own look and feel; clicking it toggles the about panel.
    logoHitbox.setButtonText ({});
    logoHitbox.setLookAndFeel (&hitboxLookAndFeel);
    addAndMakeVisible (logoHitbox);

    // setUpPanels registers the editor on every button in allButtons, including the main top
    // bar's, so it must run after setUpTopBar has added them.
    setUpMainControls();
    setUpTopBar();
    setUpPanels();
    setUpInfoSwitches();
    listenToParameters();

    // The display is set only once the slots' modified flags are known: the processor reports a
    // flag only when it flips, so a star missing now would stay missing.
    auto& slots = processor.getSlots();
    // Baselines for both slots are ensured before their modified flags are read, so the flags
    // compare against a known state.
    const auto active = slots.getActiveSlot();
    slots.ensureBaseline (active);
    slots.ensureBaseline (1 - active);
    for (int slot = 0; slot < 2; ++slot)
        slotModified[(size_t) slot] = slots.isModified (slot);
    refreshPresetDisplay();

    addAndMakeVisible (gainReductionMeter);
    addAndMakeVisible (peakMeter);
    bypassShade.setColour (juce::Colours::black);
    bypassShade.setCornerRadii (CornerRadii::all (0.0f));
    addChildComponent (bypassShade);

    // The design size is set first, and scaling.apply then applies the chosen size on top of it.
    setSize (EditorLayout::width, EditorLayout::height);
    scaling.apply();

    vintageAnimation.onAmountChanged = [this] (float amount) { showVintageAmount (amount); };
    // At opening, the look is set from MOD without animation, with values above 0.5 meaning
    // vintage; later changes animate through showVintage.
    applyVintageAtOnce (currentValue (ParamIDs::mod) > 0.5f);
    // The shade only answers Bypass changes made while the editor is open.

    // The keyboard focus is taken once the editor is on screen in a focused window
    // (keyboardFocus): a component that is not showing cannot take it.
    setWantsKeyboardFocus (true);
    // The key listener asks mayHandleKeys before each key, so shortcuts stop while a dialog is up
    // or a caption is being edited.
    addKeyListener (&keyListener);
    showLimiterMode();
    // Listening to its own mouse events with children included lets mouseDown see presses
    // anywhere, which it needs to close the about panel. backgroundRightClick is added without
    // children, so it hears only presses on the editor itself.
    addMouseListener (this, true);
    addMouseListener (&backgroundRightClick, false);
    refreshInfoButton();
    refreshZOrder();

    // When a menu goes away by any route, the preset display stops showing the browser as open.
    menus.onMenuGone = [this] { topBar.showPresetBrowserOpen (false); };
    processor.addChangeListener (this);
    // The meter's frame callback also carries flags raised off the message thread, where
    // parameterChanged cannot post an async update.
    gainReductionMeter.onFrame = [this] { applyChangesFromOtherThreads(); };
}

BrisaAudioProcessorEditor::~BrisaAudioProcessorEditor()
{
    // closing is set first so any callback arriving during teardown returns early; then every
    // source of callbacks is cut before the members are destroyed.
    closing = true;
    scaling.stop();
    gainReductionMeter.onFrame = nullptr;
    vintageAnimation.stopTimer();
    vintageAnimation.onAmountChanged = nullptr;
    cancelPendingUpdate();
    processor.removeChangeListener (this);
    presets.close();

    // Detaches from the same 22 buttons setUpPanels attached to.
    for (auto* button : allButtons())
        button->removeListener (this);
    attachments.releaseAll();
    removeMouseListener (this);
    removeMouseListener (&backgroundRightClick);

    panels.cancelFades();

    mainControls.releaseCaptions();
    stopListeningToParameters();
    removeKeyListener (&keyListener);

    // Dialogs and menus inside the editor go with it, unanswered.
    menus.onMenuGone = nullptr;
    // The current modal component is read again after each exit, since closing one can reveal
    // another; the loop stops at the first modal outside the editor.
    for (auto* modal = juce::Component::getCurrentlyModalComponent(); modal != nullptr && isParentOf (modal);
         modal = juce::Component::getCurrentlyModalComponent())
        modal->exitModalState (0);
    menus.closeAll();

    // Looks and feels are cleared before the members holding them are destroyed after this body,
    // so no child still refers to them.
    logoHitbox.setLookAndFeel (nullptr);
    setLookAndFeel (nullptr);
}

//==============================================================================
void BrisaAudioProcessorEditor::setUpMainControls()
{
    // The info panel is passed in as well, because the shape and mix captions are placed inside
    // it.
    mainControls.addTo (*this, infoPanel);
    mainControls.attach (attachments);
}

void BrisaAudioProcessorEditor::setUpTopBar()
{
    topBar.addTo (*this);
    topBar.showActiveSlot (processor.getSlots().getActiveSlot());
    // Right-clicking a slot opens the state menu for that slot, anchored to the slot button's
    // bounds.
    topBar.slotA.setRightClickCallback ([this] { stateMenu.open (0, topBar.slotA.getBounds()); });
    topBar.slotB.setRightClickCallback ([this] { stateMenu.open (1, topBar.slotB.getBounds()); });
    attachments.attach (topBar.bypass, ParamIDs::bypass);
}

void BrisaAudioProcessorEditor::setUpPanels()
{
    presetFlash.setColour (juce::Colours::white);
    presetFlash.setCornerRadii (CornerRadii::all (0.0f));
    slotFlash.setColour (juce::Colours::white);
    slotFlash.setCornerRadii (CornerRadii::all (12.0f));
    for (auto* overlay : { &presetFlash, &clickFlash, &slotFlash })
        addChildComponent (*overlay);

    addChildComponent (infoPanel);
    panels.showSavedInfoPanel();

    addChildComponent (developerPanel);

    for (auto* button : allButtons())
        button->addListener (this);
}

void BrisaAudioProcessorEditor::setUpInfoSwitches()
{
    attachments.attach (infoPanel.dualMono, ParamIDs::dualMono);
    attachments.attach (infoPanel.knee, ParamIDs::kneeType);
    attachments.attach (infoPanel.inputTransformer, ParamIDs::trafo1);
    attachments.attach (infoPanel.outputTransformer, ParamIDs::trafo2);
    // When the parameter is missing, the control stays unbound and has no callbacks.
    if (auto* highPass = parameters.getParameter (ParamIDs::hpfSidechain))
        infoPanel.bindSidechainHighPass (*highPass);

    // Each switch starts from the current parameter value; after this, only listener changes
    // update them.
    infoPanel.showVintage (currentValue (ParamIDs::mod) > 0.5f);
    showDualMono (currentValue (ParamIDs::dualMono) > 0.5f);
    showLimiterMode();
    showKnee();

    aboutPanel.shortcuts.setLit (processor.areShortcutsEnabled());
}

void BrisaAudioProcessorEditor::listenToParameters()
{
    // Listeners are added only for parameters that exist.
    for (auto* id : TrackedParameters::ids)
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);

    // Bypass and knee type are listened to besides the tracked ids, since the editor shows both.
    for (auto* id : { ParamIDs::bypass, ParamIDs::kneeType })
        if (parameters.getParameter (id) != nullptr)
            parameters.addParameterListener (id, this);
}

void BrisaAudioProcessorEditor::stopListeningToParameters()
{
    for (auto* id : TrackedParameters::ids)
        parameters.removeParameterListener (id, this);

    for (auto* id : { ParamIDs::bypass, ParamIDs::kneeType })
        parameters.removeParameterListener (id, this);
}

// 7 top bar, 6 info panel, 4 about panel, 4 developer panel buttons and the logo make the 22.
std::array<juce::Button*, 22> BrisaAudioProcessorEditor::allButtons() noexcept
{
    return { &topBar.previousPreset, &topBar.presetDisplay, &topBar.nextPreset, &topBar.slotA, &topBar.slotB,
             &topBar.info, &topBar.bypass,
             &infoPanel.vintage, &infoPanel.dualMono, &infoPanel.limiter, &infoPanel.knee,
             &infoPanel.inputTransformer, &infoPanel.outputTransformer,
             &aboutPanel.size, &aboutPanel.manual, &aboutPanel.website, &aboutPanel.shortcuts,
             &developerPanel.getPreviousPageButton(), &developerPanel.getNextPageButton(),
             &developerPanel.getShapeSwitch(), &developerPanel.getV3Switch(), &logoHitbox };
}

//==============================================================================
void BrisaAudioProcessorEditor::paint (juce::Graphics& g)
{
    // The artwork is drawn at 1/artworkScale, so an image made at a scale of 2 fills the design
    // size at half its pixel size.
    if (modernBackground.isValid())
    {
        ArtworkDrawing::draw (g, modernBackground, juce::AffineTransform::scale (1.0f / (float) EditorLayout::artworkScale));
        return;
    }

    // Fallback when the image failed to load: the window background colour, darkened channel by
    // channel.
    const auto window = getLookAndFeel().findColour (juce::ResizableWindow::backgroundColourId);
    const auto shade = [] (juce::uint8 component) { return (juce::uint8) ((float) component * backgroundFallbackShade); };
    g.fillAll (juce::Colour (shade (window.getRed()), shade (window.getGreen()), shade (window.getBlue()), window.getAlpha()));
}

void BrisaAudioProcessorEditor::resized()
{
    backgroundLayer.setBounds (getLocalBounds());
    logoHitbox.setBounds (EditorLayout::logo);
    mainControls.layOut();
    topBar.layOut();
    gainReductionMeter.setBounds (EditorLayout::gainReductionMeter);
    peakMeter.setBounds (EditorLayout::outputPeakMeter);
    infoPanel.setBounds (EditorLayout::infoPanel);
    developerPanel.setBounds (EditorLayout::developerPanel);
    aboutPanel.setBounds (EditorLayout::aboutPanel);
    bypassShade.setBounds (EditorLayout::bypassShade);

    // Child bounds may have changed, so the background is sent back and the stacking is rebuilt.
    backgroundLayer.toBack();
    // Re-running setPage with the unchanged page refreshes its knobs, captions, title and arrows
    // for the new bounds.
    developerPanel.setPage (developerPanel.getPage());
    refreshZOrder();
}

void BrisaAudioProcessorEditor::focusLost (FocusChangeType)
{
    takeBackKeyboardFocus();
}

void BrisaAudioProcessorEditor::focusOfChildComponentChanged (FocusChangeType)
{
    takeBackKeyboardFocus();
}

void BrisaAudioProcessorEditor::takeBackKeyboardFocus()
{
    // The focus left the editor or one of its children: if it went to the window around it (as
    // when the window gets the system's focus), it comes back before the next key arrives.
    if (! closing)
        keyboardFocus.takeFocusIfFree();
}

void BrisaAudioProcessorEditor::mouseDown (const juce::MouseEvent& e)
{
    // The editor hears presses on every child too: one outside the about panel closes it,
    // unless a dialog is up, which has every click to itself. Choosing a size from the menu
    // the panel's size button opened keeps the panel.
    if (closing || ! aboutPanel.isVisible() || shownDialogs.isShowing()
        || menus.contains (MenuCallouts::Menu::sizeMenu, e.eventComponent))
        return;

    // The press may come from any child, so its position is converted into the editor's
    // coordinates before the bounds tests.
    const auto position = e.getEventRelativeTo (this).getPosition();
    // A press on the logo is left to its button, which toggles the panel itself; closing it here
    // as well would make that toggle reopen it.
    if (logoHitbox.getBounds().contains (position) || aboutPanel.getBounds().contains (position))
        return;

    panels.closeAboutPanel();
    refreshZOrder();
}

//==============================================================================
void BrisaAudioProcessorEditor::handleCommandMessage (int commandId)
{
    if (closing)
        return;

    switch (commandId)
    {
        // The shortcut path hides the info panel without a fade, while the info button's path
        // fades it.
        case ToggleInfoPanel: showInfoPanel (! infoPanel.isVisible(), false); break;
        // 1 - active flips between slot 0 and slot 1.
        case ToggleActiveSlot: selectSlot (1 - processor.getSlots().getActiveSlot()); break;
        case ToggleBypass: flipParameter (ParamIDs::bypass); break;
        case CopyActiveSlot: copyActiveSlot(); break;
        case ToggleVintage: flipParameter (ParamIDs::mod); break;
        case ToggleDeveloperPanel: toggleDeveloperPanel(); break;
        case OpenPresetBrowser: openPresetBrowser(); break;
        case NextPreset: stepPreset (1); break;
        case PreviousPreset: stepPreset (-1); break;
        // Commands that aren't the editor's own go to the base class.
        default: juce::AudioProcessorEditor::handleCommandMessage (commandId); break;
    }
}

void BrisaAudioProcessorEditor::buttonClicked (juce::Button* button)
{
    if (closing)
        return;

    // Every click gets its flash before its action runs.
    flashClick (*button);

    // The panel is shown or hidden to match the info button's toggle state.
    if (button == &topBar.info)
        showInfoPanel (topBar.info.getToggleState(), true);
    else if (button == &infoPanel.vintage)
        flipParameter (ParamIDs::mod);
    else if (button == &infoPanel.limiter)
        advanceLimiterMode();
    else if (button == &topBar.slotA || button == &topBar.slotB)
        selectSlot (button == &topBar.slotA ? 0 : 1);
    else if (button == &topBar.previousPreset || button == &topBar.nextPreset)
        stepPreset (button == &topBar.nextPreset ? 1 : -1);
    else if (button == &topBar.presetDisplay)
        handleCommandMessage (OpenPresetBrowser);
    else if (button == &aboutPanel.size)
        openSizeMenuBesideSizeButton();
    else if (button == &aboutPanel.manual)
        links.openManual();
    else if (button == &aboutPanel.website)
        links.openWebsite();
    else if (button == &aboutPanel.shortcuts)
        toggleShortcuts();
    else if (button == &logoHitbox)
        toggleAboutPanel();
}

//==============================================================================
void BrisaAudioProcessorEditor::setScaleFactor (float newHostScale)
{
    // The host's scale is handed to scaling, which combines it with the user's chosen size.
    scaling.setHostScale (newHostScale);
}

void BrisaAudioProcessorEditor::chooseSize (float size)
{
    if (! closing)
        scaling.choose (size);
}

void BrisaAudioProcessorEditor::openSizeMenu (juce::Point<int> topLeft)
{
    // Open menus are closed before the closing check, so a size menu never sits next to another
    // menu.
    menus.closeAll();
    if (closing)
        return;

    auto menu = std::make_unique<OrloDialog::OrloSizeMenu> (scaling.getChosenSize());
    // Menu callbacks may run after the editor is gone; the SafePointer turns them into no-ops
    // then.
    const juce::Component::SafePointer<BrisaAudioProcessorEditor> safeThis (this);
    menu->onChoose = [safeThis] (float size) { if (safeThis != nullptr) safeThis->chooseSize (size); };
    menu->onDismiss = [safeThis] { if (safeThis != nullptr) safeThis->menus.closeAll(); };

    // The menu keeps its own size, moved to topLeft and pushed back inside the editor where it
    // would overflow.
    const auto area = menu->getBounds().withPosition (topLeft).constrainedWithin (getLocalBounds());
    menus.show (MenuCallouts::Menu::sizeMenu, std::move (menu), area, MenuCallouts::Placement::exactly);
    refreshZOrder();
}

void BrisaAudioProcessorEditor::openSizeMenuBesideSizeButton()
{
    // Beside the button, with the size in use level with it, as a pop-up button's list opens.
    constexpr int gap = 8;
    const auto button = getLocalArea (&aboutPanel, aboutPanel.size.getBounds());
    // The menu is raised by one row height per choice above the one in use; with choice index 2,
    // it starts two rows above the button, so the current row lines up with it.
    const auto rowOffset = EditorSizes::nearestChoice (scaling.getChosenSize()) * OrloDialog::MenuRows::rowHeight;
    openSizeMenu ({ button.getRight() + gap, button.getY() - rowOffset });
}

void BrisaAudioProcessorEditor::BackgroundRightClick::mouseDown (const juce::MouseEvent& e)
{
    // Only a pop-up click on the editor's own background opens the menu, never one on a child,
    // during teardown or while a dialog is up.
    if (e.mods.isPopupMenu() && e.eventComponent == &editor && ! editor.closing && ! editor.isDialogShowing())
        editor.openSizeMenu (e.getPosition());
}

//==============================================================================
void BrisaAudioProcessorEditor::parameterChanged (const juce::String& parameterID, float newValue)
{
    // Any thread: only atomics are touched here.
    if (closing.load())
        return;

    using Change = PendingEditorChanges::Change;
    // Switch-like parameters are read as on above 0.5.
    const auto on = newValue > 0.5f;

    if (parameterID == ParamIDs::bypass)
    {
        pending.bypassOn = on;
        pending.raise (Change::bypass);
    }
    else if (parameterID == ParamIDs::mod)
    {
        pending.vintageOn = on;
        pending.raise (Change::vintage);
    }
    else if (parameterID == ParamIDs::safeLimiterMode)
    {
        // No value is stored for the limiter or knee; showLimiterMode and showKnee read the
        // parameter on the message thread.
        pending.raise (Change::limiterMode);
    }
    else if (parameterID == ParamIDs::dualMono)
    {
        pending.dualMonoOn = on;
        pending.raise (Change::dualMono);
    }
    else if (parameterID == ParamIDs::kneeType)
    {
        pending.raise (Change::kneeType);
    }
    else if (parameterID == ParamIDs::ratio)
    {
        pending.raise (Change::ratio);
    }

    // Every tracked change may have made the slot modified, the switches and the ratio
    // included; changes caused by the editor's own slot operations never do.
    if (isTracked (parameterID) && presets.isListScanned() && slotOperationDepth.load() == 0)
        pending.raise (Change::slotModified);

    // Posting a message is for the message thread only; elsewhere the next meter frame
    // picks the flags up.
    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
}

void BrisaAudioProcessorEditor::applyChangesFromOtherThreads()
{
    if (closing)
        return;

    // Called once per meter frame: attachment updates first, then the editor's own flags if any
    // were raised.
    attachments.applyPendingChanges();
    if (pending.any())
        handleAsyncUpdate();
}

void BrisaAudioProcessorEditor::handleAsyncUpdate()
{
    if (closing)
        return;

    using Change = PendingEditorChanges::Change;

    // Each raised flag is handled once. The preset display comes last, so it reflects a
    // slot-modified change handled just before it.
    if (pending.take (Change::bypass))
        showBypass (pending.bypassOn.load());
    if (pending.take (Change::vintage))
        showVintage (pending.vintageOn.load());
    if (pending.take (Change::limiterMode))
        showLimiterMode();
    if (pending.take (Change::dualMono))
        showDualMono (pending.dualMonoOn.load());
    if (pending.take (Change::kneeType))
        showKnee();
    if (pending.take (Change::ratio))
        showRatio();
    if (pending.take (Change::slotModified))
        refreshSlotModified();
    if (pending.take (Change::presetDisplay))
        refreshPresetDisplay();
}

void BrisaAudioProcessorEditor::dialogShown (OrloDialog::EmbeddedDialogHost& host)
{
    // A dialog closes every open menu and is raised above everything by refreshZOrder.
    shownDialogs.add (host);
    menus.closeAll();
    refreshZOrder();
}

void BrisaAudioProcessorEditor::dialogClosed (OrloDialog::EmbeddedDialogHost& host)
{
    shownDialogs.remove (host);
    refreshZOrder();
}

void BrisaAudioProcessorEditor::changeListenerCallback (juce::ChangeBroadcaster*)
{
    // The processor's slots changed behind the editor's back (a session restored while it is
    // open, a slot operation): show what they hold now.
    if (! closing)
        readSlotState();
}

//==============================================================================
void BrisaAudioProcessorEditor::showInfoPanel (bool show, bool fadeWhenHiding)
{
    // Every panel change also refreshes the info button and the stacking, so the button and layers
    // match what is visible.
    panels.showInfoPanel (show, fadeWhenHiding);
    refreshInfoButton();
    refreshZOrder();
}

void BrisaAudioProcessorEditor::toggleDeveloperPanel()
{
    panels.toggleDeveloperPanel();
    refreshInfoButton();
    refreshZOrder();
}

void BrisaAudioProcessorEditor::toggleAboutPanel()
{
    panels.toggleAboutPanel();
    refreshZOrder();
}

void BrisaAudioProcessorEditor::selectSlot (int slot)
{
    auto& slots = processor.getSlots();
    {
        // The SlotOperation scope keeps parameter changes from the switch from raising
        // slotModified. It ends before the baseline and flag are read.
        const SlotOperation operation (slotOperationDepth);
        if (slot == 0)
            slots.switchToA();
        else
            slots.switchToB();
    }

    topBar.showActiveSlot (slot);
    // Hover glow is cleared on both slot buttons after a switch.
    topBar.slotA.setHoverTarget (0.0f);
    topBar.slotB.setHoverTarget (0.0f);
    // The newly active slot gets a baseline if it lacks one, and its modified flag is read against
    // it.
    slots.ensureBaseline (slot);
    slotModified[(size_t) slot] = slots.isModified (slot);
    refreshPresetDisplay();
}

void BrisaAudioProcessorEditor::copyActiveSlot()
{
    auto& slots = processor.getSlots();
    const auto from = slots.getActiveSlot();
    const auto to = 1 - from;

    bool copied = false;
    {
        const SlotOperation operation (slotOperationDepth);
        copied = slots.copySlot (from, to);
    }
    // If the copy is refused, the display and flags are left as they were.
    if (! copied)
        return;

    // The target slot takes the source's preset key and a baseline from its copied state, and its
    // flag is read against that baseline.
    presets.setCachedKey (to, slots.getPresetKey (to));
    slots.captureBaselineFromSlot (to);
    slotModified[(size_t) to] = slots.isModified (to);
    // The display updates through the queued refresh rather than at once.
    pending.raise (PendingEditorChanges::presetDisplay);
    triggerAsyncUpdate();

    flashSlot (to);
}

void BrisaAudioProcessorEditor::stepPreset (int step)
{
    // An empty key means there is no neighbour to step to, and nothing loads.
    const auto key = presets.neighbourKey (step);
    if (key.isNotEmpty())
        loadPreset (key);
}

void BrisaAudioProcessorEditor::loadPreset (const juce::String& key)
{
    // Stays ignored unless the load reports otherwise; the load runs under SlotOperation so its
    // parameter changes don't mark the slot modified.
    auto result = PresetSelection::LoadResult::ignored;
    {
        const SlotOperation operation (slotOperationDepth);
        result = presets.loadPresetByKey (key);
    }

    // The default preset has already loaded in place of the missing one by the time the message
    // shows.
    if (result == PresetSelection::LoadResult::loadedDefault)
    {
        // The message does not wait: the default preset is already live behind it.
        OrloDialog::showMessageBox (this, "Preset Missing",
                                    "The preset \"" + key + "\" could not be found.\n\nLoading \""
                                        + PresetPaths::defaultPresetKey + "\" instead.",
                                    "OK", {}, nullptr);
    }

    if (result == PresetSelection::LoadResult::loaded || result == PresetSelection::LoadResult::loadedDefault)
    {
        afterPresetLoaded();
    }
    else if (result == PresetSelection::LoadResult::nothingToLoad)
    {
        // With nothing to load, the display is set to a single space until the queued refresh
        // rewrites it.
        topBar.presetDisplay.setButtonText (" ");
        pending.raise (PendingEditorChanges::presetDisplay);
        triggerAsyncUpdate();
    }
}

void BrisaAudioProcessorEditor::openPresetBrowser()
{
    menus.closeAll();
    if (closing)
        return;

    // The list is scanned on first use; without a preset manager, the browser doesn't open at all.
    presets.refreshPresetListIfNotScanned();
    if (processor.getPresetManager() == nullptr)
        return;

    // The active slot's key marks the current row and decides whether deleting is offered.
    const auto& currentKey = presets.getCachedKey (processor.getSlots().getActiveSlot());
    auto content = std::make_unique<OrloDialog::PresetCalloutContent> (
        OrloDialog::buildPresetBrowserItems (presets.getListedKeys(), currentKey), browserSections,
        presets.isDeletable (currentKey));

    // The browser spans "<" to ">" just below the top bar.
    const auto left = topBar.previousPreset.getX();
    // The width runs from the left edge of "<" to the right edge of ">", and the height fits the
    // visible rows.
    content->setSize (topBar.nextPreset.getRight() - left,
                      OrloDialog::PresetCalloutContent::heightFor (content->getNumVisibleRows()));
    // The browser is placed browserGap (6 px) below the preset display.
    const auto area = content->getBounds().withPosition (left, topBar.presetDisplay.getBottom() + browserGap);

    const juce::Component::SafePointer<BrisaAudioProcessorEditor> safeThis (this);
    content->onSelect = [safeThis] (const juce::String& key) { if (safeThis != nullptr) safeThis->loadPreset (key); };
    content->onSave = [safeThis] { if (safeThis != nullptr) safeThis->startSaveFlow(); };
    content->onDelete = [safeThis] { if (safeThis != nullptr) safeThis->startDeleteFlow(); };
    content->onDismiss = [safeThis] { if (safeThis != nullptr) safeThis->menus.closeAll(); };

    // The display shows the browser as open until onMenuGone resets it.
    topBar.showPresetBrowserOpen (true);

    menus.show (MenuCallouts::Menu::presetBrowser, std::move (content), area, MenuCallouts::Placement::exactly);
    refreshZOrder();
}

void BrisaAudioProcessorEditor::startSaveFlow()
{
    menus.closeAll();
    if (! closing)
        libraryFlows.startSave();
}

void BrisaAudioProcessorEditor::startDeleteFlow()
{
    menus.closeAll();
    if (! closing)
        libraryFlows.startDelete();
}

void BrisaAudioProcessorEditor::afterPresetLoaded()
{
    // The vintage look follows MOD through the parameter listener, animated when it changed.
    showLimiterMode();
    showRatio();
    flash (presetFlash, topBar.presetDisplay, EphemeralOverlay::Animation::presetFlash());

    const auto active = processor.getSlots().getActiveSlot();
    // A loaded preset may or may not match the slot's baseline, so the flag is read again rather
    // than assumed.
    slotModified[(size_t) active] = processor.getSlots().isModified (active);
    pending.raise (PendingEditorChanges::presetDisplay);
    triggerAsyncUpdate();

    // The host is told latency, parameter info and program may all have changed with the new
    // preset.
    processor.updateHostDisplay (juce::AudioProcessorListener::ChangeDetails()
                                     .withLatencyChanged (true)
                                     .withParameterInfoChanged (true)
                                     .withProgramChanged (true));
}

// Toggles a two-state parameter: a value below 0.5 goes to 1, anything else to 0, wrapped in one
// gesture for automation.
void BrisaAudioProcessorEditor::flipParameter (const char* parameterId)
{
    auto* parameter = parameters.getParameter (parameterId);
    if (parameter == nullptr)
        return;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->getValue() < 0.5f ? 1.0f : 0.0f);
    parameter->endChangeGesture();
}

void BrisaAudioProcessorEditor::advanceLimiterMode()
{
    auto* parameter = parameters.getParameter (ParamIDs::safeLimiterMode);
    if (parameter == nullptr)
        return;

    // The choice count comes from the range end: an end of 2 gives 3 choices, and from choice 2,
    // (2 + 1) % 3 wraps to 0.
    const auto numChoices = juce::roundToInt (parameter->getNormalisableRange().end) + 1;
    const auto next = (juce::roundToInt (currentValue (ParamIDs::safeLimiterMode)) + 1) % numChoices;

    parameter->beginChangeGesture();
    parameter->setValueNotifyingHost (parameter->convertTo0to1 ((float) next));
    parameter->endChangeGesture();
    // The text updates at once instead of waiting for the listener.
    showLimiterMode();
}

void BrisaAudioProcessorEditor::toggleShortcuts()
{
    // The new state is read back from the processor rather than assumed.
    processor.setShortcutsEnabled (! processor.areShortcutsEnabled());
    aboutPanel.shortcuts.setLit (processor.areShortcutsEnabled());
}

void BrisaAudioProcessorEditor::flashClick (juce::Button& button)
{
    // Only bar buttons flash. The preset display is skipped because a load gives it presetFlash
    // instead.
    auto* barButton = dynamic_cast<BarButton*> (&button);
    if (barButton == nullptr || barButton == &topBar.presetDisplay)
        return;

    // The flash copies the button's corner radii so it covers the button's shape exactly.
    clickFlash.setCornerRadii (barButton->getCornerRadii());
    flash (clickFlash, button, EphemeralOverlay::Animation::clickFlash());
}

void BrisaAudioProcessorEditor::flashSlot (int slot)
{
    // Slot 0 flashes button A, and any other slot flashes B.
    flash (slotFlash, slot == 0 ? topBar.slotA : topBar.slotB, EphemeralOverlay::Animation::slotFlash());
}

void BrisaAudioProcessorEditor::flash (EphemeralOverlay& overlay, juce::Component& target,
                                       const EphemeralOverlay::Animation& animation)
{
    // Buttons inside a panel are placed relative to it; the overlay covers them in the editor.
    overlay.start (getLocalArea (target.getParentComponent(), target.getBounds()), animation);
    // The overlay is raised above everything but menus and dialogs.
    refreshZOrder();
}

//==============================================================================
void BrisaAudioProcessorEditor::showBypass (bool on)
{
    // Turning on always fades the shade in. Turning off hides it at once when it is invisible or
    // at most 0.001 opaque, and fades it out otherwise.
    if (on)
    {
        bypassShade.start (EditorLayout::bypassShade, EphemeralOverlay::Animation::bypassShadeIn());
    }
    else if (! bypassShade.isVisible() || bypassShade.getOpacity() <= 0.001f)
    {
        bypassShade.stopTimer();
        bypassShade.setVisible (false);
    }
    else
    {
        bypassShade.start (EditorLayout::bypassShade, EphemeralOverlay::Animation::bypassShadeOut());
    }

    refreshZOrder();
}

void BrisaAudioProcessorEditor::showVintage (bool on)
{
    infoPanel.showVintage (on);
    // The background layer and the knob look animate toward the same target in step.
    backgroundLayer.setVisible (true);
    backgroundLayer.toBack();
    backgroundLayer.animateTo (on ? 1.0f : 0.0f);
    vintageAnimation.animateTo (on ? 1.0f : 0.0f);
    refreshZOrder();
}

// Jumps both to the final state without animation, used when the editor opens.
void BrisaAudioProcessorEditor::applyVintageAtOnce (bool on)
{
    infoPanel.showVintage (on);
    vintageAnimation.jumpTo (on ? 1.0f : 0.0f);
    backgroundLayer.setAmount (on ? 1.0f : 0.0f);
    backgroundLayer.setVisible (true);
    repaint();
}

void BrisaAudioProcessorEditor::showVintageAmount (float amount)
{
    // The amount runs 0..1; the knob look and the main controls both blend by it.
    knobLookAndFeel.setVintageAmount (amount);
    mainControls.showVintageAmount (amount);
}

void BrisaAudioProcessorEditor::showLimiterMode()
{
    // The limiter choice is rounded to the nearest integer before display.
    infoPanel.showLimiterMode (juce::roundToInt (currentValue (ParamIDs::safeLimiterMode)));
}

void BrisaAudioProcessorEditor::showDualMono (bool on)
{
    // Only 2 inputs with 2 outputs count as stereo; any other layout shows "MONO".
    infoPanel.showDualMono (on, isStereoLayout());
}

void BrisaAudioProcessorEditor::showKnee()
{
    infoPanel.showKnee (currentValue (ParamIDs::kneeType) > 0.5f);
}

void BrisaAudioProcessorEditor::showRatio()
{
    mainControls.showRatioName (currentValue (ParamIDs::ratio));
}

void BrisaAudioProcessorEditor::refreshSlotModified()
{
    const auto active = processor.getSlots().getActiveSlot();
    const auto modified = processor.getSlots().isModified (active);

    // The display is rewritten only when the active slot's flag actually flips.
    if (modified != slotModified[(size_t) active])
    {
        slotModified[(size_t) active] = modified;
        refreshPresetDisplay();
    }
}

void BrisaAudioProcessorEditor::refreshPresetDisplay()
{
    const auto active = processor.getSlots().getActiveSlot();
    topBar.presetDisplay.setButtonText (presets.displayText (slotModified[(size_t) active]));
}

void BrisaAudioProcessorEditor::refreshInfoButton()
{
    topBar.showPanelOpen (panels.isInfoOrDeveloperPanelShown());
    topBar.info.setToggleState (infoPanel.isVisible(), juce::dontSendNotification);
}

void BrisaAudioProcessorEditor::refreshZOrder()
{
    // The stacking from back to front is: background, meters, bypass shade, panels, top bar
    // buttons, flashes, menus, then the latest dialog. toFront(false) keeps each layer from taking
    // focus.
    backgroundLayer.toBack();

    for (auto* layer : std::initializer_list<juce::Component*> { &gainReductionMeter, &peakMeter, &bypassShade,
                                                                  &aboutPanel, &infoPanel, &developerPanel })
        layer->toFront (false);
    for (auto* button : topBar.inZOrder())
        button->toFront (false);
    for (auto* overlay : { &presetFlash, &clickFlash, &slotFlash })
        overlay->toFront (false);
    menus.bringToFront();

    // A dialog stays on top, and takes the keyboard where the editor's window has it; a field
    // inside it keeps the focus it has. Automation (Bypass, the vintage look) runs this too, so a
    // host window the user has clicked into keeps its keyboard.
    if (auto* dialog = shownDialogs.latest())
    {
        dialog->toFront (false);
        // Focus moves to the dialog only when the editor's window holds it, as the comment above
        // explains.
        keyboardFocus.moveFocusToTargetIfOurs();
    }
}

void BrisaAudioProcessorEditor::readSlotState()
{
    auto& slots = processor.getSlots();
    // Cached keys are repaired only after the list has been scanned, since they are checked
    // against it.
    presets.readSlotKeys();
    if (presets.isListScanned())
        presets.repairCachedKeys();

    topBar.showActiveSlot (slots.getActiveSlot());
    for (int slot = 0; slot < 2; ++slot)
        slotModified[(size_t) slot] = slots.isModified (slot);

    refreshPresetDisplay();
    // The shortcuts button also follows the restored state.
    aboutPanel.shortcuts.setLit (processor.areShortcutsEnabled());
}

//==============================================================================
float BrisaAudioProcessorEditor::currentValue (const char* parameterId) const
{
    // Returns the value in the parameter's own range, or 0 when the parameter doesn't exist.
    const auto* parameter = parameters.getParameter (parameterId);
    return parameter != nullptr ? parameter->convertFrom0to1 (parameter->getValue()) : 0.0f;
}

bool BrisaAudioProcessorEditor::isStereoLayout() const
{
    // Both the main input and output buses must have exactly two channels.
    return processor.getMainBusNumInputChannels() == 2 && processor.getMainBusNumOutputChannels() == 2;
}

bool BrisaAudioProcessorEditor::mayHandleKeys() const
{
    // A dialog has the keys to itself: a shortcut under a question would change what the
    // question is about.
    return processor.areShortcutsEnabled() && ! mainControls.isCaptionBeingEdited() && ! shownDialogs.isShowing();
}

juce::Component& BrisaAudioProcessorEditor::keyboardFocusTarget()
{
    // The most recent dialog takes the keyboard while shown; otherwise the editor does.
    if (auto* dialog = shownDialogs.latest())
        return *dialog;
    return *this;
}
