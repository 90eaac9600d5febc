/*
 * Wires one plug-in instance together. The constructor builds the parameter tree, then the A/B
 * slots and session that refer to it, loads the start-up preset, seeds both slots and their
 * baselines from it, and only then listens to the tracked parameters. On the audio thread,
 * processBlock cuts each block into engine chunks, reads the settings once per chunk and publishes
 * meters into atomics for the editor. State changes from any thread are merged into one change
 * message through a pending flag, the async updater and a 20 ms poller. Saving and restoring host
 * state go through SessionState.
 */
#include "plugin/BrisaAudioProcessor.h"

#include "editor/shell/BrisaAudioProcessorEditor.h"
#include "parameters/ParameterLayout.h"
#include "presets/PresetPaths.h"

#include <cmath>

namespace
{
// The resting value of the peak meters, stored by resetMeters.
constexpr float meterPeakFloorDb = -100.0f;
} // namespace

// Members are initialised in header order: parameters comes before slots, editorFlags before
// session, and devValues before engineSettingsReader. Every reference passed here therefore points
// to a member that is already built.
BrisaAudioProcessor::BrisaAudioProcessor()
    : AudioProcessor (BusesProperties()
                          .withInput ("Input", juce::AudioChannelSet::stereo(), true)
                          .withOutput ("Output", juce::AudioChannelSet::stereo(), true)),
      parameters (*this, nullptr, parameterTreeType(), createParameterLayout()),
      slots (parameters, [this] { notifyStateChanged(); }),
      session (slots, parameters, editorFlags, [this] { notifyStateChanged(); }),
      engineSettingsReader (parameters, devValues)
{
    // The layout defaults are copied before any preset loads, so loadStartupPreset can fall back
    // to them.
    defaultTree = parameters.copyState();
    presetManager = std::make_unique<PresetManager> (parameters, "Brisa");
    resetMeters();

    // The preset loads before the slot captures below, so both slots start from its values.
    loadStartupPreset();
    slots.setPresetKey (0, PresetPaths::defaultPresetKey);
    slots.setPresetKey (1, PresetPaths::defaultPresetKey);

    // Both slots start as identical copies of the start-up settings.
    slots.setStateA (true);
    for (int slot = 0; slot < 2; ++slot)
    {
        juce::MemoryBlock captured;
        slots.captureLiveState (captured);
        slots.setStoredState (slot, captured);
    }

    // Listeners are added only now, so the preset load and the captures above never reach
    // slots.parameterChanged.
    slots.connectTrackedParameters();
    // Only IDs whose tracked parameter resolved get a listener.
    for (int i = 0; i < TrackedParameters::count; ++i)
        if (slots.getTrackedParameter (i) != nullptr)
            parameters.addParameterListener (TrackedParameters::ids[i], this);

    // The baselines are taken from the same live state that was just stored in both slots.
    slots.captureBaselineFromLive (0);
    slots.captureBaselineFromLive (1);

    // Every 20 ms, the poller forwards notifications raised off the message thread.
    notificationPoller.startTimer (20);
}

BrisaAudioProcessor::~BrisaAudioProcessor()
{
    // The poller stops and the pending update is cancelled first, so no callback runs while the
    // members below are torn down.
    notificationPoller.stopTimer();
    cancelPendingUpdate();
    // Clearing the flag here mirrors releaseResources, so a cancelled update leaves no pending
    // state behind.
    changeNotifyPending = false;

    for (auto* id : TrackedParameters::ids)
        parameters.removeParameterListener (id, this);

    presetManager.reset();
}

void BrisaAudioProcessor::loadStartupPreset()
{
    // An empty File means the default key did not resolve.
    const auto defaultPreset = presetManager->resolvePresetFile (PresetPaths::defaultPresetKey);

    // A missing or unreadable Default is no error: the layout defaults stand in.
    if (defaultPreset != juce::File() && defaultPreset.existsAsFile())
        presetManager->loadPresetFile (defaultPreset);
    else
        parameters.replaceState (defaultTree.createCopy());
}

