#pragma once

#include "engine/ColourStages.h"
#include "engine/ControlSmoothers.h"
#include "engine/GainComputer.h"
#include "engine/GainDrift.h"
#include "engine/LevelEnvelope.h"
#include "engine/SafeLimiter.h"
#include "engine/SidechainDetector.h"
#include "engine/Wobble.h"
#include "engine/Frames.h"

#include <juce_audio_basics/juce_audio_basics.h>

#include <optional>

namespace brisa
{
/** The meter values of one chunk: gain reduction (dB, -80..0) and output peak (dBFS, floor
    -100) per channel; with one channel, channel 1 repeats channel 0. */
struct ChunkMeters
{
    float gainReductionDb[2] { 0.0f, 0.0f };
    float outputPeakDb[2] { -100.0f, -100.0f };
};

/** The compressor's signal path for up to two channels: input stage, sidechain detection
    (linked, per channel or crossfaded), level envelopes, gain computer and smoother, colour
    stages, output limiter and the dry/wet mix. The owner hands it one chunk at a time together
    with a snapshot of the settings; nothing in process() allocates, locks or waits. */
class CompressorEngine
{
public:
    static constexpr int minimumChunkLength = 8192;
    static constexpr float inputPad = 0.70794576f; // -3 dB, never compensated later

    struct Setup
    {
        double sampleRate = 48000.0;
        int maximumBlockSize = 512;
        int numChannels = 2;                       // the processor's input channels
        std::optional<juce::int64> driftSeed;      // fixed seed for reproducible renders
    };

    CompressorEngine();

    /** Builds everything for a sample rate and block size; may be called again at any time. */
    void prepare (const Setup& setup, const EngineSettings& settings);

    /** The longest chunk process() accepts; 0 before prepare(). */
    int getMaximumChunkLength() const noexcept { return prepared ? dryBuffer.getNumSamples() : 0; }

    /** Processes one chunk in place (channels beyond the second are left alone). */
    ChunkMeters process (float* const* channels, int numChannels, int numSamples, const EngineSettings& settings) noexcept;

    /** Meters of audio that passes untouched: no gain reduction, peaks of the buffer. */
    static ChunkMeters measureUntouched (const float* const* channels, int numChannels, int numSamples) noexcept;

    // Inspection, for tests and tools.
    float getGain (int channel) const noexcept { return gains[channel]; }
    const LevelEnvelope& getLinkedEnvelope() const noexcept { return linked.envelope; }
    const LevelEnvelope& getChannelEnvelope (int channel) const noexcept { return perChannel[channel].envelope; }
    const DetectorCore& getLinkedDetector() const noexcept { return linked.core; }
    const DetectorCore& getChannelDetector (int channel) const noexcept { return perChannel[channel].core; }
    const SafeLimiter& getLimiter() const noexcept { return limiter; }
    bool isRunningLinked() const noexcept { return runningLinked; }
    float getLinkAmount() const noexcept { return smoothers.link.getCurrentValue(); }

private:
    /** One detector instance with its own sidechain filters and level envelope. */
    struct LinkedDetection
    {
        SidechainFilter filters[2];
        DetectorCore core;
        LevelEnvelope envelope;
    };

    struct ChannelDetection
    {
        SidechainFilter filter;
        DetectorCore core;
        LevelEnvelope envelope;
    };

    void readChunkSettings (const EngineSettings& settings, int numChannels) noexcept;
    void updateSidechainHighPass (const EngineSettings& settings) noexcept;
    void switchLinkState (bool nowLinked) noexcept;
    ChunkMeters bypassShortcut (float* const* channels, int numChannels, int numSamples) noexcept;
    void resetDynamics() noexcept;
    void copyDry (float* const* channels, int numChannels, int numSamples) noexcept;
    bool runSamples (float* const* channels, int numChannels, int numSamples) noexcept;
    bool mixDryAndWet (float* const* channels, int numChannels, int start, int count) noexcept;
    void recoverFromNonFiniteOutput() noexcept;

