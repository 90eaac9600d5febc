#pragma once

#include "dialogs/DialogParent.h"
#include "dialogs/PresetBrowserItems.h"
#include "editor/flows/MenuCallouts.h"
#include "editor/flows/PresetLibraryFlows.h"
#include "editor/flows/PresetSelection.h"
#include "editor/flows/SlotOperation.h"
#include "editor/flows/SlotStateMenu.h"
#include "editor/meters/LedMeterBar.h"
#include "editor/panels/AboutPanel.h"
#include "editor/panels/DeveloperPanel.h"
#include "editor/panels/ExternalLinks.h"
#include "editor/panels/InfoSwitchPanel.h"
#include "editor/shell/EditorScaling.h"
#include "editor/shell/InfoKeyListener.h"
#include "editor/shell/KeyboardFocusOnShow.h"
#include "editor/shell/MainControls.h"
#include "editor/shell/ModBackgroundLayer.h"
#include "editor/shell/PanelVisibility.h"
#include "editor/shell/ParameterAttachments.h"
#include "editor/shell/PendingEditorChanges.h"
#include "editor/shell/TopBar.h"
#include "editor/shell/VintageAmountAnimation.h"
#include "kit/controls/EphemeralOverlay.h"
#include "kit/controls/LogoHitboxButton.h"
#include "kit/look/EditorLayout.h"
#include "kit/look/EmbeddedFontsAsDefault.h"
#include "kit/look/OrloDSPHitboxLNF.h"
#include "kit/look/OrloKnobLookAndFeel.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <array>
#include <atomic>

class BrisaAudioProcessor;

