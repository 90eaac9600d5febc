#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "plugin/EditorFlags.h"
#include "plugin/SettingsSlots.h"

#include <optional>

/** The block a host stores in its session: both settings slots with their preset keys,
    modified flags and baselines, the active slot, the plug-in's Bypass and the editor flags,
    as a "BrisaState" XML document in JUCE's binary XML wrapper. Older sessions that hold only a
    bare "PARAMETERS_V2" tree are read too. Sessions saved by one build must load in another. */
class SessionState
{
public:
    SessionState (SettingsSlots& slots, juce::AudioProcessorValueTreeState& parameters,
                  EditorFlags& editorFlags, std::function<void()> notifyStateChanged);

    void save (juce::MemoryBlock& destination);
    void restore (const void* data, int sizeInBytes);

    /** Baseline list as stored: nine decimals per value, comma separated. */
    static juce::String formatBaseline (const SettingsSlots::Baseline& values);
    /** Accepts exactly 17 comma-separated values; anything else is rejected. */
    static std::optional<SettingsSlots::Baseline> parseBaseline (const juce::String& text);
    /** Decodes a slot's base-64 text, refusing a declared size the text cannot hold. */
    static juce::MemoryBlock decodeSlotText (const juce::String& text);

private:
    void restoreSession (const juce::XmlElement& root);
    void restoreBareParameterTree (const juce::XmlElement& root);
    juce::MemoryBlock normaliseSlotState (const juce::MemoryBlock& decoded) const;
    void setBypassAsHostGesture (bool on);

    SettingsSlots& slots;
    juce::AudioProcessorValueTreeState& parameters;
    EditorFlags& flags;
    std::function<void()> notify;
};
