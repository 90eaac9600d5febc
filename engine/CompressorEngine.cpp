#include "engine/CompressorEngine.h"

#include "engine/EngineMath.h"

namespace brisa
{
namespace
{
constexpr float linkedThreshold = 0.999999f;
constexpr float stageThreshold = 1.0e-6f;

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
    runSamples (channels, N, numSamples);

    float peaks[2] { 0.0f, 0.0f };
    if (! mixDryAndWet (channels, N, numSamples, peaks))
        recoverFromNonFiniteOutput();

    ChunkMeters meters;
    for (int c = 0; c < 2; ++c)
    {
        const int source = c < N ? c : 0;
        meters.gainReductionDb[c] = gainToMeterDb (smallestGain[source]);
        meters.outputPeakDb[c] = peakToMeterDb (peaks[source]);
    }

    limiter.finishFadeOut (limiterSetting, smoothers.limiterOn);
    return meters;
}

//==============================================================================
void CompressorEngine::readChunkSettings (const EngineSettings& s, int N) noexcept
{
    using I = DevTuningValues::Index;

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
float CompressorEngine::detectLinked (float s0, float s1, int k) noexcept
{
    const float a0 = linked.filters[0].process (s0, highPassRamp, lowPassRamp, k);
    const float a1 = linked.filters[1].process (s1, highPassRamp, lowPassRamp, k);
    const float m0 = std::abs (a0), m1 = std::abs (a1);
    const float mean = (m0 + m1) / 2.0f;
    const float x = (std::max (m0, m1) - mean) * detectorSettings.linkBehaviour + mean;
    const float y = m0 >= m1 ? a0 : a1;

    const float level = linked.core.process (x, y, detectorSettings);
    return linked.envelope.process (level, y, linked.core.getRms(), envelopeSettings, envelopeShape,
                                    ReleaseVariant::select (true, envelopeSettings.vintageRelease));
}

float CompressorEngine::detectChannel (int c, float s, int k) noexcept
{
    auto& d = perChannel[c];
    const float a = d.filter.process (s, highPassRamp, lowPassRamp, k);
    const float level = d.core.process (std::abs (a), a, detectorSettings);
    return d.envelope.process (level, a, d.core.getRms(), envelopeSettings, envelopeShape,
                               ReleaseVariant::select (false, envelopeSettings.vintageRelease));
}

void CompressorEngine::runSamples (float* const* channels, int N, int numSamples) noexcept
{
    const bool perSampleMoving = smoothers.anyPerSampleMoving();
    SmoothedDev::Values dev;
    for (size_t i = 0; i < dev.size(); ++i)
        dev[i] = smoothers.dev[i].getTargetValue();

    float inGain = smoothers.inputGain.getTargetValue(), outGain = smoothers.outputGain.getTargetValue();
    float evenAmount = smoothers.even.getTargetValue(), oddAmount = smoothers.odd.getTargetValue();
    float smashAmount = smoothers.smash.getTargetValue(), shape = smoothers.releaseShape.getTargetValue();
    envelopeShape.update (dev, shape, envelopeSettings);

    StageFactors factors;
    const float threshold = gainComputer.getThresholdLinear();

    for (int k = 0; k < numSamples; ++k)
    {
        if (! bypassed)
            drift.tick (runningLinked);

        if (perSampleMoving)
        {
            inGain = smoothers.inputGain.getNextValue();
            outGain = smoothers.outputGain.getNextValue();
            evenAmount = smoothers.even.getNextValue();
            oddAmount = smoothers.odd.getNextValue();
            smashAmount = smoothers.smash.getNextValue();
            shape = smoothers.releaseShape.getNextValue();
            for (size_t i = 0; i < dev.size(); ++i)
                dev[i] = smoothers.dev[i].getNextValue();
            envelopeShape.update (dev, shape, envelopeSettings);
        }

        const float driftGain[2] { drift.next (0), drift.next (1) };
        const float vintage = vintageRamp.at (k);
        const float trafo1 = trafo1Ramp.at (k);

        // Input stage: gain, drift, input transformer, Vintage saturation and the -3 dB pad.
        float s[2] { 0.0f, 0.0f };
        for (int c = 0; c < N; ++c)
        {
            float x = finiteOr (inGain * dryBuffer.getSample (c, k) * driftGain[c], 0.0f);
            if (trafo1 > stageThreshold)
                x = inputTransformer.process (c, x, trafo1);
            if (vintageFlag ? vintage > stageThreshold : shapeMatchFlag)
                x = vintageInputSaturation (x, vintageFlag ? vintage : 1.0f);
            s[c] = x * inputPad;
        }

        // Level: linked, per channel, or both crossfaded by the link amount.
        const float link = N == 2 ? clampf (linkRamp.at (k), 0.0f, 1.0f) : 0.0f;
        float level[2];
        if (link >= linkedThreshold)
        {
            level[0] = level[1] = detectLinked (s[0], s[1], k);
        }
        else
        {
            const float shared = link > stageThreshold ? detectLinked (s[0], s[1], k) : 0.0f;
            for (int c = 0; c < N; ++c)
                level[c] = detectChannel (c, s[c], k);
            if (N == 1)
                level[1] = level[0];
            if (link > stageThreshold)
                for (int c = 0; c < 2; ++c)
                    level[c] = (shared - level[c]) * link + level[c];
        }
        level[0] = clampf (finiteOr (level[0], threshold), 0.0f, 64.0f);
        level[1] = clampf (finiteOr (level[1], level[0]), 0.0f, 64.0f);

        // Gain.
        factors.update (shape, vintage, compressionEven, compressionOdd);
        if (N > 1 && link >= linkedThreshold)
        {
            const float sign = std::abs (s[0]) >= std::abs (s[1]) ? s[0] : s[1];
            const float target = gainComputer.targetGain (level[0], sign, factors.even, factors.odd);
            gains[0] = gains[1] = gainComputer.smooth ((gains[0] + gains[1]) * 0.5f, target);
        }
        else
        {
            for (int c = 0; c < N; ++c)
                gains[c] = gainComputer.smooth (gains[c], gainComputer.targetGain (level[c], s[c], factors.even, factors.odd));
        }

        // Colour and output stages.
        const float trafo2 = trafo2Ramp.at (k);
        const float kappa = limiterReleaseRamp.at (k);
        const float evenGain = evenMakeUp.get (evenAmount, -10.0f, false);
        const float oddGain = oddMakeUp.get (oddAmount, -12.0f, false);
        const float smashGain = smashMakeUp.get (smashAmount, -3.0f, true);
        const float vintageGain = vintageMakeUp.get (vintage, -3.0f, true);

        for (int c = 0; c < N; ++c)
        {
            smallestGain[c] = std::min (smallestGain[c], clampf (gains[c], 1.0e-12f, 1.0f));

            float y = s[c] * gains[c];
            if (smashAmount > stageThreshold)
                y = smashSaturation (y, gains[c], smashAmount, smashGain);
            if (vintage > stageThreshold)
                y = vintageHarmonics.process (c, y, vintage);
            if (evenAmount > stageThreshold)
                y = evenSaturation.process (c, y, evenAmount, evenGain);
            if (oddAmount > stageThreshold)
                y = oddSaturation.process (c, y, oddAmount, vintage, oddGain);
            if (trafo2 > stageThreshold)
                y = outputTransformer.process (c, y, trafo2);
            y = outputStage.process (c, y, outGain);
            if (limiter.isActive())
                y = limiter.process (c, y, kappa, limiterOnRamp, k);
            if (vintageGain != 1.0f)
                y = y * vintageGain;
            channels[c][k] = y;
        }
    }
}

bool CompressorEngine::mixDryAndWet (float* const* channels, int N, int numSamples, float* peaks) noexcept
{
    bool allFinite = true;

    for (int k = 0; k < numSamples; ++k)
    {
        const float m = clampf (mixRamp.at (k), 0.0f, 1.0f);
        for (int c = 0; c < N; ++c)
        {
            float wet = channels[c][k];
            if (wobbleFlag)
                wet = wobble.process (c, wet);
            const float dry = dryBuffer.getSample (c, k);
            float out = (wet - dry) * m + dry;
            if (! std::isfinite (out))
            {
                out = dry;
                allFinite = false;
            }
            channels[c][k] = out;
            peaks[c] = std::max (peaks[c], std::abs (out));
        }
    }
    return allFinite;
}
} // namespace brisa
