#include "engine/CompressorEngine.h"

#include "engine/EngineMath.h"

namespace brisa
{
namespace
{
constexpr float linkedThreshold = 0.999999f;

float gainToMeterDb (float gain) noexcept
{
    return std::min (std::max (20.0f * std::log10 (gain), -80.0f), 0.0f);
}

float peakToMeterDb (float peak) noexcept
{
    return peak > 0.0f ? std::max (20.0f * std::log10 (peak), -100.0f) : -100.0f;
}
} // namespace

float CompressorEngine::MakeUp::get (float newAmount, float dBAtFull, bool unityWhenOff) noexcept
{
    if (! (newAmount == amount))
    {
        amount = newAmount;
        gain = (unityWhenOff && ! (newAmount > stageThreshold)) ? 1.0f
                                                                : std::pow (10.0f, dBAtFull * newAmount / 20.0f);
    }
    return gain;
}

void CompressorEngine::MakeUp::fill (const float* amounts, float* out, int count, bool resting, float dBAtFull,
                                     bool unityWhenOff) noexcept
{
    if (resting)
    {
        rowFill.rest (out, sampleRowLength, get (amounts[0], dBAtFull, unityWhenOff));
        return;
    }
    rowFill.move();
    for (int j = 0; j < count; ++j)
        out[j] = get (amounts[j], dBAtFull, unityWhenOff);
}

CompressorEngine::CompressorEngine() = default;

//==============================================================================
void CompressorEngine::prepare (const Setup& setup, const EngineSettings& settings)
{
    sampleRate = setup.sampleRate;
    sampleRateF = (float) sampleRate;
    preparedChannels = std::max (1, setup.numChannels);

    const int maxLength = std::max (setup.maximumBlockSize, minimumChunkLength);
    dryBuffer.setSize (preparedChannels, maxLength, false, false, true);

    resetDynamics();

    // Sidechain filters: the four filters of a role share its coefficients.
    // While the high-pass is off it keeps 10 Hz coefficients and its amount fades it out.
    const float highPassFrequency = settings.highPassIndex() >= 1 ? settings.highPassFrequency() : 10.0f;
    const auto highPass = Biquad::Coefficients::makeHighPass (sampleRate, highPassFrequency, 0.707f);
    const auto lowPass = Biquad::Coefficients::makeLowPass (sampleRate, 3000.0f, 1.0f);
    for (auto& f : linked.filters)
        f.install (*highPass, *lowPass);
    for (auto& c : perChannel)
        c.filter.install (*highPass, *lowPass);
    lastHighPassFrequency = highPassFrequency;

    inputTransformer.prepare (sampleRate);
    vintageHarmonics.prepare (sampleRate);
    evenSaturation.prepare (sampleRate);
    oddSaturation.prepare (sampleRate);
    outputTransformer.prepare (sampleRate);
    outputStage.prepare (sampleRate);

    const bool startLinked = preparedChannels == 2 && settings.dualMono <= 0.5f;
    smoothers.setRampLengths (sampleRate);
    smoothers.preset (ControlTargets::from (settings, startLinked));
    runningLinked = startLinked;

    drift.prepare (sampleRate, setup.driftSeed);
    limiter.prepare (settings.limiterChoice(), sampleRateF, smoothers.limiterOn, smoothers.limiterRelease);

    prepared = true;
}

void CompressorEngine::resetDynamics() noexcept
{
    linked.core.reset();
    linked.envelope.reset();
    for (auto& c : perChannel)
    {
        c.core.reset();
        c.envelope.reset();
    }
    gains[0] = gains[1] = 1.0f;
}

//==============================================================================
ChunkMeters CompressorEngine::measureUntouched (const float* const* channels, int numChannels, int numSamples) noexcept
{
    ChunkMeters meters;
    const int n = std::min (numChannels, 2);
    for (int c = 0; c < n; ++c)
    {
        const auto range = juce::FloatVectorOperations::findMinAndMax (channels[c], numSamples);
        meters.outputPeakDb[c] = peakToMeterDb (std::max (std::abs (range.getStart()), std::abs (range.getEnd())));
    }
    if (n == 1)
        meters.outputPeakDb[1] = meters.outputPeakDb[0];
    return meters;
}

ChunkMeters CompressorEngine::process (float* const* channels, int numChannels, int numSamples,
                                       const EngineSettings& settings) noexcept
{
    const juce::ScopedNoDenormals noDenormals;
    const int N = std::min (numChannels, 2);

    if (numSamples <= 0 || N <= 0)
        return {};

    if (! prepared || dryBuffer.getNumChannels() < N || dryBuffer.getNumSamples() < numSamples)
        return measureUntouched (channels, numChannels, numSamples);

    readChunkSettings (settings, N);

    if (bypassed && hasSettledAtZero (smoothers.mix))
        return bypassShortcut (channels, N, numSamples);

    copyDry (channels, N, numSamples);

    trafo1Ramp.advance (smoothers.trafo1, numSamples);
    trafo2Ramp.advance (smoothers.trafo2, numSamples);
    vintageRamp.advance (smoothers.vintage, numSamples);
    highPassRamp.advance (smoothers.highPassOn, numSamples);
    lowPassRamp.advance (smoothers.lowPassOn, numSamples);
    linkRamp.advance (smoothers.link, numSamples);
    limiterOnRamp.advance (smoothers.limiterOn, numSamples);
    limiterReleaseRamp.advance (smoothers.limiterRelease, numSamples);
    mixRamp.advance (smoothers.mix, numSamples);

    smallestGain[0] = smallestGain[1] = 1.0f;
    peaks = Float4();
    if (! runSamples (channels, N, numSamples))
        recoverFromNonFiniteOutput();

    const float channelPeaks[2] { std::max (peaks.lane (0), peaks.lane (2)), std::max (peaks.lane (1), peaks.lane (3)) };
    ChunkMeters meters;
    for (int c = 0; c < 2; ++c)
    {
        const int source = c < N ? c : 0;
        meters.gainReductionDb[c] = gainToMeterDb (smallestGain[source]);
        meters.outputPeakDb[c] = peakToMeterDb (channelPeaks[source]);
    }

    limiter.finishFadeOut (limiterSetting, smoothers.limiterOn);
    return meters;
}

//==============================================================================
void CompressorEngine::readChunkSettings (const EngineSettings& s, int N) noexcept
{
    using I = DevTuning::Index;

    vintageFlag = s.compressorMode > 0.5f;
    shapeMatchFlag = s[I::shapeMatchMod] > 0.5f;
    wobbleFlag = s[I::v3] > 0.5f;
    bypassed = s.bypass > 0.5f;
    limiterSetting = s.limiterChoice();
    compressionEven = clampf (s[I::compressionEven], 0.0f, 6.0f);
    compressionOdd = clampf (s[I::compressionOdd], 0.0f, 6.0f);

    const bool nowLinked = s.dualMono <= 0.5f && N == 2;
    smoothers.retarget (ControlTargets::from (s, nowLinked));

    updateSidechainHighPass (s);

    if (nowLinked != runningLinked)
        switchLinkState (nowLinked);

    limiter.update (limiterSetting, sampleRateF, smoothers.limiterOn, smoothers.limiterRelease);

    if (bypassed)
        drift.holdAtRest();

    gainComputer.update (s, sampleRateF);
    detectorSettings.update (s, sampleRateF);
    envelopeSettings.update (s, sampleRateF, gainComputer.getAttackTime(), gainComputer.getReleaseTime(),
                             gainComputer.getThresholdLinear());
}

void CompressorEngine::updateSidechainHighPass (const EngineSettings& s) noexcept
{
    if (s.highPassIndex() < 1)
        return;

    const float f = s.highPassFrequency();
    if (std::abs (f - lastHighPassFrequency) > 0.25f || lastHighPassFrequency <= 0.0f)
    {
        // The factory's plain values, normalised in place: no allocation on the audio thread,
        // and the filters keep their state.
        const auto coefficients = juce::dsp::IIR::ArrayCoefficients<float>::makeHighPass (sampleRate, f, 0.707f);
        for (auto& filter : linked.filters)
            filter.setHighPass (coefficients);
        for (auto& c : perChannel)
            c.filter.setHighPass (coefficients);
        lastHighPassFrequency = f;
    }
}

void CompressorEngine::switchLinkState (bool nowLinked) noexcept
{
    if (nowLinked)
        linked.envelope.takeLargerLevels (perChannel[0].envelope.getState(), perChannel[1].envelope.getState());
    else
        for (auto& c : perChannel)
            c.envelope.takeLevelsFrom (linked.envelope.getState());

    linked.envelope.resetReleaseProgress();
    for (auto& c : perChannel)
        c.envelope.resetReleaseProgress();

    runningLinked = nowLinked;
}

ChunkMeters CompressorEngine::bypassShortcut (float* const* channels, int N, int numSamples) noexcept
{
    smoothers.skip (numSamples);
    drift.skip (numSamples);
    resetDynamics();
    limiter.resetGains();
    return measureUntouched (channels, N, numSamples);
}

void CompressorEngine::copyDry (float* const* channels, int N, int numSamples) noexcept
{
    // A non-finite input sample enters the engine as silence, so it can never reach a filter
    // state; the dry path is cleaned the same way so the mix stays finite.
    for (int c = 0; c < N; ++c)
    {
        float* dry = dryBuffer.getWritePointer (c);
        const float* in = channels[c];
        for (int k = 0; k < numSamples; ++k)
            dry[k] = std::isfinite (in[k]) ? in[k] : 0.0f;
    }
}

void CompressorEngine::recoverFromNonFiniteOutput() noexcept
{
    // Only reachable with absurd input levels overflowing a filter: start every stage afresh.
    for (auto& f : linked.filters)
        f.reset();
    for (auto& c : perChannel)
        c.filter.reset();
    inputTransformer.reset();
    vintageHarmonics.reset();
    evenSaturation.reset();
    oddSaturation.reset();
    outputTransformer.reset();
    outputStage.reset();
    limiter.resetGains();
    resetDynamics();
}

//==============================================================================
bool CompressorEngine::runSamples (float* const* channels, int N, int numSamples) noexcept
{
    // Each stage runs over a short stretch of samples before the next takes over: every stage
    // keeps only its own recursion, so the processor overlaps successive samples. The order of
    // operations within each stage, channel and detector instance is the per-sample order.
    controlsMoving = smoothers.anyPerSampleMoving();
    if (! controlsMoving)
    {
        for (size_t i = 0; i < devValues.size(); ++i)
            devValues[i] = smoothers.dev[i].getTargetValue();
        envelopeShape.update (devValues, smoothers.releaseShape.getTargetValue(), envelopeSettings);
    }

    bool allFinite = true;
    for (int start = 0; start < numSamples; start += Scratch::length)
    {
        const int count = std::min (Scratch::length, numSamples - start);
        advanceControls (start, count);
        padInputs (N, start, count);
        const bool resting = detectionResting (N, start);
        detectLevels (N, start, count, resting);
        followLevels (N, start, count, resting);
        computeGains (N, start, count);
        colourAndOutput (start, count);
        allFinite = mixDryAndWet (channels, N, start, count) && allFinite;
    }
    return allFinite;
}

float CompressorEngine::linkAmountAt (int N, int k) const noexcept
{
    return N == 2 ? clampf (linkRamp.at (k), 0.0f, 1.0f) : 0.0f;
}

void CompressorEngine::advanceControls (int start, int count) noexcept
{
    // Every smoother and ramp is independent of the others, so each fills its own row; those
    // at rest just repeat their value, and so do the make-up gains that follow them.
    drift.fill (scratch.drift, count, ! bypassed, runningLinked);

    auto& f = scratch.fills;
    constexpr int length = sampleRowLength;
    fillNextValues (smoothers.inputGain, scratch.inputGain, count, length, f.inputGain);
    fillNextValues (smoothers.outputGain, scratch.outputGain, count, length, f.outputGain);
    const bool evenResting = fillNextValues (smoothers.even, scratch.even, count, length, f.even);
    const bool oddResting = fillNextValues (smoothers.odd, scratch.odd, count, length, f.odd);
    const bool smashResting = fillNextValues (smoothers.smash, scratch.smash, count, length, f.smash);
    fillNextValues (smoothers.releaseShape, scratch.releaseShape, count, length, f.releaseShape);

    trafo1Ramp.fill (scratch.trafo1, start, count, length, f.trafo1);
    trafo2Ramp.fill (scratch.trafo2, start, count, length, f.trafo2);
    vintageRamp.fill (scratch.vintage, start, count, length, f.vintage);
    limiterReleaseRamp.fill (scratch.limiterRelease, start, count, length, f.limiterRelease);
    mixRamp.fill (scratch.mix, start, count, length, f.mix);

    evenMakeUp.fill (scratch.even, scratch.evenMakeUp, count, evenResting, -10.0f, false);
    oddMakeUp.fill (scratch.odd, scratch.oddMakeUp, count, oddResting, -12.0f, false);
    smashMakeUp.fill (scratch.smash, scratch.smashMakeUp, count, smashResting, -3.0f, true);
    vintageMakeUp.fill (scratch.vintage, scratch.vintageMakeUp, count, ! vintageRamp.isMoving(), -3.0f, true);
}

void CompressorEngine::padInputs (int N, int start, int count) noexcept
{
    // Input gain, drift, input transformer, Vintage saturation and the -3 dB pad: the result is
    // both what the detector hears and what gets compressed. The Vintage input saturation
    // follows the Vintage amount, but leaves at once when "Classic" is chosen (unless the
    // shape-match switch keeps it fully in).
    for (int j = 0; j < count; ++j)
        scratch.inputSaturation[j] = vintageFlag ? scratch.vintage[j] : (shapeMatchFlag ? 1.0f : 0.0f);

    // A mono chunk runs silence in the right lane.
    static const SampleRow silence {};
    const float* dry[2] { dryBuffer.getReadPointer (0, start), N > 1 ? dryBuffer.getReadPointer (1, start) : silence };
    for (int j = 0; j < count; ++j)
    {
        scratch.dry[2 * j] = dry[0][j];
        scratch.dry[2 * j + 1] = dry[1][j];
    }

    float* x = scratch.padded;
    forEachFramePair (count, [&] (int j)
    {
        setFramePair (x, j, finiteOr (perFramePairAt (scratch.inputGain, j) * framePairAt (scratch.dry, j)
                                          * framePairAt (scratch.drift, j), Float4()));
    });

    inputTransformer.process (x, scratch.trafo1, count);

    vintageInputSaturation (x, scratch.inputSaturation, count);
    forEachFramePair (count, [&] (int j) { setFramePair (x, j, framePairAt (x, j) * inputPad); });
}

bool CompressorEngine::detectionResting (int N, int start) const noexcept
{
    // While the controls and the link amount rest, one kind of instance runs every sample.
    const float link = linkAmountAt (N, start);
    return ! controlsMoving && ! linkRamp.isMoving() && (link >= linkedThreshold || ! (link > stageThreshold));
}

void CompressorEngine::detectLevels (int N, int start, int count, bool resting) noexcept
{
    // Each detector instance collects the samples it runs on (all of them, unless the link
    // amount is crossing over), then measures them as one stretch; followLevels finishes them.
    // While detection rests, the envelope shapes what was squared here as it goes.
    // Sidechain filters that are off and resting are not run at all.
    const bool filtersIdle = ! highPassRamp.isMoving() && ! (highPassRamp.at (0) > stageThreshold)
                             && ! lowPassRamp.isMoving() && ! (lowPassRamp.at (0) > stageThreshold);
    auto filtered = [&] (SidechainFilter& filter, float x, int k) noexcept
    {
        return filtersIdle ? x : filter.process (x, highPassRamp, lowPassRamp, k);
    };
    auto runs = [&] (bool linkedInstance, int k) noexcept
    {
        const float link = linkAmountAt (N, k);
        return linkedInstance ? link > stageThreshold : link < linkedThreshold;
    };

    auto& in = detectorInput;
    int used = 0;
    if (resting && filtersIdle && linkAmountAt (N, start) >= linkedThreshold)
    {
        // Every sample runs the linked detector unfiltered: its input has no memory, so it is
        // taken four samples at a time.
        forEachSampleQuad (count, [&] (int j)
        {
            Float4 a0, a1;
            Float4::splitFrames (framePairAt (scratch.padded, j), framePairAt (scratch.padded, j + 2), a0, a1);
            const Float4 m0 = absOf (a0), m1 = absOf (a1);
            const Float4 mean = (m0 + m1) / 2.0f;
            ((maxOf (m0, m1) - mean) * detectorSettings.linkBehaviour + mean).store (in.rectified + j);
            select (m0 >= m1, a0, a1).store (in.sign + j);
        });
        used = count;
    }
    else
    {
        withLocalCopies ([&] (SidechainFilter& left, SidechainFilter& right)
        {
            for (int j = 0; j < count; ++j)
            {
                const int k = start + j;
                if (runs (true, k))
                {
                    const float a0 = filtered (left, scratch.padded[2 * j], k);
                    const float a1 = filtered (right, scratch.padded[2 * j + 1], k);
                    const float m0 = std::abs (a0), m1 = std::abs (a1);
                    const float mean = (m0 + m1) / 2.0f;
                    in.rectified[used] = (std::max (m0, m1) - mean) * detectorSettings.linkBehaviour + mean;
                    in.sign[used++] = m0 >= m1 ? a0 : a1;
                }
            }
        }, linked.filters[0], linked.filters[1]);
    }
    if (resting)
        linked.core.square (in.rectified, in.sign, used, detectorSettings);
    else
        linked.core.measure (in.rectified, in.sign, used, detectorSettings);

    // The channels' filters run in one pass, and their detectors measure side by side, so that
    // the two channels' recursions overlap.
    auto& channelIn = channelInput;
    used = 0;
    withLocalCopies ([&] (SidechainFilter& left, SidechainFilter& right)
    {
        SidechainFilter* filters[2] { &left, &right };
        for (int j = 0; j < count; ++j)
        {
            const int k = start + j;
            if (runs (false, k))
            {
                for (int c = 0; c < N; ++c)
                {
                    const float a = filtered (*filters[c], scratch.padded[2 * j + c], k);
                    channelIn[c].rectified[used] = std::abs (a);
                    channelIn[c].sign[used] = a;
                }
                ++used;
            }
        }
    }, perChannel[0].filter, perChannel[1].filter);

    if (N > 1 && resting)
        perChannel[0].core.squareWith (perChannel[1].core, channelIn[0].rectified, channelIn[0].sign,
                                       channelIn[1].rectified, channelIn[1].sign, used, detectorSettings);
    else if (N > 1)
        perChannel[0].core.measureWith (perChannel[1].core, channelIn[0].rectified, channelIn[0].sign,
                                        channelIn[1].rectified, channelIn[1].sign, used, detectorSettings);
    else if (resting)
        perChannel[0].core.square (channelIn[0].rectified, channelIn[0].sign, used, detectorSettings);
    else
        perChannel[0].core.measure (channelIn[0].rectified, channelIn[0].sign, used, detectorSettings);
}

void CompressorEngine::followLevels (int N, int start, int count, bool resting) noexcept
{
    const auto& linkedVariant = ReleaseVariant::select (true, envelopeSettings.vintageRelease);
    const auto& channelVariant = ReleaseVariant::select (false, envelopeSettings.vintageRelease);

    // While detection rests, each instance runs its whole stretch at once.
    if (resting)
    {
        if (linkAmountAt (N, start) >= linkedThreshold)
        {
            linked.envelope.processStretch (linked.core, detectorSettings, scratch.level[0], count, envelopeSettings,
                                            envelopeShape, linkedVariant);
            std::copy_n (scratch.level[0], count, scratch.level[1]);
        }
        else
        {
            if (N > 1)
            {
                perChannel[0].envelope.processStretchWith (perChannel[1].envelope, perChannel[0].core, perChannel[1].core,
                                                           detectorSettings, scratch.level[0], scratch.level[1], count,
                                                           envelopeSettings, envelopeShape, channelVariant);
            }
            else
            {
                perChannel[0].envelope.processStretch (perChannel[0].core, detectorSettings, scratch.level[0], count,
                                                       envelopeSettings, envelopeShape, channelVariant);
                std::copy_n (scratch.level[0], count, scratch.level[1]);
            }
        }
    }
    else
    {
        followLevelsBySample (N, start, count);
    }

    // Channel 0's level falls back on the threshold, channel 1's on channel 0's.
    const float threshold = gainComputer.getThresholdLinear();
    forEachSampleQuad (count, [&] (int j)
    {
        const Float4 level0 = clampf (finiteOr (Float4::load (scratch.level[0] + j), Float4 (threshold)), 0.0f, 64.0f);
        level0.store (scratch.level[0] + j);
        clampf (finiteOr (Float4::load (scratch.level[1] + j), level0), 0.0f, 64.0f).store (scratch.level[1] + j);
    });
}

void CompressorEngine::followLevelsBySample (int N, int start, int count) noexcept
{
    const auto& linkedVariant = ReleaseVariant::select (true, envelopeSettings.vintageRelease);
    const auto& channelVariant = ReleaseVariant::select (false, envelopeSettings.vintageRelease);

    // Each instance finishes its detector's samples in the order they were measured; the
    // detector memory runs alongside the envelope.
    int next[3] {};
    auto envelopeStep = [&] (int instance, LevelEnvelope& envelope, DetectorCore& core, const ReleaseVariant& variant)
    {
        const int i = next[instance]++;
        const float detected = core.follow (i, detectorSettings);
        return envelope.process (detected, core.signAt (i), core.rmsAt (i), envelopeSettings, envelopeShape, variant);
    };

    for (int j = 0; j < count; ++j)
    {
        if (controlsMoving)
        {
            for (size_t i = 0; i < devValues.size(); ++i)
                devValues[i] = smoothers.dev[i].getNextValue();
            envelopeShape.update (devValues, scratch.releaseShape[j], envelopeSettings);
        }

        // Linked, per channel, or both crossfaded by the link amount.
        const float link = linkAmountAt (N, start + j);
        float level[2];
        if (link >= linkedThreshold)
        {
            level[0] = level[1] = envelopeStep (0, linked.envelope, linked.core, linkedVariant);
        }
        else
        {
            const float shared = link > stageThreshold ? envelopeStep (0, linked.envelope, linked.core, linkedVariant) : 0.0f;
            for (int c = 0; c < N; ++c)
                level[c] = envelopeStep (1 + c, perChannel[c].envelope, perChannel[c].core, channelVariant);
            if (N == 1)
                level[1] = level[0];
            if (link > stageThreshold)
                for (int c = 0; c < 2; ++c)
                    level[c] = (shared - level[c]) * link + level[c];
        }

        scratch.level[0][j] = level[0];
        scratch.level[1][j] = level[1];
    }
}

void CompressorEngine::computeGains (int N, int start, int count) noexcept
{
    // The curve has no memory: every sample's target comes first, four samples at a time, for
    // the linked path, the channels, or both while the link amount crosses over. Only the
    // smoother then runs sample by sample.
    bool anyLinked = false, anyPerChannel = false;
    for (int j = 0; j < count; ++j)
    {
        const bool linkedHere = N > 1 && linkAmountAt (N, start + j) >= linkedThreshold;
        anyLinked = anyLinked || linkedHere;
        anyPerChannel = anyPerChannel || ! linkedHere;
        if (! linkRamp.isMoving())
            break; // the same for every sample
    }

    // Sign samples: the channels' own, and for the linked path the one of larger magnitude.
    forEachSampleQuad (count, [&] (int j)
    {
        Float4 s0, s1;
        Float4::splitFrames (framePairAt (scratch.padded, j), framePairAt (scratch.padded, j + 2), s0, s1);
        select (absOf (s0) >= absOf (s1), s0, s1).store (scratch.gainSign[0] + j);
        s0.store (scratch.gainSign[1] + j);
        s1.store (scratch.gainSign[2] + j);
    });

    // Three short passes rather than one long one: each keeps only a short chain of operations
    // per four samples, so successive samples overlap.
    const int firstPath = anyLinked ? 0 : 1, endPath = anyPerChannel ? 1 + N : 1;
    for (int path = firstPath; path < endPath; ++path)
    {
        const float* level = scratch.level[std::max (path - 1, 0)];
        float* target = scratch.gainTarget[path];
        forEachSampleQuad (count, [&] (int j) { gainComputer.levelsInDb (Float4::load (level + j)).store (target + j); });
        forEachSampleQuad (count, [&] (int j)
        {
            const Float4 releaseShape = Float4::load (scratch.releaseShape + j);
            const Float4 even = StageFactors::evenFactor (releaseShape, Float4::load (scratch.vintage + j), compressionEven);
            const Float4 odd = StageFactors::oddFactor (releaseShape, compressionOdd);
            gainComputer.gainReductionDb (Float4::load (target + j), Float4::load (scratch.gainSign[path] + j), even, odd)
                .store (target + j);
        });
        forEachSampleQuad (count, [&] (int j) { GainComputer::reductionToGain (Float4::load (target + j)).store (target + j); });
    }

    // The gains always hold smoother results (finite, within its limits) and the targets are
    // finite, so the smoother's fast step gives what its full step would.
    const bool allLinked = ! anyPerChannel;
    float g0 = gains[0], g1 = gains[1], smallest0 = smallestGain[0], smallest1 = smallestGain[1]; // in registers
    if (allLinked && g0 == g1)
    {
        // Linked from one equal pair of gains on: the average of the two is the gain itself.
        float smallest = 1.0f;
        for (int j = 0; j < count; ++j)
        {
            g0 = gainComputer.smoothSettled (g0, scratch.gainTarget[0][j]);
            scratch.gain[2 * j] = scratch.gain[2 * j + 1] = g0;
            smallest = std::min (smallest, clampf (g0, 1.0e-12f, 1.0f));
        }
        g1 = g0;
        smallest0 = std::min (smallest0, smallest);
        smallest1 = std::min (smallest1, smallest);
    }
    else
    {
        for (int j = 0; j < count; ++j)
        {
            if (allLinked || (N > 1 && linkAmountAt (N, start + j) >= linkedThreshold))
            {
                g0 = g1 = gainComputer.smoothSettled ((g0 + g1) * 0.5f, scratch.gainTarget[0][j]);
            }
            else
            {
                g0 = gainComputer.smoothSettled (g0, scratch.gainTarget[1][j]);
                if (N > 1)
                    g1 = gainComputer.smoothSettled (g1, scratch.gainTarget[2][j]);
            }

            scratch.gain[2 * j] = g0;
            scratch.gain[2 * j + 1] = g1;
            smallest0 = std::min (smallest0, clampf (g0, 1.0e-12f, 1.0f));
            smallest1 = std::min (smallest1, clampf (g1, 1.0e-12f, 1.0f));
        }
    }

    gains[0] = g0;
    gains[1] = g1;
    smallestGain[0] = smallest0;
    smallestGain[1] = N > 1 ? smallest1 : smallestGain[1];
}

void CompressorEngine::colourAndOutput (int start, int count) noexcept
{
    float* y = scratch.wet;
    forEachFramePair (count, [&] (int j) { setFramePair (y, j, framePairAt (scratch.padded, j) * framePairAt (scratch.gain, j)); });

    smashSaturation (y, scratch.gain, scratch.smash, scratch.smashMakeUp, count);
    vintageHarmonics.process (y, scratch.vintage, count);
    evenSaturation.process (y, scratch.even, scratch.evenMakeUp, count);
    oddSaturation.process (y, scratch.odd, scratch.vintage, scratch.oddMakeUp, count);
    // The output stage, the limiter and the Vintage make-up follow each transformed frame in
    // the same pass, so their recursions overlap the transformer's.
    const bool limiting = limiter.isActive();
    withLocalCopies ([&] (OutputStage& stage, SafeLimiter& safeLimiter)
    {
        outputTransformer.process (y, scratch.trafo2, count, [&] (int j, Float4 v) noexcept
        {
            v = stage.process (v, scratch.outputGain[j]);
            if (limiting)
                v = safeLimiter.process (v, scratch.limiterRelease[j], limiterOnRamp, start + j);
            return v * scratch.vintageMakeUp[j];
        });
    }, outputStage, limiter);
}

bool CompressorEngine::mixDryAndWet (float* const* channels, int N, int start, int count) noexcept
{
    if (wobbleFlag)
        for (int j = 0; j < count; ++j)
            for (int c = 0; c < N; ++c)
                scratch.wobble[2 * j + c] = wobble.nextModulation (c);

    bool allFinite = true;
    auto mix = [&] (Float4 wet, Float4 dry, Float4 m, Float4 modulation) noexcept
    {
        if (wobbleFlag)
            wet = Wobble::shape (wet, modulation);
        Float4 out = (wet - dry) * clampf (m, 0.0f, 1.0f) + dry;
        const Mask4 finite = isFinite (out);
        allFinite = allOf (finite) && allFinite;
        out = select (finite, out, dry);
        peaks = maxOf (peaks, absOf (out));
        return out;
    };

    // Two frames at a time; an odd last frame on its own, its spare lanes silent.
    float* out = scratch.wet;
    const int pairs = count & ~1;
    for (int j = 0; j < pairs; j += 2)
        setFramePair (out, j, mix (framePairAt (out, j), framePairAt (scratch.dry, j), perFramePairAt (scratch.mix, j),
                                   framePairAt (scratch.wobble, j)));
    if (pairs < count)
        setFrame (out, pairs, mix (frameAt (out, pairs), frameAt (scratch.dry, pairs), Float4 (scratch.mix[pairs]),
                                   frameAt (scratch.wobble, pairs)));

    for (int c = 0; c < N; ++c)
    {
        float* channel = channels[c] + start;
        for (int j = 0; j < count; ++j)
            channel[j] = out[2 * j + c];
    }
    return allFinite;
}
} // namespace brisa