    // The stages of runSamples, each over a stretch of at most Scratch::length samples.
    void advanceControls (int start, int count) noexcept;
    void padInputs (int numChannels, int start, int count) noexcept;
    bool detectionResting (int numChannels, int start) const noexcept;
    void detectLevels (int numChannels, int start, int count, bool resting) noexcept;
    void followLevels (int numChannels, int start, int count, bool resting) noexcept;
    void followLevelsBySample (int numChannels, int start, int count) noexcept;
    void computeGains (int numChannels, int start, int count) noexcept;
    void colourAndOutput (int start, int count) noexcept;
    float linkAmountAt (int numChannels, int k) const noexcept;

    bool prepared = false;
    double sampleRate = 48000.0;
    float sampleRateF = 48000.0f;
    int preparedChannels = 2;

    juce::AudioBuffer<float> dryBuffer;

    ControlSmoothers smoothers;
    ChunkRamp trafo1Ramp, trafo2Ramp, vintageRamp, highPassRamp, lowPassRamp, linkRamp, limiterOnRamp,
        limiterReleaseRamp, mixRamp;

    // Per-chunk state
    bool bypassed = false, vintageFlag = false, shapeMatchFlag = false, wobbleFlag = false, runningLinked = false;
    int limiterSetting = 0;
    float compressionEven = 1.0f, compressionOdd = 1.0f;
    DetectorSettings detectorSettings;
    EnvelopeSettings envelopeSettings;
    EnvelopeShape envelopeShape;
    GainComputer gainComputer;

    // Detection, gain and colour
    float lastHighPassFrequency = -1.0f;
    LinkedDetection linked;
    ChannelDetection perChannel[2];
    float gains[2] { 1.0f, 1.0f };
    float smallestGain[2] { 1.0f, 1.0f };

    GainDrift drift;
    InputTransformer inputTransformer;
    VintageHarmonics vintageHarmonics;
    EvenSaturation evenSaturation;
    OddSaturation oddSaturation;
    OutputTransformer outputTransformer;
    OutputStage outputStage;
    SafeLimiter limiter;
    Wobble wobble;

    // Make-up gains follow their amounts; the pow runs only when an amount moves.
    struct MakeUp
    {
        float amount = std::numeric_limits<float>::quiet_NaN(), gain = 1.0f;
        float get (float newAmount, float dBAtFull, bool unityWhenOff) noexcept;

        RowFill rowFill;

        /** get() for a row of amounts; resting says they are all equal. */
        void fill (const float* amounts, float* out, int count, bool resting, float dBAtFull, bool unityWhenOff) noexcept;
    };
    MakeUp evenMakeUp, oddMakeUp, smashMakeUp, vintageMakeUp;

    /** Per-sample values handed from one stage of runSamples to the next: controls one per
        sample, audio as stereo frames (Frames.h). */
    struct Scratch
    {
        static constexpr int length = maxStretch;

        SampleRow inputGain, outputGain, even, odd, smash, releaseShape, trafo1, trafo2, vintage, limiterRelease,
            inputSaturation, mix;
        SampleRow evenMakeUp, oddMakeUp, smashMakeUp, vintageMakeUp;
        FrameRow drift, dry, padded, gain, wet, wobble;
        SampleRow level[2];
        SampleRow gainSign[3], gainTarget[3]; // linked, channel 0, channel 1

        struct Fills
        {
            RowFill inputGain, outputGain, even, odd, smash, releaseShape, trafo1, trafo2, vintage, limiterRelease, mix;
        };
        Fills fills;
    };

    Scratch scratch {};
    Float4 peaks; // largest output magnitude of the chunk, lanes L, R, L, R

    /** The samples one detector instance runs on within a stretch. */
    struct DetectorInput
    {
        float rectified[Scratch::length], sign[Scratch::length];
    };

    DetectorInput detectorInput, channelInput[2];
    SmoothedDev::Values devValues {};
    bool controlsMoving = false;
};
} // namespace brisa
