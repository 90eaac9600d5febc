#include <gtest/gtest.h>

#include "engine/LevelEnvelope.h"

#include <algorithm>
#include <cmath>
#include <limits>

using namespace brisa;
using I = DevTuning::Index;

namespace
{
/** The envelope's constants for an "Attack" setting, attack blend and sample rate. */
struct AttackRig
{
    EnvelopeSettings settings;
    EnvelopeShape shape;

    AttackRig (float attackMs, float blend, float sampleRate, float releaseShape = 0.0f)
    {
        EngineSettings engineSettings;
        engineSettings.attackMs = attackMs;
        engineSettings.dev[(size_t) I::attackBlend] = blend;
        settings.update (engineSettings, sampleRate, std::max (0.001f * attackMs, 1.0e-5f) / 3.8897202f, 0.1f / 6.638352f, 0.3f);
        SmoothedDev::Values values {};
        for (size_t i = 0; i < values.size(); ++i)
            values[i] = engineSettings[SmoothedDev::sources[i].index];
        shape.update (values, releaseShape, settings);
    }

    /** The attack's coefficient for a jump w, to the power e, in double precision. */
    double exact (double w, double e) const
    {
        const double fast = settings.fastAttack, slow = settings.slowAttack, blend = settings.attackBlend;
        return std::pow (((1.0 - blend) * fast + blend * slow) * w + (1.0 - w) * fast, e);
    }

    /** Largest relative error of a power over jumps from 0 to 1. */
    double worstError (const AttackPower& power, double e) const
    {
        double worst = 0.0;
        for (int k = 0; k <= 20000; ++k)
        {
            const double w = k / 20000.0;
            worst = std::max (worst, std::abs (power ((float) w) - exact ((double) (float) w, e)) / exact ((double) (float) w, e));
        }
        return worst;
    }
};
} // namespace

TEST (AttackPower, StaysWithinAFewUlpsWhereverItServesAndServesTheDefaults)
{
    // Every attack setting, attack blend, release shape (which moves the exponents) and
    // sample rate a session can have, as a grid: wherever the series is used, its relative
    // error stays below 4e-7; at the defaults it is used.
    int served = 0, cases = 0;
    for (float attackMs : { 0.01f, 0.1f, 0.5f, 1.0f, 3.0f, 10.0f, 25.0f, 50.0f })
        for (float blend : { 0.0f, 0.35f, 0.7f, 1.0f })
            for (float sampleRate : { 22050.0f, 44100.0f, 48000.0f, 96000.0f, 192000.0f })
                for (float releaseShape : { 0.0f, 0.5f, 1.0f })
                {
                    const AttackRig rig (attackMs, blend, sampleRate, releaseShape);
                    const double gamma = rig.shape.attackAsymmetry;
                    ++cases;
                    for (auto [power, e] : { std::pair { &rig.shape.risingAttackPower, 1.0 + gamma },
                                             std::pair { &rig.shape.fallingAttackPower, std::max (1.0 - gamma, 0.35) } })
                    {
                        if (! power->usable())
                            continue;
                        ++served;
                        EXPECT_LT (rig.worstError (*power, e), 4.0e-7)
                            << attackMs << " ms, blend " << blend << ", " << sampleRate << " Hz, shape " << releaseShape;
                    }
                }
    EXPECT_GT (served, cases); // most settings use it

    const AttackRig defaults (25.0f, 0.7f, 48000.0f);
    EXPECT_TRUE (defaults.shape.risingAttackPower.usable());
    EXPECT_TRUE (defaults.shape.fallingAttackPower.usable());
}

TEST (AttackPower, HoldsItsAccuracyUpToTheLargestSpanItServes)
{
    // Spans up to a tenth of the coefficient either way, for every exponent the asymmetry gives.
    for (float fast : { 0.02f, 0.3f, 0.9f, 0.9f / 1.1f })
        for (float ratio : { 0.01f, 0.05f, 0.1f, -0.1f })
            for (float e : { 0.35f, 0.6f, 0.8f, 1.0f, 1.2f, 1.6f })
            {
                const float span = fast * ratio;
                AttackPower power;
                power.prepare (fast, span, e);
                ASSERT_TRUE (power.usable()) << fast << " " << ratio;
                double worst = 0.0;
                for (int k = 0; k <= 20000; ++k)
                {
                    const float w = (float) k / 20000.0f;
                    const double exact = std::pow ((double) fast + (double) w * span, (double) e);
                    worst = std::max (worst, std::abs (power (w) - exact) / exact);
                }
                EXPECT_LT (worst, 4.0e-7) << "coefficient " << fast << ", span ratio " << ratio << ", exponent " << e;
            }
}

TEST (AttackPower, LeavesToTheLibraryWhatTheSeriesCannotServe)
{
    struct Case { const char* why; float fast, span, exponent; };
    const Case cases[] {
        { "span above a tenth of the coefficient", 0.5f, 0.06f, 1.2f },
        { "negative span above a tenth", 0.5f, -0.06f, 1.2f },
        { "coefficient below the attack's lower limit", 5.0e-6f, 1.0e-7f, 1.2f },
        { "blend above the attack's upper limit", 0.99998f, 0.000015f, 1.2f },
        { "exponent not a number", 0.9f, 0.01f, std::numeric_limits<float>::quiet_NaN() },
    };
    for (const auto& c : cases)
    {
        AttackPower power;
        power.prepare (c.fast, c.span, c.exponent);
        EXPECT_FALSE (power.usable()) << c.why;
    }

    // Preparing again after a usable set-up forgets it.
    AttackPower power;
    power.prepare (0.9f, 0.01f, 1.2f);
    ASSERT_TRUE (power.usable());
    power.prepare (0.9f, 0.2f, 1.2f);
    EXPECT_FALSE (power.usable());
}
