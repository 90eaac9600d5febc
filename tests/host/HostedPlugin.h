#pragma once

#include "exchange/HostedVst3.h"

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in formats under test, as built by this project. */
enum class HostedFormat { vst3, lv2 };

const char* formatName (HostedFormat format);

/** The folder the LV2 plug-in under test is found in: the build's, or an installed one named by
    the variable BRISA_TEST_LV2_FOLDER (the packaging tests load what an archive or the Debian
    package put in place). */
juce::File lv2FolderUnderTest();

/** Loads a fresh instance of the built plug-in through JUCE's hosting of the given format.
    Fails the calling test (and returns null) when the binary cannot be found or loaded. */
std::unique_ptr<juce::AudioPluginInstance> loadBrisa (HostedFormat format, double sampleRate = 48000.0,
                                                      int blockSize = 512);

/** One of the plug-in's own parameters by the name hosts show. The formats give them their own
    IDs and order (VST3 numbers them in the plug-in's order, LV2 orders its ports its own way),
    and both add the framework's host bypass beside the plug-in's "Bypass", which is skipped.
    Throws, failing the calling test, when there is none. */
juce::AudioProcessorParameter& parameterNamed (juce::AudioPluginInstance& plugin, const juce::String& name);

/** Sets a parameter from the text a user would type, in the parameter's own unit. */
void setFromText (juce::AudioProcessorParameter& parameter, const juce::String& text);

/** True when a picture holds more than one colour: a window has painted there. */
bool showsSomething (const juce::Image& picture);

/** Prepares the plug-in and runs one block of the drum-like signal through it. */
juce::AudioBuffer<float> processOneDrumBlock (juce::AudioPluginInstance& plugin, int numChannels,
                                             double sampleRate, int blockSize);

/** A test signal: a decaying 110 Hz burst every quarter second over a low tone, loud
    enough to make the compressor work. */
void fillWithDrumLikeSignal (juce::AudioBuffer<float>& buffer, double sampleRate, juce::int64 startSample);

/** The editor's size setting as the built plug-in reads it, under an application-data folder
    (by default the test program's own, in its temporary HOME). */
juce::File editorSizeSettingsFile (const juce::File& applicationData
                                   = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));

/** Writes the size into the file as a user's earlier choice leaves it. */
void storeEditorSize (float size, const juce::File& applicationData
                                  = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));

/** The size the file holds, 0 when it holds none. */
double storedEditorSize (const juce::File& applicationData
                         = juce::File::getSpecialLocation (juce::File::userApplicationDataDirectory));
