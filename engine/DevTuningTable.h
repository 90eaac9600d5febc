#pragma once

#include <array>

namespace brisa
{
/** The fifty-three developer tuning values that shape the detector, the release and the tail:
    their storage order, names, defaults and the ranges the developer panel edits. The engine
    reads them by index from EngineSettings; the plug-in keeps their live values. */
struct DevTuning
{
    static constexpr int numValues = 53;
    static constexpr int numIndexed = 52; // the pointer table stops before "DevV3"

    enum Index
    {
        concavity, stageSplit, tailWeight, massAmount, massTauMs, massDepth, asymSkew, ripple,
        releaseActivation, stageWidth, detectorBlend, attackCurve, attackHoldMs, attackOvershoot,
        attackBlend, attackRippleDamp, attackAsym, releaseHangMs, releaseFloorDrag, releaseBounce,
        peakRmsBlend, detectorSpeed, detectorShape, detectorSaturation, detectorAsym, detectorMemory,
        thresholdSplit1, thresholdSplit2, compressionEven, compressionOdd, kneeCurvature, kneeWidth,
        attackReleaseCoupling, grDepthCoupling, hitDensityMemory, stereoLinkBehavior, tailStart,
        tailStretch, tailCurvature, tailFloor, tailBloom, tailMemory, tailAsym, tailDrag, tailReset,
        shapeMatchMod, attackShoulder, attackShoulderLength, releaseShoulder, releaseShoulderLength,
        lateTailRoundness, lateTailStart, v3
    };

    struct Entry
    {
        const char* name;
        float defaultValue;
        float panelMin, panelMax; // the range the developer panel edits; switches use 0..1
        bool isSwitch;
    };

    /** Name, default and panel range of every value, in storage order. */
    static const std::array<Entry, numValues>& table();
};
} // namespace brisa
