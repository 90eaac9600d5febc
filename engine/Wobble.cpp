#include "engine/Wobble.h"

#include "engine/EngineMath.h"

#include <cmath>
#include <numeric>

namespace brisa
{
namespace
{
/** A curve of `harmonics` cosines with pseudo-random amplitudes (falling as 1/sqrt(n)) and
    phases, harmonics below `lowest` left out, made zero-mean, scaled to a maximum of 1 and
    rotated so it starts at `start`. The seeds were picked for the curves' character: the
    number of zero crossings, their depth and their RMS. */
Wobble::Table makeCurve (uint32_t seed, int lowest, int harmonics, int start)
{
    constexpr int n = Wobble::tableSize;
    const double twoPi = 6.283185307179586;

    auto next = [&seed]
    {
        seed = seed * 1664525u + 1013904223u;
        return seed / 4294967296.0;
    };

    std::array<double, n> curve {};
    for (int h = 1; h <= harmonics; ++h)
    {
        const double amplitude = (0.5 + next()) / std::sqrt ((double) h);
        const double phase = twoPi * next();
        if (h < lowest)
            continue;
        for (int i = 0; i < n; ++i)
            curve[(size_t) i] += amplitude * std::cos (twoPi * h * i / n + phase);
    }

    const double mean = std::accumulate (curve.begin(), curve.end(), 0.0) / n;
    double peak = -1.0e300;
    for (auto& v : curve)
    {
        v -= mean;
        peak = std::max (peak, v);
    }

    Wobble::Table table {};
    for (int i = 0; i < n; ++i)
        table[(size_t) i] = (float) (curve[(size_t) ((i + start) % n)] / peak);
    return table;
}
} // namespace

const Wobble::Table& Wobble::table (int channel)
{
    static const Table left = makeCurve (115u, 1, 14, 1685);
    static const Table right = makeCurve (17u, 8, 20, 1762);
    return channel == 0 ? left : right;
}

Wobble::Wobble() : tables { &table (0), &table (1) } {}

float Wobble::nextModulation (int channel) noexcept
{
    static constexpr uint32_t increments[2] { 653u, 827u };
    const Table& t = *tables[channel];

    phases[channel] += increments[channel];
    const uint32_t i = phases[channel] >> 21;
    const float fraction = (float) (phases[channel] & 0x1FFFFFu) * (1.0f / 2097152.0f);
    return t[i] + (t[(i + 1) & 2047u] - t[i]) * fraction;
}
} // namespace brisa
