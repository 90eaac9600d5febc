#pragma once

#include "editor/EditorTesting.h"

#include "dialogs/PresetCalloutContent.h"
#include "presets/PresetPaths.h"

// The editor on screen with a preset library of its own: the user folder starts empty, and the
// browser and dialogs are used through the window's mouse and keys.
class PresetMenuTest : public OnScreenEditor
{
protected:
    using Menu = MenuCallouts::Menu;
    using Kind = OrloDialog::PresetBrowserItem::Kind;

    void SetUp() override
    {
        emptyUserFolder();
        OnScreenEditor::SetUp();
    }

    void TearDown() override
    {
        OnScreenEditor::TearDown();
        emptyUserFolder();
    }

    void emptyUserFolder()
    {
        const auto folder = processor.getPresetManager()->getUserFolder();
        folder.deleteRecursively();
        folder.createDirectory();
    }

    juce::File userFolder() { return processor.getPresetManager()->getUserFolder(); }

    /** The browser's content while it is on screen, else nullptr. */
    OrloDialog::PresetCalloutContent* browser()
    {
        if (auto* box = editor->getMenus().getShown (Menu::presetBrowser))
            for (auto* child : box->getChildren())
                if (auto* content = dynamic_cast<OrloDialog::PresetCalloutContent*> (child))
                    return content;
        return nullptr;
    }

    OrloDialog::PresetCalloutContent& openBrowser()
    {
        pressOn (editor->getTopBar().presetDisplay);
        auto* content = browser();
        if (content == nullptr)
            throw std::logic_error ("the preset browser did not open");
        return *content;
    }

    int rowOf (const std::function<bool (const OrloDialog::PresetBrowserItem&)>& matches)
    {
        auto* content = browser();
        for (int row = 0; content != nullptr && row < content->getNumVisibleRows(); ++row)
            if (matches (content->getVisibleItem (row)))
                return row;
        return -1;
    }

    int rowOfKind (Kind kind)
    {
        return rowOf ([kind] (const auto& item) { return item.kind == kind; });
    }

    int rowOfKey (const juce::String& key)
    {
        return rowOf ([key] (const auto& item) { return item.kind == Kind::preset && item.key == key; });
    }

    /** A press on a row of the open browser, scrolled into view first as a user would. */
    void pressRow (int row)
    {
        auto& list = browser()->getList();
        list.scrollToEnsureRowIsOnscreen (row);
        const auto rowArea = list.getRowPosition (row, true);
        pressAt (editor->getLocalPoint (&list, rowArea.getCentre()));
    }

    /** Runs the posted steps of a flow and, once the browser has gone, the menus' clean-up. */
    void settle()
    {
        ASSERT_TRUE (testing_helpers::deliverPostedMessages());
        if (editor == nullptr)
            return;
        auto& display = editor->getTopBar().presetDisplay;
        ASSERT_TRUE (testing_helpers::pumpUntil ([&] { return browser() != nullptr || ! (bool) display.getProperties()["menuHoverLock"]; }));
    }

    /** "Save Preset" in the browser, the name put in the field and SAVE pressed. The answers
        go by mouse: where the X server's focus events for a new window land is up to it. */
    void saveThroughTheBrowser (const juce::String& name)
    {
        openBrowser();
        pressRow (rowOfKind (Kind::savePreset));
        settle();
        auto* entry = shownDialog<OrloDialog::TextInputContent>();
        ASSERT_NE (entry, nullptr) << "the name question is up";
        entry->getEditor().setText (name, true);
        pressOn (entry->getConfirmButton());
        editor->handleAsyncUpdate();
    }

    /** Presses the confirm or the cancel button of the dialog on top. */
    void answer (bool confirm)
    {
        if (auto* message = shownDialog<OrloDialog::ConfirmContent>())
            pressOn (confirm ? message->getConfirmButton() : message->getCancelButton());
        else if (auto* entry = shownDialog<OrloDialog::TextInputContent>())
            pressOn (confirm ? entry->getConfirmButton() : entry->getCancelButton());
        else
            ADD_FAILURE() << "no dialog to answer";
        editor->handleAsyncUpdate();
    }

    juce::String dialogMessage()
    {
        auto* message = shownDialog<OrloDialog::ConfirmContent>();
        return message != nullptr ? message->getMessageLabel().getText() : juce::String();
    }
};
