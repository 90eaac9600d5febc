#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

// The built VST3 of this platform loaded through JUCE's own hosting, as a host of that platform
// loads it, and what such a host learns of it.

/** A fresh instance of the first plug-in the format finds at the identifier (a file, a
    folder or a URI); fails the calling test (and returns null) when none loads. */
std::unique_ptr<juce::AudioPluginInstance> loadFirstPluginAt (juce::AudioPluginFormat& format, const juce::String& identifier,
                                                              double sampleRate, int blockSize);

/** The VST3 the tests load: the one built beside them, or an installed copy named by the
    variable BRISA_TEST_VST3 (the packaging tests load what an installer or archive put in place).
    On Windows JUCE's VST3 hosting takes the module inside the bundle
    (Contents/x86_64-win/Brisa.vst3); on Linux the bundle folder. */
juce::String vst3UnderTest();

/** A fresh instance of the VST3 under test; fails the calling test (and returns null) when it
    cannot be found or loaded. */
std::unique_ptr<juce::AudioPluginInstance> loadBuiltVst3 (double sampleRate, int blockSize);

/** The host parameter of that name, or null. */
juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name);

/** Lets parameter changes made through the host reach the plug-in: one silent block and a
    short turn of the message loop. */
void settle (juce::AudioPluginInstance& plugin);

/** What a host learns of the plug-in, one fact a line: identity, the bus layouts it accepts,
    and each parameter's name, unit, steps, default and value texts. Numbers are written to a
    precision that the last bit of a platform's maths functions cannot change. */
juce::StringArray describe (juce::AudioPluginInstance& plugin);

/** A fixed stereo test signal at 48 kHz: decaying 110 Hz bursts four times a second over a
    220 Hz tone, the right channel a little quieter. Made with additions and multiplications
    alone, which IEEE arithmetic gives bit for bit on every platform (the maths functions of
    two C runtimes may differ in a last bit). */
void fillWithExchangeSignal (juce::AudioBuffer<float>& buffer);

/** True when every sample is finite and not denormal. */
bool isCleanAudio (const juce::AudioBuffer<float>& buffer);

/** Stereo audio as raw 32-bit floats, little-endian, the channels interleaved. */
bool writeRawStereo (const juce::File& file, const juce::AudioBuffer<float>& audio);
juce::AudioBuffer<float> readRawStereo (const juce::File& file);
