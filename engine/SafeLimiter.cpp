/*
 * Controls the limiter's mode from outside the audio path. prepare applies the mode at once, and
 * update runs each chunk and only ramps the on-amount and release-coefficient smoothers.
 * finishFadeOut clears the mode and the gains once an off fade has reached zero, so process keeps
 * limiting during the fade.
 */
#include "engine/SafeLimiter.h"

#include "engine/EngineMath.h"

namespace brisa
{
float SafeLimiter::releaseCoefficientFor (int mode, float sr) noexcept
{
    const float seconds = mode == 2 ? 0.01f : 0.15f;
    // Mode 2 releases in 10 ms and other modes in 150 ms. At 48 kHz that gives exp(-1/480) ≈
    // 0.9979 and exp(-1/7200) ≈ 0.99986.
    return std::exp (-1.0f / (std::max (1.0f, sr) * seconds));
}

void SafeLimiter::prepare (int mode, float sr, LinearSmoother& onAmount, LinearSmoother& releaseCoefficient) noexcept
{
    resetGains();
    activeMode = mode;
    onAmount.setCurrentAndTargetValue (mode != 0 ? 1.0f : 0.0f);
    lastMode = mode;
    lastSampleRate = sr;
    releaseCoefficient.setCurrentAndTargetValue (releaseCoefficientFor (mode, sr));
}

void SafeLimiter::update (int modeSetting, float sr, LinearSmoother& onAmount, LinearSmoother& releaseCoefficient) noexcept
{
    if (modeSetting != 0)
    {
        retarget (onAmount, 1.0f);
        activeMode = modeSetting;
    }
    else
    {
        retarget (onAmount, 0.0f);
    }

    if (activeMode != lastMode || std::abs (sr - lastSampleRate) > 0.5f)
    {
        retarget (releaseCoefficient, releaseCoefficientFor (activeMode, sr));
        lastMode = activeMode;
        lastSampleRate = sr;
    }
}

void SafeLimiter::finishFadeOut (int modeSetting, const LinearSmoother& onAmount) noexcept
{
    if (modeSetting == 0 && activeMode != 0 && hasSettledAtZero (onAmount))
    {
        activeMode = 0;
        lastMode = 0;
        resetGains();
    }
}
} // namespace brisa
