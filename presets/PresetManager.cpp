#include "presets/PresetManager.h"

#include "presets/PresetDocument.h"
#include "presets/PresetPaths.h"
#include "presets/SafeFileWriter.h"

namespace
{
constexpr size_t saveBufferSize = 32768;

juce::File presetsRootBelow (const juce::File& applicationDataFolder, const juce::String& productName)
{
    // Without an application-data folder every path stays empty and every file operation fails,
    // rather than falling back to a folder the user never chose.
    if (applicationDataFolder == juce::File())
        return {};

    return applicationDataFolder.getChildFile ("orloDSP").getChildFile (productName).getChildFile ("Presets");
}

juce::File childOf (const juce::File& folder, const char* name)
{
    return folder == juce::File() ? juce::File() : folder.getChildFile (name);
}

PresetSaveResult failure (int code, const char* detail)
{
    return { code, detail };
}

PresetSaveResult resultOfWrite (FileWriteStage stage)
{
    switch (stage)
    {
        case FileWriteStage::done:               return {};
        case FileWriteStage::folderNotCreated:   return failure (PresetSaveResult::folderNotCreated, "Failed to create preset parent directory.");
        case FileWriteStage::noWriteAccess:      return failure (PresetSaveResult::noWriteAccess, "Write access denied for preset target.");
        case FileWriteStage::temporaryNotOpened: return failure (PresetSaveResult::temporaryNotOpened, "Failed to open temporary preset file.");
        case FileWriteStage::writeFailed:        return failure (PresetSaveResult::writeFailed, "Failed while writing temporary preset file.");
        case FileWriteStage::replaceFailed:      return failure (PresetSaveResult::commitFailed, "Failed to replace preset target with temporary file.");
        case FileWriteStage::targetMissing:      return failure (PresetSaveResult::commitFailed, "Preset file missing after commit.");
    }

    return failure (PresetSaveResult::commitFailed, "Preset file missing after commit.");
}
} // namespace

PresetManager::PresetManager (juce::AudioProcessorValueTreeState& tree, const juce::String& product,
                              const juce::File& applicationDataFolder)
    : parameterTree (tree),
      productName (product),
      presetsRoot (presetsRootBelow (applicationDataFolder, product)),
      factoryFolder (childOf (presetsRoot, PresetPaths::factoryFolderName)),
      userFolder (childOf (presetsRoot, PresetPaths::userFolderName)),
      installer (presetsRoot)
{
    if (presetsRoot == juce::File())
        return;

    ensureFolderExists (presetsRoot);
    ensureFolderExists (factoryFolder);
    ensureFolderExists (userFolder);

    installFactoryPresets();
    syncShippedPresets();

    // Should the compiled-in Default not reach the disk, the layout defaults become the Default.
    const auto defaultFile = factoryFolder.getChildFile ("Default.orlo");
    if (! defaultFile.existsAsFile())
        savePresetFile (defaultFile);
}

juce::File PresetManager::getUserApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

//==============================================================================
std::unique_ptr<juce::XmlElement> PresetManager::createPresetXml() const
{
    return ::createPresetXml (parameterTree);
}

void PresetManager::loadPresetFile (const juce::File& file)
{
    ::loadPresetFile (parameterTree, file);
}

//==============================================================================
juce::File PresetManager::resolvePresetFile (const juce::String& key) const
{
    // Keys are resolved by their text inside the root, so a typed or stored key cannot climb out,
    // while folders and files the user linked in are followed wherever they lead.
    const auto relative = PresetPaths::normalisePresetKey (key);

    if (presetsRoot == juce::File() || ! PresetPaths::isContainedRelativePath (relative))
        return {};

    if (! relative.containsChar ('/'))
    {
        const auto file = PresetPaths::childByPath (userFolder, relative + PresetPaths::extension);
        return file.existsAsFile() ? file : juce::File();
    }

    return PresetPaths::childByPath (presetsRoot, relative + PresetPaths::extension);
}

juce::StringArray PresetManager::listPresetKeys() const
{
    juce::StringArray keys;

    if (! presetsRoot.isDirectory())
        return keys;

    const auto files = presetsRoot.findChildFiles (juce::File::findFiles, true, juce::String ("*") + PresetPaths::extension,
                                                   juce::File::FollowSymlinks::noCycles);

    for (const auto& file : files)
    {
        auto relative = file.getRelativePathFrom (presetsRoot);
        relative = relative.substring (0, relative.lastIndexOfIgnoreCase (PresetPaths::extension)).replaceCharacter ('\\', '/');

        // Only keys that lead back to their file are listed, so whatever the list shows loads.
        if (relative.containsChar ('/') && resolvePresetFile (relative) == file)
            keys.add (relative);
    }

    keys.sort (true);
    return keys;
}

//==============================================================================
PresetSaveResult PresetManager::checkPresetTarget (const juce::File& file) const
{
    const auto folder = file.getParentDirectory();

    if (file == juce::File() || ! ensureFolderExists (folder))
        return resultOfWrite (FileWriteStage::folderNotCreated);

    if (! hasWriteAccess (file.existsAsFile() ? file : folder))
        return resultOfWrite (FileWriteStage::noWriteAccess);

    return {};
}

PresetSaveResult PresetManager::savePresetFile (const juce::File& file) const
{
    if (auto check = checkPresetTarget (file); ! check.wasSaved())
        return check;

    const auto document = createPresetXml();
    if (document == nullptr)
        return failure (PresetSaveResult::notSerialisable, "Could not serialise preset state.");

    const auto bytes = presetFileBytes (*document);
    return resultOfWrite (writeThroughTemporaryFile (file, bytes.getData(), bytes.getSize(), saveBufferSize));
}

PresetSaveResult PresetManager::saveUserPreset (const juce::String& key) const
{
    if (! key.startsWithIgnoreCase (PresetPaths::userKeyPrefix))
        return failure (PresetSaveResult::invalidTarget, "Preset target must be inside User/.");

    // Without an application-data folder there is no folder to save in; the name is not at fault.
    if (presetsRoot == juce::File())
        return resultOfWrite (FileWriteStage::folderNotCreated);

    const auto file = resolvePresetFile (key);
    if (file == juce::File() || ! file.isAChildOf (userFolder))
        return failure (PresetSaveResult::invalidTarget, "Invalid user preset path.");

    // A preset file the user linked in is written where the link leads; replacing the link
    // itself would cut the preset off from the user's own copy.
    if (auto result = savePresetFile (PresetPaths::linkedFileOf (file)); ! result.wasSaved())
        return result;

    if (! file.existsAsFile() || file.getSize() <= 0)
        return failure (PresetSaveResult::commitFailed, "Preset file missing after save.");

    return {};
}

void PresetManager::deleteUserPreset (const juce::String& key) const
{
    // A linked preset loses its link only; the file it leads to stays where the user keeps it.
    const auto file = resolvePresetFile (key);

    if (file.existsAsFile() && file.isAChildOf (userFolder))
        file.deleteFile();
}

//==============================================================================
bool PresetManager::installFactoryPresets() const
{
    const auto defaultFile = resolvePresetFile (PresetPaths::defaultPresetKey);

    if (defaultFile == juce::File() || ! FactoryPresetInstaller::claimProcessInstall())
        return defaultFile.existsAsFile();

    return installer.installInto (defaultFile.getParentDirectory());
}

void PresetManager::syncShippedPresets (const FactoryPresetList& list) const
{
    if (presetsRoot != juce::File())
        installer.syncShippedPresets (list);
}