//==============================================================================
bool BrisaAudioProcessor::isBusesLayoutSupported (const BusesLayout& layouts) const
{
    const auto output = layouts.getMainOutputChannelSet();

    // Only mono or stereo is accepted, and the input must match the output, so mono in with stereo
    // out is refused.
    if (output != juce::AudioChannelSet::mono() && output != juce::AudioChannelSet::stereo())
        return false;

    return layouts.getMainInputChannelSet() == output;
}

juce::AudioProcessorEditor* BrisaAudioProcessor::createEditor()
{
    return new BrisaAudioProcessorEditor (*this);
}

//==============================================================================
void BrisaAudioProcessor::prepareToPlay (double sampleRate, int samplesPerBlock)
{
    brisa::CompressorEngine::Setup setup;
    setup.sampleRate = sampleRate;
    setup.maximumBlockSize = samplesPerBlock;
    setup.numChannels = getTotalNumInputChannels();
    // Without a fixed seed, the Setup keeps its own drift seed.
    if (driftSeedFixed.load())
        setup.driftSeed = fixedDriftSeed.load();

    // The settings are read before prepare, so the engine starts from the current parameter
    // values.
    engineSettingsReader.read (engineSettings);
    engine.prepare (setup, engineSettings);
}

void BrisaAudioProcessor::setFixedDriftSeed (juce::int64 seed) noexcept
{
    fixedDriftSeed = seed;
    driftSeedFixed = true;
}

void BrisaAudioProcessor::releaseResources()
{
    cancelPendingUpdate();
    // Without this reset, a cancelled update would leave changeNotifyPending true, and every later
    // notifyStateChanged would return early and send nothing.
    changeNotifyPending = false;
    offThreadNotification = false;
}

void BrisaAudioProcessor::processBlock (juce::AudioBuffer<float>& buffer, juce::MidiBuffer&)
{
    juce::ScopedNoDenormals noDenormals;

    const int numSamples = buffer.getNumSamples();
    // The engine takes at most two channels; any further channels are not touched.
    const int numChannels = juce::jmin (buffer.getNumChannels(), 2);
    if (numSamples <= 0 || numChannels <= 0)
        return;

    // Parameters are read once per chunk; host blocks longer than the engine's chunk are split.
    const int chunk = engine.getMaximumChunkLength();
    // When the engine reports no chunk length, the buffer goes to measureUntouched instead of
    // process, and its meters are still published.
    if (chunk <= 0)
    {
        publishMeters (brisa::CompressorEngine::measureUntouched (buffer.getArrayOfReadPointers(), numChannels, numSamples));
        return;
    }

    float* const* channels = buffer.getArrayOfWritePointers();
    for (int offset = 0; offset < numSamples; offset += chunk)
    {
        // Mono passes a null second pointer. For 1000 samples with a chunk of 256, the offsets are
        // 0, 256, 512 and 768, and the last chunk is 232 samples long.
        float* chunkChannels[2] { channels[0] + offset, numChannels > 1 ? channels[1] + offset : nullptr };
        // Because settings are read again for each chunk, parameter changes take effect at chunk
        // boundaries inside a host block.
        engineSettingsReader.read (engineSettings);
        publishMeters (engine.process (chunkChannels, numChannels, juce::jmin (chunk, numSamples - offset), engineSettings));
    }
}

void BrisaAudioProcessor::publishMeters (const brisa::ChunkMeters& meters) noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        gainReductionDb[c].store (meters.gainReductionDb[c]);
        outputPeakDb[c].store (meters.outputPeakDb[c]);
    }
    // The count rises once per published chunk, so a reader can tell whether anything new has
    // arrived since its last look.
    meterUpdateCount.fetch_add (1);
}

