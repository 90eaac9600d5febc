#pragma once

#include "engine/AttackPower.h"
#include "engine/EngineMath.h"
#include "engine/EngineSettings.h"
#include "engine/SidechainDetector.h"
#include "engine/SmoothedDevValues.h"

namespace brisa
{
/** Envelope constants read once per chunk (the parameters and the unsmoothed developer values). */
struct EnvelopeSettings
{
    float sampleRate = 48000.0f, inverseSampleRate = 1.0f / 48000.0f;
    float threshold = 1.0f;            // linear threshold
    float inverseThreshold = 1.0f;     // 1 / threshold, and the release depth's scales:
    float depthScale = 0.5f, spreadScale = 0.5f; // 1 / max (2 threshold, 1e-6 and 1e-9)
    float releaseTime = 0.0f;          // tau of the gain smoother's release, seconds
    float releaseCoefficient = 0.0f;   // rho
    float releasePosition = 0.0f;      // how long the "Release" setting is, 0..1
    float fastAttack = 0.0f, slowAttack = 0.0f, attackBlend = 0.7f, attackCurve = 1.0f;
    float holdMs = 0.5f, overshoot = 0.03f, rippleDamp = 0.65f;
    float depthCoupling = 0.8f, attackReleaseCoupling = 0.35f, hitCoefficient = 0.0f;
    float hangMs = 0.0f, floorDrag = 0.03f, bounceAmount = 0.01f;
    float tailStart = 0.55f, tailStretch = 1.0f, tailCurvature = 1.0f, tailFloor = 0.0f;
    float tailBloom = 0.0f, tailMemory = 0.0f, tailAsym = 0.0f, tailDrag = 0.0f, tailReset = 1.0f;
    float attackAsym = 0.02f;          // the unsmoothed "DevAttackAsym"
    float e10 = 0.0f, e12 = 0.0f, e35 = 0.0f;
    float maxFastRate = 0.0f, maxSlowRate = 0.0f; // 1 / (t sr) of the release stages' shortest t
    bool vintageRelease = false;

    /** attackTime and releaseTime are the gain smoother's time constants in seconds. */
    void update (const EngineSettings& settings, float sampleRate, float attackTime, float releaseTime,
                 float thresholdLinear) noexcept;
};

/** Envelope values that follow smoothed controls and may change every sample. */
struct EnvelopeShape
{
    float concavity = 0.6f, stageSplit = 0.4f, tailWeight = 1.2f, massAmount = 0.05f, massDepth = 0.8f;
    float asymSkew = 0.04f, ripple = 0.04f, stageWidth = 0.8f, detectorBlend = 1.0f;
    float massCoefficient = 0.0f;
    float attackAsymmetry = 0.2f;      // gamma
    // the attack's coefficient to the power 1 + gamma (rising sign sample) or 1 - gamma (falling)
    AttackPower risingAttackPower, fallingAttackPower;
    float shapingAmount = 1.0f;        // zeta
    // shoulders: strengths, exponents and lengths
    float attackStrength = 0.0f, attackExponent = 1.0f, attackLength = 0.0f;
    float releaseStrength = 0.0f, releaseExponent = 1.0f, releaseLength = 0.0f;
    float lateStrength = 0.0f, lateExponent = 1.0f, lateStart = 0.55f, tailLength = 0.0f;

    /** Recomputes everything from the smoothed developer values and the release-shape amount. */
    void update (const SmoothedDev::Values& dev, float releaseShape, const EnvelopeSettings& s) noexcept;

private:
    float lastMassTauMs = -1.0f, lastSampleRate = -1.0f; // the mass exponential moves rarely
};

/** The four release variants: by kind of instance (linked or per-channel) and by mode. */
struct ReleaseVariant
{
    float hangFactor;
    bool linkedClassic;   // release-speed-up of the linked Classic release, its own memory set-up
    bool coreSetUp;       // the two-stage core sets memory and bounce on the first release sample
    float splitOffset, fastScale, slowScale; // o, k and m of the core

    static const ReleaseVariant& select (bool linked, bool vintage) noexcept;
};

/** One level envelope: program-dependent attack with overshoot and hold, and a release made of
    hang, a two-stage core, tail shapers and time-based shoulders. Levels are linear, 0..64. */
class LevelEnvelope
{
public:
    struct State
    {
        float envelope = 0.0f, hitDensity = 0.0f, mass = 0.0f, peak = 0.0f;
        float releaseTimer = 0.0f, releaseStart = 0.0f, releaseMemory = 0.0f, bounce = 0.0f;
        int holdCounter = 0, hangCounter = 0;
        bool attacking = false, releasing = false;
    };

    /** One sample: L the detector level, y the sign sample, rms the detector's RMS state. */
    float process (float L, float y, float rms, const EnvelopeSettings& s, const EnvelopeShape& p,
                   const ReleaseVariant& variant) noexcept;

    /** A whole squared stretch of this instance's detector (DetectorCore::square), shaping and
        finishing each of its samples in turn, while every control rests; writes the levels. */
    void processStretch (DetectorCore& detector, const DetectorSettings& detectorSettings, float* levels, int count,
                         const EnvelopeSettings& s, const EnvelopeShape& p, const ReleaseVariant& variant) noexcept;

    /** processStretch for this instance and another one side by side (the two channels of
        per-channel detection): each envelope is one long chain of dependent steps, and running
        two in the same pass lets the processor work on both chains at once. */
    void processStretchWith (LevelEnvelope& other, DetectorCore& detector, DetectorCore& otherDetector,
                             const DetectorSettings& detectorSettings, float* levels, float* otherLevels, int count,
                             const EnvelopeSettings& s, const EnvelopeShape& p, const ReleaseVariant& variant) noexcept;

    void reset() noexcept;

    /** Forgets the running release (after a change between linked and per-channel detection). */
    void resetReleaseProgress() noexcept;

    /** Hand-over between instances: takes the envelope, mass and peak followers of another. */
    void takeLevelsFrom (const State& other) noexcept;
    void takeLargerLevels (const State& a, const State& b) noexcept;

    const State& getState() const noexcept { return state; }

private:
    // The steps work on a state passed in, which processStretch keeps in a local copy.
    float step (State& st, float L, float y, float rms, const EnvelopeSettings& s, const EnvelopeShape& p,
                const ReleaseVariant& variant) noexcept;
    void attack (State& st, float L, float y, float rms, bool holding, const EnvelopeSettings& s,
                 const EnvelopeShape& p) noexcept;
    void release (State& st, float L, float y, const EnvelopeSettings& s, const EnvelopeShape& p,
                  const ReleaseVariant& variant) noexcept;
    float twoStageRelease (State& st, float y, float v, float z, bool setUp, const EnvelopeSettings& s,
                           const EnvelopeShape& p, const ReleaseVariant& variant, float u, float belowThreshold) noexcept;
    float shoulders (const State& st, float E, float v, float c, const EnvelopeShape& p) noexcept;
    float linkedClassicCoefficient (float belowThreshold, const EnvelopeSettings& s) noexcept;
    void finish (State& st) noexcept;

    State state;

    // While the envelope sits still these exponentials see the same argument sample after sample.
    CachedDecayFactor classicReleaseDecay, fastStageDecay, slowStageDecay;
    CachedExp crossoverExp;
    CachedPow attackCurvePow, attackAsymmetryPow, concavityPow, tailCurvaturePow, shoulderPow, lateTailPow;
};
} // namespace brisa
