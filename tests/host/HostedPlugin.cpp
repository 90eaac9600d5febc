/*
 * Implements the helpers the host tests share: loading the built plug-in through JUCE's VST3 or
 * LV2 hosting, finding its parameters by the names hosts show, producing and running a test
 * signal, and reading or writing the editor's size setting. For LV2, the folder from
 * lv2FolderUnderTest is scanned before the plug-in is loaded by URI. The three size helpers all
 * resolve the same file through editorSizeSettingsFile, so what storeEditorSize writes is what
 * storedEditorSize reads back.
 */
#include "host/HostedPlugin.h"

#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>

const char* formatName (HostedFormat format)
{
    return format == HostedFormat::vst3 ? "VST3" : "LV2";
}

juce::File lv2FolderUnderTest()
{
    // The environment variable wins when set; otherwise the build's own folder is used.
    return juce::File (juce::SystemStats::getEnvironmentVariable ("BRISA_TEST_LV2_FOLDER", BRISA_LV2_FOLDER));
}

std::unique_ptr<juce::AudioPluginInstance> loadBrisa (HostedFormat format, double sampleRate, int blockSize)
{
    if (format == HostedFormat::vst3)
        return loadBuiltVst3 (sampleRate, blockSize);

    // LV2 plug-ins are found by URI once their folder has been scanned.
    juce::LV2PluginFormat pluginFormat;
    // The second argument asks for a recursive search, so the bundle may sit below the folder
    // itself.
    pluginFormat.searchPathsForPlugins (juce::FileSearchPath (lv2FolderUnderTest().getFullPathName()), true, false);

    return loadFirstPluginAt (pluginFormat, BRISA_LV2_URI, sampleRate, blockSize);
}

juce::AudioProcessorParameter& parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    for (auto* parameter : plugin.getParameters())
        if (parameter != plugin.getBypassParameter() && parameter->getName (64) == name)
            return *parameter;
    throw std::logic_error ("no parameter " + name.toStdString());
}

void setFromText (juce::AudioProcessorParameter& parameter, const juce::String& text)
{
    parameter.setValueNotifyingHost (parameter.getValueForText (text));
}

bool showsSomething (const juce::Image& picture)
{
    // Each pixel is compared with the top-left one; a picture with zero width or height returns
    // false.
    for (int y = 0; y < picture.getHeight(); ++y)
        for (int x = 0; x < picture.getWidth(); ++x)
            if (picture.getPixelAt (x, y) != picture.getPixelAt (0, 0))
                return true;
    return false;
}

void fillWithDrumLikeSignal (juce::AudioBuffer<float>& buffer, double sampleRate, juce::int64 startSample)
{
    // At 48000 Hz the period is 12000 samples, so sample 12005 lies 5 samples after its hit.
    const auto period = (juce::int64) (sampleRate * 0.25);

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        const auto n = startSample + i;
        const auto t = (double) n / sampleRate;
        // Using the absolute sample index keeps successive blocks continuous when callers pass the
        // running sample count as startSample.
        const auto sinceHit = (double) (n % period) / sampleRate;
        // The burst decays as e^(-30 t): after 0.1 s it is at about 0.05 of its start.
        const auto hit = std::exp (-sinceHit * 30.0) * std::sin (2.0 * juce::MathConstants<double>::pi * 110.0 * sinceHit);
        const auto tone = 0.2 * std::sin (2.0 * juce::MathConstants<double>::pi * 220.0 * t);

        for (int c = 0; c < buffer.getNumChannels(); ++c)
            buffer.setSample (c, i, (float) (0.8 * hit + tone * (c == 0 ? 1.0 : 0.9)));
    }
}

juce::AudioBuffer<float> processOneDrumBlock (juce::AudioPluginInstance& plugin, int numChannels,
                                             double sampleRate, int blockSize)
{
    // Preparing on every call lets the same instance be reused at another rate or block size; the
    // signal starts at sample 0, on a hit.
    plugin.prepareToPlay (sampleRate, blockSize);
    juce::AudioBuffer<float> buffer (numChannels, blockSize);
    fillWithDrumLikeSignal (buffer, sampleRate, 0);
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    return buffer;
}

juce::File editorSizeSettingsFile (const juce::File& applicationData)
{
    return applicationData.getChildFile ("orloDSP/Brisa/Editor.settings");
}

void storeEditorSize (float size, const juce::File& applicationData)
{
    const auto file = editorSizeSettingsFile (applicationData);
    file.getParentDirectory().createDirectory();
    file.replaceWithText (R"(<?xml version="1.0" encoding="UTF-8"?>)" "\n"
                          R"(<PROPERTIES><VALUE name="scale" val=")" + juce::String (size) + "\"/></PROPERTIES>\n");
}

double storedEditorSize (const juce::File& applicationData)
{
    const auto xml = juce::parseXML (editorSizeSettingsFile (applicationData));
    const auto* value = xml != nullptr ? xml->getChildByAttribute ("name", "scale") : nullptr;
    // A missing file, unparsable XML or no "scale" entry all give 0.0.
    return value != nullptr ? value->getDoubleAttribute ("val") : 0.0;
}