void BrisaAudioProcessor::resetMeters() noexcept
{
    for (int c = 0; c < 2; ++c)
    {
        gainReductionDb[c].store (0.0f);
        outputPeakDb[c].store (meterPeakFloorDb);
    }
    meterUpdateCount.store (0);
}

float BrisaAudioProcessor::getGainReductionDb (int channel) const noexcept
{
    // Any non-zero channel reads the second slot, so a bad index such as -1 still stays inside the
    // array.
    return gainReductionDb[channel != 0 ? 1 : 0].load();
}

float BrisaAudioProcessor::getOutputPeakDb (int channel) const noexcept
{
    return outputPeakDb[channel != 0 ? 1 : 0].load();
}

//==============================================================================
void BrisaAudioProcessor::notifyStateChanged() noexcept
{
    // Only the first caller since the last delivered message goes on. Later calls are merged into
    // it until handleAsyncUpdate clears the flag.
    if (changeNotifyPending.exchange (true))
        return;

    // On the message thread the update is posted directly. Elsewhere only a flag is set, and the
    // poller posts it within about 20 ms.
    if (juce::MessageManager::existsAndIsCurrentThread())
        triggerAsyncUpdate();
    else
        offThreadNotification = true;
}

void BrisaAudioProcessor::OffThreadNotificationPoller::timerCallback()
{
    // exchange clears the flag, so each off-thread request triggers one update.
    if (owner.offThreadNotification.exchange (false))
        owner.triggerAsyncUpdate();
}

void BrisaAudioProcessor::handleAsyncUpdate()
{
    // The flag is cleared before sending, so a change made while listeners react raises a fresh
    // message.
    if (changeNotifyPending.exchange (false))
        sendChangeMessage();
}

void BrisaAudioProcessor::parameterChanged (const juce::String& parameterID, float)
{
    // The new value is dropped; the slots receive only the ID.
    slots.parameterChanged (parameterID);
}

//==============================================================================
void BrisaAudioProcessor::getStateInformation (juce::MemoryBlock& destData)
{
    session.save (destData);
}

void BrisaAudioProcessor::setStateInformation (const void* data, int sizeInBytes)
{
    session.restore (data, sizeInBytes);
}

//==============================================================================
std::atomic<float>* BrisaAudioProcessor::findDevValue (const juce::String& name) noexcept
{
    // The name is passed as raw UTF-8 and must match a table entry exactly, case included.
    return devValues.find (name.toRawUTF8());
}

float BrisaAudioProcessor::getDevValue (const juce::String& name) const noexcept
{
    return devValues.get (name.toRawUTF8());
}

void BrisaAudioProcessor::setDevValue (const juce::String& name, float value) noexcept
{
    devValues.set (name.toRawUTF8(), value);
}

bool BrisaAudioProcessor::getDevBool (const juce::String& name) const noexcept
{
    return devValues.getBool (name.toRawUTF8());
}

void BrisaAudioProcessor::setDevBool (const juce::String& name, bool on) noexcept
{
    devValues.setBool (name.toRawUTF8(), on);
}

//==============================================================================
juce::AudioProcessor* JUCE_CALLTYPE createPluginFilter()
{
    auto* processor = new BrisaAudioProcessor();

    // The gain drift is seeded randomly, so two renders of a hosted plug-in never match bit for
    // bit. A seed given in BRISA_DRIFT_SEED fixes it, as brisa-render's --seed does: the checks
    // that compare the plug-in built for two platforms render through their hosts this way.
    const auto seed = juce::SystemStats::getEnvironmentVariable ("BRISA_DRIFT_SEED", {});
    // The seed is used only when the text holds digits and minus signs with at least one digit. An
    // unset or non-numeric variable leaves the seed random.
    if (seed.containsOnly ("-0123456789") && seed.containsAnyOf ("0123456789"))
        processor->setFixedDriftSeed (seed.getLargeIntValue());

    return processor;
}
