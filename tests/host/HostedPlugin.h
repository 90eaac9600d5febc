#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <memory>

/** The plug-in formats under test, as built by this project. */
enum class HostedFormat { vst3, lv2 };

const char* formatName (HostedFormat format);

/** Loads a fresh instance of the built plug-in through JUCE's hosting of the given format.
    Fails the calling test (and returns null) when the binary cannot be found or loaded. */
std::unique_ptr<juce::AudioPluginInstance> loadBrisa (HostedFormat format, double sampleRate = 48000.0,
                                                      int blockSize = 512);

/** True when every sample is finite and not denormal. */
bool isCleanAudio (const juce::AudioBuffer<float>& buffer);

/** Prepares the plug-in and runs one block of the drum-like signal through it. */
juce::AudioBuffer<float> processOneDrumBlock (juce::AudioPluginInstance& plugin, int numChannels,
                                             double sampleRate, int blockSize);

/** A test signal: a decaying 110 Hz burst every quarter second over a low tone, loud
    enough to make the compressor work. */
void fillWithDrumLikeSignal (juce::AudioBuffer<float>& buffer, double sampleRate, juce::int64 startSample);
