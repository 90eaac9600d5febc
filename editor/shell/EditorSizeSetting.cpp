#include "EditorSizeSetting.h"

#include "kit/look/EditorSizes.h"

namespace
{
juce::PropertiesFile::Options storedAsXml()
{
    juce::PropertiesFile::Options options;
    options.storageFormat = juce::PropertiesFile::storeAsXML;
    options.millisecondsBeforeSaving = -1; // written when asked, never on a timer
    return options;
}

bool isPlainDecimal (const juce::String& text)
{
    // An optional sign, digits with at most one decimal point, and at least one digit.
    const auto body = text.startsWithChar ('-') || text.startsWithChar ('+') ? text.substring (1) : text;
    return body.containsAnyOf ("0123456789") && body.containsOnly ("0123456789.")
           && body.indexOfChar ('.') == body.lastIndexOfChar ('.');
}
} // namespace

EditorSizeSetting::EditorSizeSetting (juce::File settingsFile) : file (std::move (settingsFile))
{
}

juce::File EditorSizeSetting::userApplicationDataFolder()
{
    return juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory);
}

juce::File EditorSizeSetting::defaultFile (const juce::File& applicationDataFolder)
{
    // Without an application-data folder there is no file: the path would otherwise start at the
    // drive's root, and saving would make folders there.
    if (applicationDataFolder == juce::File())
        return {};

    return applicationDataFolder.getChildFile ("orloDSP").getChildFile ("Brisa").getChildFile ("Editor.settings");
}

float EditorSizeSetting::load() const
{
    if (! file.existsAsFile())
        return EditorSizes::standard;

    const juce::PropertiesFile properties (file, storedAsXml());
    return sizeFromText (properties.getValue (key));
}

bool EditorSizeSetting::save (float size) const
{
    // Saving makes the folders on the way.
    if (file == juce::File())
        return false;

    juce::PropertiesFile properties (file, storedAsXml());
    properties.setValue (key, (double) EditorSizes::sanitised (size));
    return properties.save();
}

float EditorSizeSetting::sizeFromText (const juce::String& text)
{
    const auto trimmed = text.trim();
    return isPlainDecimal (trimmed) ? EditorSizes::sanitised (trimmed.getDoubleValue()) : EditorSizes::standard;
}
