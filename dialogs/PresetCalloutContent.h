#pragma once

#include "dialogs/HoverListBox.h"
#include "dialogs/PresetBrowserItems.h"

#include <juce_gui_basics/juce_gui_basics.h>

#include <functional>

namespace OrloDialog
{
/** The preset browser's content: a tinted glass panel holding a list of the presets by
    folder, each folder's header opening and closing its section, and the save and delete
    rows. A choice is passed on through the callbacks and then closes the browser (onDismiss). */
class PresetCalloutContent : public juce::Component,
                             public juce::ListBoxModel
{
public:
    static constexpr int rowHeight = 28;
    static constexpr int inset = 4;
    static constexpr int maxHeight = 400;

    /** expansion belongs to the editor, which keeps it while the browser comes and goes. */
    PresetCalloutContent (juce::Array<PresetBrowserItem> items, SectionExpansion& expansion, bool canDelete);
    ~PresetCalloutContent() override;

    std::function<void (const juce::String& key)> onSelect;
    std::function<void()> onSave, onDelete, onDismiss;

    /** 28 pixels a row plus the insets, at most 400 (the list scrolls beyond). */
    static int heightFor (int visibleRows) noexcept;

    int getNumVisibleRows() const noexcept { return visibleRows.size(); }
    const PresetBrowserItem& getVisibleItem (int row) const;
    bool canDeleteCurrent() const noexcept { return canDelete; }
    HoverListBox& getList() noexcept { return list; }

    void paint (juce::Graphics& g) override;
    void resized() override;

    int getNumRows() override;
    void paintListBoxItem (int row, juce::Graphics& g, int width, int height, bool selected) override;
    void listBoxItemClicked (int row, const juce::MouseEvent& e) override;

private:
    void rebuildVisibleRows();
    void toggleSection (const juce::String& section);
    void showCurrentPresetFirstTime();
    void close();

    void paintHeader (juce::Graphics& g, const PresetBrowserItem& item, int width, int height) const;
    void paintPreset (juce::Graphics& g, const PresetBrowserItem& item, int width, int height) const;
    void paintHighlight (juce::Graphics& g, const PresetBrowserItem& item, int row, int width, int height,
                         bool selected) const;

    const juce::Array<PresetBrowserItem> items;
    juce::Array<int> visibleRows;   // indices into items
    SectionExpansion& expansion;
    const bool canDelete;
    HoverListBox list { "PresetList" };
    bool laidOut = false;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (PresetCalloutContent)
};
} // namespace OrloDialog
