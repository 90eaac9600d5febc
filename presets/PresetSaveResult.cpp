/*
 * Maps each save code to the title and message of the box the user is shown. getUserTitle and
 * getUserMessage both go through textsFor, so the two texts always come from the same case.
 */
#include "presets/PresetSaveResult.h"

namespace
{
struct UserTexts
{
    const char* title;
    const char* message;
};

UserTexts textsFor (int code)
{
    switch (code)
    {
        case PresetSaveResult::invalidTarget:
            return { "Invalid Name", "That preset name is not valid on macOS/Windows. Remove reserved characters or trailing dots/spaces." };
        case PresetSaveResult::folderNotCreated:
            return { "Preset Folder Error", "The preset folder could not be created." };
        case PresetSaveResult::noWriteAccess:
            return { "No Write Access", "This preset location is not writable. Check folder permissions." };
        case PresetSaveResult::temporaryNotOpened:
            return { "Temporary File Error", "A temporary preset file could not be created." };
        case PresetSaveResult::writeFailed:
            return { "Write Error", "The preset data could not be written to disk." };
        case PresetSaveResult::commitFailed:
            return { "Commit Error", "The preset file could not replace the target file." };
        case PresetSaveResult::notSerialisable:
            return { "Save Failed", "The preset could not be saved." };
        // A successful save has nothing to show, so both texts are empty.
        case PresetSaveResult::saved:
            return { "", "" };
        // Any code outside the enum gets a generic title and an empty message.
        default:
            return { "Save Failed", "" };
    }
}
} // namespace

juce::String PresetSaveResult::getUserTitle() const
{
    return textsFor (code).title;
}

juce::String PresetSaveResult::getUserMessage() const
{
    return textsFor (code).message;
}
