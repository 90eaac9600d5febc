#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include "engine/CompressorEngine.h"
#include "plugin/DevTuningValues.h"
#include "plugin/EditorFlags.h"
#include "plugin/EngineSettingsReader.h"
#include "plugin/SessionState.h"
#include "plugin/SettingsSlots.h"
#include "presets/PresetManager.h"

#include <atomic>

/** One plug-in instance: owns the parameters, the developer values and the engine. */
class BrisaAudioProcessor : public juce::AudioProcessor,
                            public juce::ChangeBroadcaster,
                            private juce::AsyncUpdater,
                            public juce::AudioProcessorValueTreeState::Listener
{
public:
    BrisaAudioProcessor();
    ~BrisaAudioProcessor() override;

    //==============================================================================
    const juce::String getName() const override { return "Brisa"; }

    void prepareToPlay (double sampleRate, int samplesPerBlock) override;
    void releaseResources() override;
    void processBlock (juce::AudioBuffer<float>&, juce::MidiBuffer&) override;
    using juce::AudioProcessor::processBlock;

    double getTailLengthSeconds() const override { return 0.0; }
    bool acceptsMidi() const override { return false; }
    bool producesMidi() const override { return false; }
    bool isMidiEffect() const override { return false; }

    juce::AudioProcessorEditor* createEditor() override;
    bool hasEditor() const override { return true; }

    int getNumPrograms() override { return 1; }
    int getCurrentProgram() override { return 0; }
    void setCurrentProgram (int) override {}
    const juce::String getProgramName (int) override { return {}; }
    void changeProgramName (int, const juce::String&) override {}

    void getStateInformation (juce::MemoryBlock& destData) override;
    void setStateInformation (const void* data, int sizeInBytes) override;

    bool isBusesLayoutSupported (const BusesLayout& layouts) const override;

    //==============================================================================
    juce::AudioProcessorValueTreeState& getValueTreeState() noexcept { return parameters; }

    /** Coalesces state changes from any thread into one change message on the message thread. */
    void notifyStateChanged() noexcept;

    /** The preset library; it lives as long as the processor. */
    PresetManager* getPresetManager() noexcept { return presetManager.get(); }

    /** The A/B settings slots (switch, copy, reset, modified flags, baselines). */
    SettingsSlots& getSlots() noexcept { return slots; }

    // Developer tuning values, addressed by their exact names.
    DevTuningValues& getDevValues() noexcept { return devValues; }
    std::atomic<float>* findDevValue (const juce::String& name) noexcept;
    float getDevValue (const juce::String& name) const noexcept;
    void setDevValue (const juce::String& name, float value) noexcept;
    bool getDevBool (const juce::String& name) const noexcept;
    void setDevBool (const juce::String& name, bool on) noexcept;

    // Editor flags, saved with the session.
    bool isInfoPanelVisible() const noexcept { return editorFlags.infoPanelVisible.load(); }
    void setInfoPanelVisible (bool visible) noexcept { editorFlags.infoPanelVisible = visible; }
    bool areShortcutsEnabled() const noexcept { return editorFlags.shortcutsEnabled.load(); }
    void setShortcutsEnabled (bool enabled) noexcept { editorFlags.shortcutsEnabled = enabled; }

    // Meter values published by the audio thread once per chunk.
    float getGainReductionDb (int channel) const noexcept;
    float getOutputPeakDb (int channel) const noexcept;
    int getMeterUpdateCount() const noexcept { return meterUpdateCount.load(); }

    /** Makes every following prepareToPlay seed the gain drift with this value, so renders
        repeat bit for bit (tests, offline rendering). Without it the seed is random. */
    void setFixedDriftSeed (juce::int64 seed) noexcept;
    void clearFixedDriftSeed() noexcept { driftSeedFixed = false; }

    void parameterChanged (const juce::String& parameterID, float newValue) override;

private:
    void handleAsyncUpdate() override;
    void resetMeters() noexcept;
    void publishMeters (const brisa::ChunkMeters& meters) noexcept;
    void loadStartupPreset();

    /** Change notifications raised off the message thread (audio or host threads) only set the
        pending flag: posting a message there could block. This poller hands them over. */
    struct OffThreadNotificationPoller : juce::Timer
    {
        explicit OffThreadNotificationPoller (BrisaAudioProcessor& p) : owner (p) {}
        void timerCallback() override;
        BrisaAudioProcessor& owner;
    };

    juce::AudioProcessorValueTreeState parameters;
    SettingsSlots slots;
    EditorFlags editorFlags;
    SessionState session;
    juce::ValueTree defaultTree;

    std::atomic<bool> changeNotifyPending { false };
    std::atomic<bool> offThreadNotification { false };
    OffThreadNotificationPoller notificationPoller { *this };

    std::unique_ptr<PresetManager> presetManager;

    DevTuningValues devValues;

    std::atomic<float> gainReductionDb[2] {};
    std::atomic<float> outputPeakDb[2] {};
    std::atomic<int> meterUpdateCount { 0 };

    EngineSettingsReader engineSettingsReader;
    brisa::EngineSettings engineSettings;
    brisa::CompressorEngine engine;
    std::atomic<bool> driftSeedFixed { false };
    std::atomic<juce::int64> fixedDriftSeed { 0 };

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (BrisaAudioProcessor)
};
