#pragma once

#include "engine/EngineMath.h"
#include "engine/Smoothing.h"

namespace brisa
{
/** Output safety limiter: instant attack to -0.01 dBFS, one-pole release ("Safe" 150 ms,
    "Aggro" 10 ms) and a hard ceiling at -0.003 dBFS. Switching it off fades it out first;
    the mode stays active until that fade has finished. */
class SafeLimiter
{
public:
    static constexpr float threshold = 0.9988494f; // -0.01 dBFS
    static constexpr float ceiling = 0.9996546f;   // -0.003 dBFS

    static float releaseCoefficientFor (int mode, float sampleRate) noexcept;

    /** prepareToPlay: gains to 1 and the mode and release coefficient of the current setting. */
    void prepare (int mode, float sampleRate, LinearSmoother& onAmount, LinearSmoother& releaseCoefficient) noexcept;

    /** Once per chunk: follows the mode setting and retargets the release coefficient. */
    void update (int modeSetting, float sampleRate, LinearSmoother& onAmount, LinearSmoother& releaseCoefficient) noexcept;

    /** After a full chunk: once an "Off" fade-out has ended, the limiter is put to rest. */
    void finishFadeOut (int modeSetting, const LinearSmoother& onAmount) noexcept;

    bool isActive() const noexcept { return activeMode != 0; }
    int getActiveMode() const noexcept { return activeMode; }

    /** One stereo frame (left and right in lanes 0 and 1); k is the frame's index in the chunk.
        Inline, as the engine runs it in the same pass as the output stage. */
    Float4 process (Float4 y, float releaseCoefficient, const ChunkRamp& onAmount, int k) noexcept
    {
        const Float4 m = absOf (y);
        const Mask4 over = m > threshold;
        const Float4 target = anyOf (over) ? select (over, threshold / maxOf (m, Float4 (1.0e-20f)), Float4 (1.0f))
                                           : Float4 (1.0f); // the division only when a peak needs it

        // Instant attack; release towards 1 with the mode's coefficient.
        const Float4 released = (1.0f - releaseCoefficient) * target + releaseCoefficient * gains;
        gains = select (target < gains, target, released);

        const Float4 limited = clampf (gains * y, -ceiling, ceiling);
        const float a = clampf (onAmount.at (k), 0.0f, 1.0f);

        if (a >= 0.999999f)
            return limited;
        if (a > 1.0e-6f || onAmount.isMoving())
            return y + (limited - y) * a;
        return y;
    }

    void resetGains() noexcept { gains = Float4 (1.0f); }
    float getGain (int channel) const noexcept { return gains.lane (channel); }

private:
    Float4 gains { 1.0f }; // per channel, lanes 0 and 1
    int activeMode = 0, lastMode = 0;
    float lastSampleRate = 0.0f;
};
} // namespace brisa
