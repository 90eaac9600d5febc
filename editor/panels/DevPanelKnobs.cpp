/*
 * Holds the fixed table of 51 developer knobs and turns each knob's place into pixel bounds. An
 * entry gives the tuning value it edits, a caption, a page (0 to 2), a row (1 to 3), a column (0
 * to 5) and a value format. Rows are counted from 1 and looked up in the row arrays here, while
 * columns are spaced evenly. Table order is the index other code uses for knobs.
 */
#include "DevPanelKnobs.h"

namespace
{
constexpr auto dec2 = ValueFormat::twoDecimals();
constexpr auto dec1Ms = ValueFormat::oneDecimal ("ms");
constexpr auto dec1Db = ValueFormat::oneDecimal ("dB");
constexpr auto dec2X = ValueFormat::twoDecimals ("x");
constexpr auto percent = ValueFormat::percentOfOne();

// Knobs are 64 pixels square with a 16-pixel caption below. Columns start 16 pixels in and step by
// 88, so column 5 starts at x 456.
constexpr int knobSize = 64;
constexpr int captionHeight = 16;
constexpr int firstColumnX = 16;
constexpr int columnPitch = 88;
// Each caption row starts 72 pixels below its knob row, 8 below the knob's bottom edge, and rows
// are 92 pixels apart.
constexpr int knobRowY[] { 36, 128, 220 };
constexpr int captionRowY[] { 108, 200, 292 };
} // namespace

const std::array<DevPanelKnob, DevPanelKnobs::numKnobs>& DevPanelKnobs::all()
{
    // Each entry reads name, caption, page, row, column, format. Pages 0 and 1 fill all three rows
    // of six, while page 2 fills rows 1 and 2 and columns 2 to 4 of row 3. The list must hold
    // exactly numKnobs entries: std::array accepts fewer and value-initialises the rest, so a
    // short list still compiles.
    static const std::array<DevPanelKnob, numKnobs> knobs { {
        { "DevAttackCurve", "atk curve", 0, 1, 0, dec2 },
        { "DevAttackHoldMs", "atk hold", 0, 1, 1, dec1Ms },
        { "DevAttackOvershoot", "overshoot", 0, 1, 2, dec2 },
        { "DevAttackBlend", "atk blend", 0, 1, 3, percent },
        { "DevAttackRippleDamp", "atk damp", 0, 1, 4, percent },
        { "DevAttackAsym", "atk asym", 0, 1, 5, percent },
        { "DevPeakRmsBlend", "peak/rms", 0, 2, 0, percent },
        { "DevDetectorSpeed", "det speed", 0, 2, 1, dec2 },
        { "DevDetectorShape", "det shape", 0, 2, 2, dec2 },
        { "DevDetectorSaturation", "det sat", 0, 2, 3, dec2 },
        { "DevDetectorAsym", "det asym", 0, 2, 4, percent },
        { "DevDetectorMemory", "det mem", 0, 2, 5, percent },
        { "DevThresholdSplit1", "split 1", 0, 3, 0, dec1Db },
        { "DevThresholdSplit2", "split 2", 0, 3, 1, dec1Db },
        { "DevCompressionEven", "comp even", 0, 3, 2, dec2 },
        { "DevCompressionOdd", "comp odd", 0, 3, 3, dec2 },
        { "DevKneeCurvature", "knee curve", 0, 3, 4, dec2 },
        { "DevKneeWidth", "knee width", 0, 3, 5, dec1Db },

        { "DevConcavity", "curve", 1, 1, 0, dec2 },
        { "DevStageSplit", "split", 1, 1, 1, percent },
        { "DevStageWidth", "width", 1, 1, 2, dec2 },
        { "DevTailWeight", "tail", 1, 1, 3, dec2X },
        { "DevReleaseHangMs", "hang", 1, 1, 4, dec1Ms },
        { "DevReleaseFloorDrag", "floor", 1, 1, 5, dec2 },
        { "DevReleaseBounce", "bounce", 1, 2, 0, dec2 },
        { "DevRipple", "ripple", 1, 2, 1, percent },
        { "DevMassAmount", "mass", 1, 2, 2, percent },
        { "DevMassTauMs", "tau", 1, 2, 3, ValueFormat::rounded ("ms") },
        { "DevMassDepth", "depth", 1, 2, 4, dec2 },
        { "DevAsymSkew", "skew", 1, 2, 5, percent },
        { "DevReleaseActivation", "act", 1, 3, 0, dec2 },
        { "DevDetectorBlend", "blend", 1, 3, 1, dec2X },
        { "DevAttackReleaseCoupling", "a->r", 1, 3, 2, percent },
        { "DevGrDepthCoupling", "gr depth", 1, 3, 3, dec2 },
        { "DevHitDensityMemory", "hit mem", 1, 3, 4, percent },
        { "DevStereoLinkBehavior", "link drag", 1, 3, 5, percent },

        { "DevTailStart", "tail start", 2, 1, 0, percent },
        { "DevTailStretch", "stretch", 2, 1, 1, dec2X },
        { "DevTailCurvature", "curve", 2, 1, 2, dec2 },
        { "DevTailFloor", "tail floor", 2, 1, 3, percent },
        { "DevTailBloom", "bloom", 2, 1, 4, percent },
        { "DevTailMemory", "tail mem", 2, 1, 5, dec2 },
        { "DevTailAsym", "tail asym", 2, 2, 0, percent },
        { "DevTailDrag", "tail drag", 2, 2, 1, percent },
        { "DevTailReset", "reset", 2, 2, 2, percent },
        { "DevAttackShoulder", "atk shldr", 2, 2, 3, dec2 },
        { "DevReleaseShoulder", "rel shldr", 2, 2, 4, dec2 },
        { "DevLateTailRoundness", "tail round", 2, 2, 5, dec2 },
        { "DevAttackShoulderLength", "atk len", 2, 3, 2, percent },
        { "DevReleaseShoulderLength", "rel len", 2, 3, 3, percent },
        { "DevLateTailStart", "late start", 2, 3, 4, percent },
    } };
    return knobs;
}

const char* DevPanelKnobs::pageTitle (int page)
{
    static const char* const titles[numPages] { "DEV I  ATTACK / DETECTOR / LAW", "DEV II  RELEASE / COUPLING",
                                                "DEV III  TAIL / LATE RECOVERY" };
    // An out-of-range page is clamped, so -1 gives the first title and 3 the last.
    return titles[juce::jlimit (0, numPages - 1, page)];
}

juce::Rectangle<int> DevPanelKnobs::knobBounds (const DevPanelKnob& knob)
{
    // Rows are 1-based, hence row - 1, and must be 1 to 3. For example, row 2, column 3 gives
    // (280, 128, 64, 64).
    return { firstColumnX + columnPitch * knob.column, knobRowY[knob.row - 1], knobSize, knobSize };
}

juce::Rectangle<int> DevPanelKnobs::captionBounds (const DevPanelKnob& knob)
{
    // Same x as the knob, so the example above gives (280, 200, 64, 16).
    return { firstColumnX + columnPitch * knob.column, captionRowY[knob.row - 1], knobSize, captionHeight };
}