// The plug-in's window: an 832 x 480 editor with the background art, the main controls, the
// top bar, the meters, three slide-in panels and the fading overlays. The layout never
// changes; the whole editor is scaled by the host's scale times the size the user chose
// (75 to 200 %, remembered for the user), and draws at the pixel density it is shown at.
// Everything runs on the message thread. The one way in from other threads is the parameter listener, which only
// raises atomic flags; the editor takes them up in a fixed order on its next update, either
// posted from the message thread or picked up on the meters' 16 ms frame.
class BrisaAudioProcessorEditor : public juce::AudioProcessorEditor,
                                  public juce::Button::Listener,
                                  public juce::AudioProcessorValueTreeState::Listener,
                                  public juce::AsyncUpdater,
                                  public OrloDialog::DialogParent,
                                  private juce::ChangeListener
{
public:
    /** sizeSettingsFile: where the user's chosen size is kept (tests give a file of their own). */
    explicit BrisaAudioProcessorEditor (BrisaAudioProcessor& processor,
                                        const juce::File& sizeSettingsFile = EditorSizeSetting::defaultFile());
    ~BrisaAudioProcessorEditor() override;

    /** The host's (or the plug-in wrapper's) content scale; the chosen size multiplies it. */
    void setScaleFactor (float newHostScale) override;
    float getHostScale() const noexcept { return scaling.getHostScale(); }

    /** The user's choice of size (EditorSizes::choices): the editor scales at once, the host
        window is asked to follow, and the choice is remembered for the next editor. A host
        that does not follow leaves the editor at the size it had (WindowFollowCheck). */
    void chooseSize (float size);
    float getChosenSize() const noexcept { return scaling.getChosenSize(); }

    /** The sizes on offer, in a menu placed with its top-left corner at topLeft (kept inside
        the editor), or beside the about panel's size button with the size in use level with it. */
    void openSizeMenu (juce::Point<int> topLeft);
    void openSizeMenuBesideSizeButton();

    void paint (juce::Graphics& g) override;
    void resized() override;
    void mouseDown (const juce::MouseEvent& e) override;
    void focusLost (FocusChangeType cause) override;
    void focusOfChildComponentChanged (FocusChangeType cause) override;

    /** The editor commands (keyboard shortcuts and the controls that do the same). */
    void handleCommandMessage (int commandId) override;
    void buttonClicked (juce::Button* button) override;

    /** Any thread: raises the flag of what the change affects, nothing else. */
    void parameterChanged (const juce::String& parameterID, float newValue) override;
    /** Message thread: handles every raised flag in order. */
    void handleAsyncUpdate() override;

    /** Shows what other threads changed since the last call (controls and flags); runs on
        every meter frame. */
    void applyChangesFromOtherThreads();

    /** The preset browser below the top bar, and the save and delete flows it starts. */
    void openPresetBrowser();
    void startSaveFlow();
    void startDeleteFlow();

    /** An embedded dialog stays in front of everything, with the keyboard, until it closes. */
    void dialogShown (OrloDialog::EmbeddedDialogHost& host) override;
    void dialogClosed (OrloDialog::EmbeddedDialogHost& host) override;
    bool isDialogShowing() const { return shownDialogs.isShowing(); }
    OrloDialog::EmbeddedDialogHost* getLatestDialog() const { return shownDialogs.latest(); }

    //==============================================================================
    // The parts, as tests and the host-level checks reach them.
    MainControls& getMainControls() noexcept { return mainControls; }
    TopBar& getTopBar() noexcept { return topBar; }
    InfoSwitchPanel& getInfoPanel() noexcept { return infoPanel; }
    DeveloperPanel& getDeveloperPanel() noexcept { return developerPanel; }
    AboutPanel& getAboutPanel() noexcept { return aboutPanel; }
    LogoHitboxButton& getLogoHitbox() noexcept { return logoHitbox; }
    ModBackgroundLayer& getBackgroundLayer() noexcept { return backgroundLayer; }
    VintageAmountAnimation& getVintageAnimation() noexcept { return vintageAnimation; }
    EphemeralOverlay& getBypassShade() noexcept { return bypassShade; }
    EphemeralOverlay& getClickFlash() noexcept { return clickFlash; }
    EphemeralOverlay& getPresetFlash() noexcept { return presetFlash; }
    EphemeralOverlay& getSlotFlash() noexcept { return slotFlash; }
    GRLedBar& getGainReductionMeter() noexcept { return gainReductionMeter; }
    PeakLedBar& getPeakMeter() noexcept { return peakMeter; }
    PresetSelection& getPresetSelection() noexcept { return presets; }
    ExternalLinks& getLinks() noexcept { return links; }
    MenuCallouts& getMenus() noexcept { return menus; }
    OrloKnobLookAndFeel& getKnobLookAndFeel() noexcept { return knobLookAndFeel; }
    WindowFollowCheck& getWindowFollowCheck() noexcept { return scaling.getWindowFollowCheck(); }

private:
    void setUpMainControls();
    void setUpTopBar();
    void setUpPanels();
    void setUpInfoSwitches();
    void listenToParameters();
    void stopListeningToParameters();
    std::array<juce::Button*, 22> allButtons() noexcept;

    // Commands and clicks.
    void showInfoPanel (bool show, bool fadeWhenHiding);
    void toggleDeveloperPanel();
    void toggleAboutPanel();
    void selectSlot (int slot);
    void copyActiveSlot();
    void stepPreset (int step);
    void loadPreset (const juce::String& key);
    void afterPresetLoaded();
    void flipParameter (const char* parameterId);
    void advanceLimiterMode();
    void toggleShortcuts();
    void flashClick (juce::Button& button);
    void flashSlot (int slot);
    void flash (EphemeralOverlay& overlay, juce::Component& target, const EphemeralOverlay::Animation& animation);

    // Showing state.
    void showBypass (bool on);
    void showVintage (bool on);
    void applyVintageAtOnce (bool on);
    void showVintageAmount (float amount);
    void showLimiterMode();
    void showDualMono (bool on);
    void showKnee();
    void showRatio();
    void refreshSlotModified();
    void refreshPresetDisplay();
    void refreshInfoButton();
    void refreshZOrder();
    void readSlotState();
    void changeListenerCallback (juce::ChangeBroadcaster*) override;

    // A right-click on the editor's own background (not on a control) opens the size menu.
    // A listener of the editor alone: the editor also hears its children's presses.
    struct BackgroundRightClick : public juce::MouseListener
    {
        explicit BackgroundRightClick (BrisaAudioProcessorEditor& e) : editor (e) {}
        void mouseDown (const juce::MouseEvent& e) override;
        BrisaAudioProcessorEditor& editor;
    };

    float currentValue (const char* parameterId) const;
    bool isStereoLayout() const;
    bool mayHandleKeys() const;
    /** The dialog in front when one is up, else the editor itself. */
    juce::Component& keyboardFocusTarget();
    void takeBackKeyboardFocus();

    BrisaAudioProcessor& processor;
    juce::AudioProcessorValueTreeState& parameters;
    EmbeddedFontsAsDefault embeddedFonts;
    EditorScaling scaling;

    PresetSelection presets;
    juce::Image modernBackground, vintageBackground;
    ModBackgroundLayer backgroundLayer;
    OrloKnobLookAndFeel knobLookAndFeel;
    VintageAmountAnimation vintageAnimation;
    EphemeralOverlay bypassShade;
    MainControls mainControls;
    EditorAttachments attachments;
    TopBar topBar;
    InfoSwitchPanel infoPanel;
    DeveloperPanel developerPanel;
    AboutPanel aboutPanel;
    PanelVisibility panels { processor, infoPanel, developerPanel, aboutPanel };
    OrloDSPHitboxLNF hitboxLookAndFeel;
    LogoHitboxButton logoHitbox;
    EphemeralOverlay presetFlash, clickFlash, slotFlash;
    PeakLedBar peakMeter;
    GRLedBar gainReductionMeter;
    PendingEditorChanges pending;
    OrloDialog::InfoKeyListener keyListener;
    ExternalLinks links;
    MenuCallouts menus { *this };
    OrloDialog::SectionExpansion browserSections;
    PresetLibraryFlows libraryFlows;
    OrloDialog::ShownDialogs shownDialogs;
    BackgroundRightClick backgroundRightClick { *this };
    std::array<bool, 2> slotModified { false, false };
    std::atomic<int> slotOperationDepth { 0 };
    std::atomic<bool> closing { false };
    SlotStateMenu stateMenu { processor, menus, slotOperationDepth, closing,
                              { [this] (int slot) { flashSlot (slot); }, [this] { readSlotState(); } } };
    // Last, so it goes first: nothing it watches may call it back during the editor's teardown.
    KeyboardFocusOnShow keyboardFocus { *this, [this]() -> juce::Component& { return keyboardFocusTarget(); } };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrisaAudioProcessorEditor)
};
