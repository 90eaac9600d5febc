#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <array>
#include <functional>
#include <memory>

// The editor's menus, the preset browser, the state menu and the size menu, each drawn as a
// callout box inside the editor: no arrow, no border and no background of its own, so only the
// content's panel is seen. At most one of each is up, and opening any closes all first. The boxes
// belong to JUCE's modal manager (a click outside dismisses them); this class holds weak
// references only and tells its owner once a menu has gone, however it went.
class MenuCallouts : private juce::ComponentListener,
                     private juce::Timer
{
public:
    enum class Menu
    {
        presetBrowser,
        stateMenu,
        sizeMenu
    };

    static constexpr int fadeInMs = 150;

    explicit MenuCallouts (juce::Component& editor);
    ~MenuCallouts() override;

    /** Closes every menu, then shows the content in a callout over the editor and fades it in.
        With Placement::exactly the content covers area; with Placement::besideArea the box
        sits next to area as JUCE places callouts. */
    enum class Placement
    {
        exactly,
        besideArea
    };
    juce::CallOutBox& show (Menu menu, std::unique_ptr<juce::Component> content,
                            juce::Rectangle<int> area, Placement placement);

    /** Hides every menu at once; JUCE deletes their boxes shortly after. */
    void closeAll();

    /** The menu's box while it is on screen, else nullptr. */
    juce::CallOutBox* getShown (Menu menu) const;
    bool isShowing (Menu menu) const { return getShown (menu) != nullptr; }

    /** True when component is the menu's box or lies inside it while it is on screen. */
    bool contains (Menu menu, const juce::Component* component) const;

    /** Puts the menus on screen in front of the editor's other children. */
    void bringToFront();

    /** Called on the message thread once a menu has gone (hidden or deleted) and no preset
        browser is on screen any more; the owner undoes what it did for the menu. */
    std::function<void()> onMenuGone;

private:
    void componentVisibilityChanged (juce::Component& component) override;
    void componentBeingDeleted (juce::Component& component) override;
    void timerCallback() override;
    void forget (juce::Component::SafePointer<juce::Component>& box);

    juce::Component& editor;
    // Held as plain components: a box being deleted is no longer a CallOutBox.
    std::array<juce::Component::SafePointer<juce::Component>, 3> boxes;

    JUCE_DECLARE_NON_COPYABLE (MenuCallouts)
};
