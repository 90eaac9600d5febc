/*
 * Turns each sample's detector level into a linear envelope level between 0 and 64.
 * EnvelopeSettings::update caches the chunk's constants, taking the gain smoother's times and
 * linear threshold as inputs. EnvelopeShape::update then derives the values that follow smoothed
 * controls, and ReleaseVariant::select picks one of four fixed release sets. Both updates must run
 * before processing. LevelEnvelope::step picks attack or release by comparing the level with the
 * current envelope and rewrites a State. The stretch methods loop step on local State copies while
 * the detector shapes samples four ahead, writing state and detector memory back only at the end.
 */
#include "engine/LevelEnvelope.h"

#include "engine/EngineMath.h"

#include <cmath>

namespace brisa
{
namespace
{
// 64 linear is about +36 dB, the ceiling of every follower and of the release memory.
constexpr float maxLevel = 64.0f;

float levelClamp (float v) noexcept { return clampf (v, 0.0f, maxLevel); }

// One-pole coefficient for a time constant: 10 ms at 48 kHz gives exp (-1 / 480), about 0.9979.
float timeConstantCoefficient (float seconds, float sr) noexcept
{
    return std::exp (-1.0f / (seconds * sr));
}
} // namespace

void EnvelopeSettings::update (const EngineSettings& settings, float sr, float attackTime, float releaseTimeSeconds,
                               float thresholdLinear) noexcept
{
    using I = DevTuning::Index;

    sampleRate = sr;
    inverseSampleRate = 1.0f / sr;
    threshold = thresholdLinear;
    inverseThreshold = 1.0f / thresholdLinear;
    // Depth reaches 1 at three times the threshold: (3T - T) / 2T = 1. The floors keep the
    // divisions finite for a near-zero threshold.
    depthScale = 1.0f / std::max (2.0f * thresholdLinear, 1.0e-6f);
    spreadScale = 1.0f / std::max (2.0f * thresholdLinear, 1.0e-9f);
    releaseTime = releaseTimeSeconds;
    releaseCoefficient = timeConstantCoefficient (releaseTimeSeconds, sr);
    // Maps releaseMs 50..500 to 0..1: 275 ms gives 0.5. Longer values clamp to 1.
    releasePosition = clampf ((settings.releaseMs - 50.0f) / 450.0f, 0.0f, 1.0f);

    attackBlend = clampf (settings[I::attackBlend], 0.0f, 1.0f);
    fastAttack = timeConstantCoefficient (std::max (0.18f * attackTime, 1.0e-5f), sr);
    // The fast attack takes 0.18 of the smoother's attack time. The slow one scales from 1.2 to
    // 4.2 times it with attackBlend; 0.7 gives 3.3.
    slowAttack = timeConstantCoefficient (std::max ((3.0f * attackBlend + 1.2f) * attackTime, 1.0e-5f), sr);
    attackCurve = clampf (settings[I::attackCurve], 0.1f, 5.0f);
    holdMs = clampf (settings[I::attackHoldMs], 0.0f, 20.0f);
    overshoot = clampf (settings[I::attackOvershoot], 0.0f, 0.8f);
    rippleDamp = clampf (settings[I::attackRippleDamp], 0.0f, 1.0f);
    depthCoupling = clampf (settings[I::grDepthCoupling], 0.0f, 4.0f);
    attackReleaseCoupling = clampf (settings[I::attackReleaseCoupling], 0.0f, 3.0f);
    const float hitMemory = clampf (settings[I::hitDensityMemory], 0.0f, 3.0f);
    // hitMemory 0..3 maps the hit-density decay's time constant from 5 ms to 1.2 s.
    hitCoefficient = timeConstantCoefficient (std::max (0.005f + 1.195f * hitMemory / 3.0f, 1.0e-5f), sr);

    hangMs = clampf (settings[I::releaseHangMs], 0.0f, 80.0f);
    floorDrag = clampf (settings[I::releaseFloorDrag], 0.0f, 0.25f);
    bounceAmount = clampf (settings[I::releaseBounce], 0.0f, 0.2f);
    tailStart = clampf (settings[I::tailStart], 0.0f, 1.0f);
    tailStretch = clampf (settings[I::tailStretch], 0.1f, 12.0f);
    tailCurvature = clampf (settings[I::tailCurvature], 0.05f, 8.0f);
    tailFloor = clampf (settings[I::tailFloor], 0.0f, 1.0f);
    tailBloom = clampf (settings[I::tailBloom], 0.0f, 1.0f);
    tailMemory = clampf (settings[I::tailMemory], 0.0f, 3.0f);
    tailAsym = clampf (settings[I::tailAsym], 0.0f, 1.0f);
    tailDrag = clampf (settings[I::tailDrag], 0.0f, 1.0f);
    tailReset = clampf (settings[I::tailReset], 0.0f, 1.0f);
    attackAsym = clampf (settings[I::attackAsym], 0.0f, 0.25f);

    // Fixed decays: 10 ms is the fast stage's floor, 12 ms the peak follower's and the slow
    // stage's floor, 35 ms the bounce's.
    e10 = timeConstantCoefficient (0.010f, sr);
    e12 = timeConstantCoefficient (0.012f, sr);
    e35 = timeConstantCoefficient (0.035f, sr);
    // Upper limits of the release stages' rates 1 / (t sr), for the shortest t of 10 and 12 ms.
    maxFastRate = 1.0f / (0.01f * sr);
    maxSlowRate = 1.0f / (0.012f * sr);

    vintageRelease = settings.compressorMode > 0.5f || settings[I::shapeMatchMod] > 0.5f;
}

//==============================================================================
void EnvelopeShape::update (const SmoothedDev::Values& dev, float releaseShape, const EnvelopeSettings& s) noexcept
{
    using namespace SmoothedDev;

    concavity = dev[SmoothedDev::concavity];
    stageSplit = dev[SmoothedDev::stageSplit];
    tailWeight = dev[SmoothedDev::tailWeight];
    massAmount = dev[SmoothedDev::massAmount];
    massDepth = dev[SmoothedDev::massDepth];
    asymSkew = dev[SmoothedDev::asymSkew];
    ripple = dev[SmoothedDev::ripple];
    stageWidth = dev[SmoothedDev::stageWidth];
    detectorBlend = dev[SmoothedDev::detectorBlend];

    // The exponential is recomputed only when the mass time constant or the sample rate moves. The
    // -1 starting values force it on the first call.
    if (dev[massTauMs] != lastMassTauMs || s.sampleRate != lastSampleRate)
    {
        lastMassTauMs = dev[massTauMs];
        lastSampleRate = s.sampleRate;
        massCoefficient = std::exp (-1.0f / (std::max (0.001f * dev[massTauMs], 0.002f) * s.sampleRate));
    }

    // Gamma: with releaseShape 0 and attackAsym 0.02 this is 0.2, giving exponents 1.2 rising and
    // 0.8 falling.
    attackAsymmetry = clampf (0.2f * releaseShape + 0.2f + (s.attackAsym - 0.02f), 0.0f, 0.6f);
    // With attackCurve 1 the attack's general blend reduces to fastAttack + jump × blendSpan, and
    // blendSpan equals attackBlend × (slowAttack - fastAttack).
    const float blendSpan = (1.0f - s.attackBlend) * s.fastAttack + s.attackBlend * s.slowAttack - s.fastAttack;
    risingAttackPower.prepare (s.fastAttack, blendSpan, 1.0f + attackAsymmetry);
    // Same 0.35 floor on the falling exponent as the fallback path in attack.
    fallingAttackPower.prepare (s.fastAttack, blendSpan, std::max (1.0f - attackAsymmetry, 0.35f));
    // Zeta is 1 for releaseShape 0 and activation 1. twoStageRelease blends from the plain
    // one-pole release (0) to the fully shaped one (1 and above).
    shapingAmount = clampf (1.0f - 0.8f * releaseShape + (dev[releaseActivation] - 1.0f), 0.0f, 2.0f);

    const float aS = dev[attackShoulder], rS = dev[releaseShoulder], lT = dev[lateTailRoundness];
    // Shoulder values 0.05..12 map to strengths 0..1 and exponents 0.02..22. The late tail maps
    // 0.05..16 to 0..1 and 0.02..28.
    attackStrength = clampf ((aS - 0.05f) / 11.95f, 0.0f, 1.0f);
    attackExponent = (aS - 0.05f) * 21.98f / 11.95f + 0.02f;
    releaseStrength = clampf ((rS - 0.05f) / 11.95f, 0.0f, 1.0f);
    releaseExponent = (rS - 0.05f) * 21.98f / 11.95f + 0.02f;
    lateStrength = clampf ((lT - 0.05f) / 15.95f, 0.0f, 1.0f);
    lateExponent = (lT - 0.05f) * 27.98f / 15.95f + 0.02f;

    // Values 0..1 give an attack shoulder of 0.5..250 ms and a release shoulder of 1..600 ms.
    attackLength = 0.0005f + 0.2495f * dev[attackShoulderLength];
    releaseLength = 0.001f + 0.59900004f * dev[releaseShoulderLength];
    // tailWeight 0.05 gives 0.35 release times and 20 gives 20 release times, with at least 5 ms.
    tailLength = std::max (((tailWeight - 0.05f) * 19.65f / 19.95f + 0.35f) * s.releaseTime, 0.005f);
    lateStart = clampf (dev[lateTailStart], 0.05f, 0.95f);
}

//==============================================================================
const ReleaseVariant& ReleaseVariant::select (bool linked, bool vintage) noexcept
{
    // Fields in order: hangFactor, linkedClassic, coreSetUp, splitOffset, fastScale, slowScale.
    // Only the linked Classic set skips the core's set-up, as it sets its release memory itself.
    // The references point to statics, so they stay valid.
    static constexpr ReleaseVariant linkedClassic   { 0.35f, true,  false, 0.05f, 0.35f, 2.2f };
    static constexpr ReleaseVariant linkedVintage   { 0.5f,  false, true,  0.0f,  0.85f, 1.6f };
    static constexpr ReleaseVariant channelClassic  { 0.35f, false, true,  0.05f, 0.85f, 1.6f };
    static constexpr ReleaseVariant channelVintage  { 0.5f,  false, true,  0.05f, 0.7f,  1.8f };

    if (linked)
        return vintage ? linkedVintage : linkedClassic;
    return vintage ? channelVintage : channelClassic;
}

//==============================================================================
float LevelEnvelope::process (float L, float y, float rms, const EnvelopeSettings& s, const EnvelopeShape& p,
                              const ReleaseVariant& variant) noexcept
{
    // Works on the member state directly, unlike the stretch methods.
    return step (state, L, y, rms, s, p, variant);
}

void LevelEnvelope::processStretch (DetectorCore& detector, const DetectorSettings& detectorSettings, float* levels,
                                    int count, const EnvelopeSettings& s, const EnvelopeShape& p,
                                    const ReleaseVariant& variant) noexcept
{
    // On local copies, so that the states stay in registers from sample to sample.
    State st = state;
    // The detector's memory is copied alongside and written back with setMemory after the loop.
    float memory = detector.getMemory();
    // The first run of four is shaped before the loop; each later run is shaped when j reaches a
    // multiple of 4, four samples ahead. With count 6 this shapes runs 0 and 4.
    if (count > 0)
        detector.shapeRun (0, detectorSettings);
    for (int j = 0; j < count; ++j)
    {
        // The detector shapes the next run of samples while the envelope works on this one.
        if ((j & 3) == 0 && j + 4 < count)
            detector.shapeRun (j + 4, detectorSettings);
        levels[j] = step (st, detector.follow (j, detectorSettings, memory), detector.signAt (j), detector.rmsAt (j), s, p,
                          variant);
    }
    // The member state is stale during the loop and only updated here.
    state = st;
    detector.setMemory (memory);
}

void LevelEnvelope::processStretchWith (LevelEnvelope& other, DetectorCore& detector, DetectorCore& otherDetector,
                                        const DetectorSettings& detectorSettings, float* levels, float* otherLevels,
                                        int count, const EnvelopeSettings& s, const EnvelopeShape& p,
                                        const ReleaseVariant& variant) noexcept
{
    // Two independent copies, one per channel; each iteration advances both chains by one sample.
    State st = state, otherSt = other.state;
    float memory = detector.getMemory(), otherMemory = otherDetector.getMemory();
    if (count > 0)
    {
        detector.shapeRun (0, detectorSettings);
        otherDetector.shapeRun (0, detectorSettings);
    }
    for (int j = 0; j < count; ++j)
    {
        if ((j & 3) == 0 && j + 4 < count)
        {
            detector.shapeRun (j + 4, detectorSettings);
            otherDetector.shapeRun (j + 4, detectorSettings);
        }
        levels[j] = step (st, detector.follow (j, detectorSettings, memory), detector.signAt (j), detector.rmsAt (j), s,
                          p, variant);
        otherLevels[j] = other.step (otherSt, otherDetector.follow (j, detectorSettings, otherMemory),
                                     otherDetector.signAt (j), otherDetector.rmsAt (j), s, p, variant);
    }
    state = st;
    other.state = otherSt;
    detector.setMemory (memory);
    otherDetector.setMemory (otherMemory);
}

forcedinline float LevelEnvelope::step (State& st, float L, float y, float rms, const EnvelopeSettings& s,
                                        const EnvelopeShape& p, const ReleaseVariant& variant) noexcept
{
    const float E = st.envelope;
    // Holding needs the hold counter still running and a level no higher than the envelope; a
    // rising level ends the wait at once.
    const bool holding = st.holdCounter > 0 && L <= E;

    // Release runs when the level is at or below the envelope and no hold runs; a rising level, or
    // a running hold, takes the attack path.
    if (L <= E && ! holding)
        release (st, L, y, s, p, variant);
    else
        attack (st, L, y, rms, holding, s, p);

    finish (st);
    return st.envelope;
}

forcedinline void LevelEnvelope::attack (State& st, float L, float y, float rms, bool holding, const EnvelopeSettings& s,
                                         const EnvelopeShape& p) noexcept
{
    const float E = st.envelope;

    // Mass is a one-pole follower towards the level; a non-finite result falls back to L.
    st.mass = levelClamp (finiteOr ((st.mass - L) * p.massCoefficient + L, L));
    st.peak = levelClamp (L);

    if (holding)
    {
        --st.holdCounter;
        // Holding implies L ≤ E, so this keeps the envelope at E while the counter runs down.
        st.envelope = levelClamp (finiteOr (std::max (E, L), L));
    }
    else
    {
        // rippleDamp 0.65 takes 35 % of the level and 65 % of the RMS.
        const float f = (1.0f - s.rippleDamp) * L + s.rippleDamp * rms;
        // The reciprocal does not wait for the envelope; a division by f would.
        const float jump = clampf ((f - E) * (1.0f / std::max (f, 1.0e-6f)), 0.0f, 1.0f);
        // Hit density decays by hitCoefficient and is raised to the relative jump: f 0.8 over E
        // 0.4 gives a jump of 0.5.
        st.hitDensity = clampf (finiteOr (std::max (s.hitCoefficient * st.hitDensity, jump), 0.0f), 0.0f, 1.0f);

        // Armed only on the first attack sample after a release: 0.5 ms at 48 kHz gives 24
        // samples.
        if (! st.attacking)
            st.holdCounter = (int) std::lround (0.001f * s.holdMs * s.sampleRate);

        // Small jumps attack with the fast coefficient, large ones move towards the fast/slow blend;
        // the coefficient is then raised to the asymmetry's power.
        const AttackPower& power = y >= 0.0f ? p.risingAttackPower : p.fallingAttackPower;
        float c;
        if (s.attackCurve == 1.0f && power.usable())
        {
            c = power (jump);
        }
        else
        {
            const float w = attackCurvePow (jump, s.attackCurve);
            c = ((1.0f - s.attackBlend) * s.fastAttack + s.attackBlend * s.slowAttack) * w + (1.0f - w) * s.fastAttack;
            // Clamped into (0, 1) before the power, so the result stays a decay coefficient.
            c = attackAsymmetryPow (clampf (c, 1.0e-5f, 0.99999f),
                                    y >= 0.0f ? 1.0f + p.attackAsymmetry : std::max (1.0f - p.attackAsymmetry, 0.35f));
        }
        st.attacking = true;

        const float depth = clampf ((L - s.threshold) / std::max (s.threshold, 1.0e-6f), 0.0f, 1.0f);
        // Overshoot grows with the rise and the depth. Trace f 0.8, E 0.4, overshoot 0.03,
        // depthCoupling 0.8, depth 1: the target is 0.8 + 1.28 × 0.03 × 0.4, about 0.815.
        const float target = f + (1.0f + 0.35f * s.depthCoupling * depth) * s.overshoot * std::max (f - E, 0.0f);
        // One-pole step from E towards the target with coefficient c; a non-finite result keeps E.
        st.envelope = levelClamp (finiteOr (c * (E - target) + target, E));
    }

    st.bounce = 0.0f;
    // Clearing releasing makes the next release sample a first sample, which restarts its timer,
    // hang and memory set-up.
    st.releasing = false;
    st.hangCounter = 0;
    st.releaseTimer = 0.0f;
    st.releaseStart = st.envelope;
}

forcedinline float LevelEnvelope::linkedClassicCoefficient (float belowThreshold, const EnvelopeSettings& s) noexcept
{
    // At a release position of 0 the plain coefficient already holds.
    if (s.releasePosition <= 1.0e-6f)
        return s.releaseCoefficient;

    // Long releases run up to 15 % faster while the envelope sits below the threshold.
    const float pos = s.releasePosition;
    // Factor 1 at or above the threshold, falling to 0.85 as E nears zero at full release
    // position.
    const float tau = (1.0f - pos + (0.85f + 0.14999998f * belowThreshold) * pos) * s.releaseTime;
    return classicReleaseDecay (1.0f / (tau * s.sampleRate));
}

forcedinline void LevelEnvelope::release (State& st, float L, float y, const EnvelopeSettings& s, const EnvelopeShape& p,
                                          const ReleaseVariant& variant) noexcept
{
    const float E = st.envelope;

    // Leaving attacking false makes the next attack sample arm the hold again.
    st.attacking = false;
    st.holdCounter = 0;

    const float hit = s.hitCoefficient * st.hitDensity;
    // Hit density only decays here; a non-finite or negative product resets it to 0.
    st.hitDensity = (! std::isfinite (hit) || hit < 0.0f) ? 0.0f : clampf (hit, 0.0f, 1.0f);

    st.mass = levelClamp (finiteOr ((st.mass - L) * p.massCoefficient + L, L));
    // The short peak follower decays over 12 ms but never drops below the level.
    st.peak = levelClamp (finiteOr (std::max (s.e12 * st.peak, L), L));

    // How far above the threshold the envelope is, in units of twice the threshold.
    const float depth = clampf ((E - s.threshold) * s.depthScale, 0.0f, 1.0f);
    // E at half the threshold gives 0.5. At or above the threshold this is 1.
    const float belowThreshold = clampf (E * s.inverseThreshold, 0.0f, 1.0f);

    // The release heads for the level, raised by what the mass and short peak followers still hold.
    float spread = clampf ((E - s.threshold) * s.spreadScale, 0.0f, 1.0f) * (0.85f * p.massDepth + 0.15f);
    spread = clampf (spread, 0.0f, 3.0f);
    const float raised = L + p.detectorBlend * (spread * p.massAmount * std::max (st.mass - L, 0.0f)
                                                + p.ripple * std::max (st.peak - L, 0.0f));
    // v, the release target, lies between L and the raised level and does not exceed E unless L
    // does. L 0.2, raised 0.25: E 0.5 gives 0.25, E 0.22 gives 0.22.
    const float v = L > raised ? L : std::min (std::max (E, L), raised);

    const bool firstSample = ! st.releasing;
    // On the first release sample the timer restarts and releaseStart records E, the height the
    // shoulders measure from.
    if (firstSample)
    {
        st.releaseTimer = 0.0f;
        st.releaseStart = E;
    }

    const float rho = variant.linkedClassic ? linkedClassicCoefficient (belowThreshold, s) : s.releaseCoefficient;
    // z, the plain one-pole release towards the level, is what shapingAmount blends back towards.
    const float plain = (E - L) * rho + L;

    // Memory 45 % of the way from L to E: E 1 and L 0.2 give 0.56.
    if (variant.linkedClassic && firstSample)
        st.releaseMemory = (E - L) * 0.45f + L;

    // Hang grows with hit density: 10 ms at 48 kHz, hangFactor 0.5 and density 1 give 720 samples.
    if (firstSample)
        st.hangCounter = (int) std::lround (0.001f * s.hangMs * s.sampleRate
                                               * (1.0f + variant.hangFactor * st.hitDensity));

    if (st.hangCounter > 0)
    {
        // Hang: the envelope waits (shoulders never let it rise above E).
        --st.hangCounter;
        st.bounce = s.e35 * st.bounce;
        // The candidate may sit above E by the bounce; shoulders then bring it back within v..E.
        const float c = levelClamp (finiteOr (std::max (v, E + st.bounce), E));
        st.envelope = shoulders (st, E, v, c, p);
    }
    else
    {
        // The core's memory and bounce set-up runs only on the first release sample, and only for
        // variants that have it.
        const float c = twoStageRelease (st, y, v, plain, firstSample && variant.coreSetUp, s, p, variant, depth, belowThreshold);
        st.envelope = shoulders (st, E, v, c, p);
    }

    // The timer counts seconds since the release began, capped at 60 s in finish.
    st.releaseTimer = st.releaseTimer + s.inverseSampleRate;
    st.releasing = true;
}

forcedinline float LevelEnvelope::twoStageRelease (State& st, float y, float v, float z, bool setUp, const EnvelopeSettings& s,
                                      const EnvelopeShape& p, const ReleaseVariant& variant, float u,
                                      float belowThreshold) noexcept
{
    const float E = st.envelope;
    // B is the fraction of the way from v to E that the set-up's release memory starts at.
    const float B = clampf (variant.splitOffset + p.stageSplit, 0.001f, 0.999f);
    const float C = p.tailWeight * variant.slowScale;
    const float D = std::max (E - v, 0.0f);

    if (setUp)
    {
        // With tailReset 1 the memory becomes F; with 0 it keeps the larger of old memory and F.
        const float F = (E - v) * B + v;
        const float larger = std::max (st.releaseMemory, F);
        st.releaseMemory = s.tailReset * (F - larger) + larger;
        st.bounce = D * s.bounceAmount;
    }

    // K speeds both stages with hit density and with depth above the threshold.
    const float K = 1.0f + 0.6f * s.attackReleaseCoupling * st.hitDensity + 0.45f * s.depthCoupling * u;
    // Y scales the time constants, so a rising sign sample releases slower.
    const float Y = y >= 0.0f ? 1.0f + p.asymSkew : std::max (1.0f - p.asymSkew, 0.35f);

    // Both stages' time constants are tau_r G Y times a scale, with G = Q max (1 / K, 0.3):
    // their coefficients need -1 / (t sr), which is taken here as -min (K, 1 / 0.3) / (Q ...)
    // for the fast stage and -1 / (Q max (1, 0.3 K) ...) for the slow one, so that neither waits
    // for a reciprocal of K before its own division. The lower limits of t become upper limits
    // of 1 / t.
    const float Q = 1.0f - s.releasePosition + (0.7f + 0.3f * belowThreshold) * s.releasePosition;
    const float timeScale = s.releaseTime * Y * s.sampleRate; // does not wait for the envelope
    const float fastRate = std::min (std::min (K, 1.0f / 0.3f) / (Q * (timeScale * variant.fastScale)), s.maxFastRate);
    const float cFast = std::max (s.e10, fastStageDecay (fastRate));

    // Position between the target (0) and the release memory (1).
    const float lambda = concavityPow (clampf (D / std::max (st.releaseMemory - v, 1.0e-9f), 0.0f, 1.0f), p.concavity);

    // n runs from 0 at the release memory to 1 at the target; the tail factor P only starts past
    // tailStart.
    const float n = clampf (1.0f - lambda, 0.0f, 1.0f);
    float P = 0.0f;
    // Trace tailStart 0.55 and n 0.775: the base is 0.225 / 0.45 = 0.5, so P = 0.5 to the tail
    // curvature.
    if (n > s.tailStart)
        P = tailCurvaturePow (clampf ((n - s.tailStart) / std::max (1.0f - s.tailStart, 1.0e-4f), 0.0f, 1.0f), s.tailCurvature);

    // Within the tail, the stretch lengthens the slow stage by tailStretch and by hit density and
    // depth times tailMemory. Its floor of 0.05 keeps the rate finite.
    const float stretch = std::max (((0.6f * st.hitDensity + 0.4f * u) * s.tailMemory + 1.0f) * s.tailStretch * P + (1.0f - P), 0.05f);
    const float slowRate = std::min (1.0f / (Q * std::max (1.0f, 0.3f * K) * (stretch * (C * timeScale))), s.maxSlowRate);
    const float cSlow = std::max (s.e12, slowStageDecay (slowRate));

    // Sigmoid crossover: the slow stage dominates near the release memory, the fast one near the target.
    const float steepness = 22.0f - (p.stageWidth - 0.01f) * 21.85f / 5.99f;
    const float sigma = 1.0f / (1.0f + crossoverExp (-steepness * (lambda - 0.5f)));
    st.bounce = s.e35 * st.bounce;
    float R = ((1.0f - sigma) * cFast + sigma * cSlow) * (E - v) + v + st.bounce;

    // Tail bloom keeps the result above a share of the memory's height over v.
    R = std::max (R, v + std::max (st.releaseMemory - v, 0.0f) * P * s.tailBloom * (0.15f + 0.35f * st.hitDensity));

    const float a = clampf ((1.0f - lambda) * s.floorDrag + P * s.tailFloor, 0.0f, 0.985f);
    const float b = clampf (P * s.tailDrag, 0.0f, 0.985f);
    // Drag pulls R back towards E; the 0.985 caps leave R at least 1.5 % of its weight in each
    // blend.
    R = ((1.0f - b) * R + b * E) * (1.0f - a) + a * E;

    const float asym = y >= 0.0f ? 1.0f + P * s.tailAsym : std::max (1.0f - P * s.tailAsym, 0.1f);
    R = ((R - v) * asym + v - z) * p.shapingAmount + z;

    // Memory follows v upwards and never exceeds 64.
    const float memory = v > st.releaseMemory ? v : std::min (st.releaseMemory, maxLevel);
    st.releaseMemory = finiteOr (memory, v);
    st.bounce = clampf (finiteOr (st.bounce, 0.0f), -maxLevel, maxLevel);

    // The result is at least v and at most E plus the bounce.
    const float c = v > R ? v : std::min (E + st.bounce, R);
    return levelClamp (finiteOr (c, E));
}

forcedinline float LevelEnvelope::shoulders (const State& st, float E, float v, float c, const EnvelopeShape& p) noexcept
{
    // g, the drop from the release's start to its target; without a drop there is nothing to
    // shape.
    const float g = std::max (st.releaseStart - v, 0.0f);
    if (g <= 1.0e-7f)
        return levelClamp (finiteOr (c, E));

    const float t = st.releaseTimer;

    if (p.attackStrength > 1.0e-5f && t < p.attackLength)
    {
        const float rest = 1.0f - clampf (t / std::max (p.attackLength, 1.0e-5f), 0.0f, 1.0f);
        // The attack shoulder holds the envelope up to 1.8 × strength × g over v, fading as the
        // shoulder's time runs out.
        c = std::max (c, v + 1.8f * p.attackStrength * g * shoulderPow (rest, p.attackExponent));
    }
    else if (p.releaseStrength > 1.0e-5f && t < p.attackLength + p.releaseLength)
    {
        const float rest = 1.0f - clampf ((t - p.attackLength) / std::max (p.releaseLength, 1.0e-5f), 0.0f, 1.0f);
        c = std::max (c, v + 2.2f * p.releaseStrength * g * shoulderPow (rest, p.releaseExponent));
    }

    // x is the share of the whole release span, shoulders and tail, already elapsed.
    const float x = clampf (t / std::max (p.tailLength + p.attackLength + p.releaseLength, 1.0e-4f), 0.0f, 1.0f);
    const float s0 = p.lateStart;
    if (p.lateStrength > 1.0e-5f && x >= s0)
    {
        const float rest = 1.0f - clampf ((x - s0) / std::max (1.0f - s0, 0.02f), 0.0f, 1.0f);
        // Assigned rather than raised: once active, the late tail replaces the candidate, before
        // the final clamp.
        c = v + 1.8f * p.lateStrength * g * lateTailPow (rest, p.lateExponent);
    }

    // The clamp keeps the shaped value between the target and the previous envelope.
    if (c < v)
        c = v;
    else if (c > E)
        c = E;

    return levelClamp (finiteOr (c, E));
}

forcedinline void LevelEnvelope::finish (State& st) noexcept
{
    // The attack and release steps leave the envelope, release memory, start level and bounce
    // finite and within their bounds already (each replaces what is not); only the release
    // timer still needs its limit.
    st.releaseTimer = std::min (st.releaseTimer, 60.0f);
}

//==============================================================================
void LevelEnvelope::reset() noexcept
{
    // Everything returns to zero, so the next positive level starts an attack with the hold armed.
    state = {};
}

void LevelEnvelope::resetReleaseProgress() noexcept
{
    // Envelope, followers, hit density, hold and bounce stay; only the release restarts on its
    // next sample.
    state.releaseMemory = 0.0f;
    state.releasing = false;
    state.hangCounter = 0;
    state.releaseTimer = 0.0f;
    state.releaseStart = 0.0f;
}

void LevelEnvelope::takeLevelsFrom (const State& other) noexcept
{
    // Only the three level followers move; timers, counters and release memory stay this
    // instance's.
    state.envelope = other.envelope;
    state.mass = other.mass;
    state.peak = other.peak;
}

void LevelEnvelope::takeLargerLevels (const State& a, const State& b) noexcept
{
    // Taken field by field, so each follower may come from a different source.
    state.envelope = std::max (a.envelope, b.envelope);
    state.mass = std::max (a.mass, b.mass);
    state.peak = std::max (a.peak, b.peak);
}
} // namespace brisa
