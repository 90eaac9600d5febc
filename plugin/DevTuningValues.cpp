#include "plugin/DevTuningValues.h"

const std::array<DevTuningValues::Entry, DevTuningValues::numValues>& DevTuningValues::table()
{
    static const std::array<Entry, numValues> entries { {
        { "DevConcavity",             0.6f,   0.05f, 8.0f,   false },
        { "DevStageSplit",            0.4f,   0.0f,  1.0f,   false },
        { "DevTailWeight",            1.2f,   0.05f, 20.0f,  false },
        { "DevMassAmount",            0.05f,  0.0f,  0.5f,   false },
        { "DevMassTauMs",             90.0f,  2.0f,  600.0f, false },
        { "DevMassDepth",             0.8f,   0.0f,  4.0f,   false },
        { "DevAsymSkew",              0.04f,  0.0f,  0.35f,  false },
        { "DevRipple",                0.04f,  0.0f,  1.0f,   false },
        { "DevReleaseActivation",     1.0f,   0.0f,  2.0f,   false },
        { "DevStageWidth",            0.8f,   0.01f, 6.0f,   false },
        { "DevDetectorBlend",         1.0f,   0.0f,  3.0f,   false },
        { "DevAttackCurve",           1.0f,   0.1f,  5.0f,   false },
        { "DevAttackHoldMs",          0.5f,   0.0f,  20.0f,  false },
        { "DevAttackOvershoot",       0.03f,  0.0f,  0.8f,   false },
        { "DevAttackBlend",           0.7f,   0.0f,  1.0f,   false },
        { "DevAttackRippleDamp",      0.65f,  0.0f,  1.0f,   false },
        { "DevAttackAsym",            0.02f,  0.0f,  0.25f,  false },
        { "DevReleaseHangMs",         0.0f,   0.0f,  80.0f,  false },
        { "DevReleaseFloorDrag",      0.03f,  0.0f,  0.25f,  false },
        { "DevReleaseBounce",         0.01f,  0.0f,  0.2f,   false },
        { "DevPeakRmsBlend",          0.25f,  0.0f,  1.0f,   false },
        { "DevDetectorSpeed",         1.0f,   0.1f,  5.0f,   false },
        { "DevDetectorShape",         1.0f,   0.05f, 8.0f,   false },
        { "DevDetectorSaturation",    0.03f,  0.0f,  0.5f,   false },
        { "DevDetectorAsym",          0.03f,  0.0f,  1.0f,   false },
        { "DevDetectorMemory",        0.25f,  0.0f,  1.0f,   false },
        { "DevThresholdSplit1",      -18.0f, -40.0f, 0.0f,   false },
        { "DevThresholdSplit2",       -6.0f, -30.0f, 6.0f,   false },
        { "DevCompressionEven",       1.0f,   0.0f,  6.0f,   false },
        { "DevCompressionOdd",        1.0f,   0.0f,  6.0f,   false },
        { "DevKneeCurvature",         1.0f,   0.05f, 8.0f,   false },
        { "DevKneeWidth",             6.0f,   0.1f,  18.0f,  false },
        { "DevAttackReleaseCoupling", 0.35f,  0.0f,  3.0f,   false },
        { "DevGrDepthCoupling",       0.8f,   0.0f,  4.0f,   false },
        { "DevHitDensityMemory",      0.3f,   0.0f,  3.0f,   false },
        { "DevStereoLinkBehavior",    1.0f,   0.0f,  3.0f,   false },
        { "DevTailStart",             0.55f,  0.0f,  1.0f,   false },
        { "DevTailStretch",           1.0f,   0.1f,  12.0f,  false },
        { "DevTailCurvature",         1.0f,   0.05f, 8.0f,   false },
        { "DevTailFloor",             0.0f,   0.0f,  1.0f,   false },
        { "DevTailBloom",             0.0f,   0.0f,  1.0f,   false },
        { "DevTailMemory",            0.0f,   0.0f,  3.0f,   false },
        { "DevTailAsym",              0.0f,   0.0f,  1.0f,   false },
        { "DevTailDrag",              0.0f,   0.0f,  1.0f,   false },
        { "DevTailReset",             1.0f,   0.0f,  1.0f,   false },
        { "DevShapeMatchMod",         0.0f,   0.0f,  1.0f,   true  },
        { "DevAttackShoulder",        1.0f,   0.05f, 12.0f,  false },
        { "DevAttackShoulderLength",  0.2f,   0.0f,  1.0f,   false },
        { "DevReleaseShoulder",       1.0f,   0.05f, 12.0f,  false },
        { "DevReleaseShoulderLength", 0.25f,  0.0f,  1.0f,   false },
        { "DevLateTailRoundness",     1.5f,   0.05f, 16.0f,  false },
        { "DevLateTailStart",         0.55f,  0.05f, 0.95f,  false },
        { "DevV3",                    0.0f,   0.0f,  1.0f,   true  },
    } };
    return entries;
}

DevTuningValues::DevTuningValues()
{
    for (size_t i = 0; i < pointers.size(); ++i)
        pointers[i] = &values[i];

    resetToDefaults();
}

void DevTuningValues::resetToDefaults() noexcept
{
    const auto& entries = table();
    for (size_t i = 0; i < values.size(); ++i)
        values[i].store (entries[i].defaultValue, std::memory_order_relaxed);
}

std::atomic<float>* DevTuningValues::find (std::string_view name) noexcept
{
    const auto& entries = table();
    for (size_t i = 0; i < entries.size(); ++i)
        if (name == entries[i].name)
            return &values[i];

    return nullptr;
}

const std::atomic<float>* DevTuningValues::find (std::string_view name) const noexcept
{
    return const_cast<DevTuningValues*> (this)->find (name);
}

float DevTuningValues::get (std::string_view name) const noexcept
{
    const auto* value = find (name);
    return value != nullptr ? value->load (std::memory_order_relaxed) : 0.0f;
}

void DevTuningValues::set (std::string_view name, float value) noexcept
{
    if (auto* target = find (name))
        target->store (value, std::memory_order_relaxed);
}
