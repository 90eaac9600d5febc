#include <benchmark/benchmark.h>

#include "engine/CompressorEngine.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <vector>

namespace
{
constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int programSeconds = 4;

using brisa::CompressorEngine;
using brisa::EngineSettings;
using I = brisa::DevTuning::Index;

/** Drum-and-bass-like programme material: decaying hits over a sustained tone and some noise,
    loud enough to keep the compressor's attack, hold and release all busy. Deterministic. */
std::vector<std::vector<float>> makeProgramme()
{
    const int n = (int) sampleRate * programSeconds;
    std::vector<std::vector<float>> channels (2, std::vector<float> ((size_t) n));
    juce::Random noise (99);
    for (int k = 0; k < n; ++k)
    {
        const double t = k / sampleRate;
        const double beat = std::fmod (t, 0.25);
        const double hit = std::exp (-beat * 30.0) * std::sin (6.283185307179586 * 60.0 * beat);
        const double tone = 0.2 * std::sin (6.283185307179586 * 220.0 * t);
        for (int c = 0; c < 2; ++c)
            channels[(size_t) c][(size_t) k] = (float) (0.7 * hit + tone * (c == 0 ? 1.0 : 0.6))
                                               + 0.05f * (noise.nextFloat() - 0.5f);
    }
    return channels;
}

const std::vector<std::vector<float>>& programme()
{
    static const auto p = makeProgramme();
    return p;
}

EngineSettings factoryDefaults() { return {}; }

EngineSettings everyColourStage()
{
    EngineSettings s;
    s.compressorMode = 1.0f; // Vintage
    s.ratioIndex = 7.0f;     // SMASH
    s.evenSaturation = 60.0f;
    s.oddSaturation = 60.0f;
    s.trafo1 = s.trafo2 = 1.0f;
    s.dev[(size_t) I::v3] = 1.0f;
    return s;
}

EngineSettings dualMonoWithSidechainFilters()
{
    EngineSettings s;
    s.dualMono = 1.0f;
    s.sidechainHpf = 91.0f; // 100 Hz
    s.sidechainLpf = 1.0f;
    return s;
}

double threadCpuSeconds()
{
    timespec now {};
    clock_gettime (CLOCK_THREAD_CPUTIME_ID, &now);
    return (double) now.tv_sec + (double) now.tv_nsec * 1.0e-9;
}

/** CPU milliseconds per second of audio and the real-time factor, as plain numbers: the
    library's rate counters would print them with a unit of seconds. */
void reportRealTime (benchmark::State& state, double cpuSeconds)
{
    const double audioSeconds = (double) state.iterations() * blockSize / sampleRate;
    if (cpuSeconds <= 0.0 || audioSeconds <= 0.0)
        return;
    state.counters["ms_per_s"] = benchmark::Counter (cpuSeconds * 1000.0 / audioSeconds);
    state.counters["x_realtime"] = benchmark::Counter (audioSeconds / cpuSeconds);
}

/** Processes the programme block by block, looping; `silentAfter` >= 0 switches to digital
    silence after that many seconds of programme (the denormal check). */
void runEngine (benchmark::State& state, const EngineSettings& settings, double silentAfter = -1.0)
{
    CompressorEngine engine;
    CompressorEngine::Setup setup;
    setup.sampleRate = sampleRate;
    setup.maximumBlockSize = blockSize;
    setup.numChannels = 2;
    setup.driftSeed = 1;
    engine.prepare (setup, settings);

    const auto& source = programme();
    const int length = (int) source[0].size();
    std::vector<float> left ((size_t) blockSize), right ((size_t) blockSize);
    float* channels[2] { left.data(), right.data() };

    // The programme is a whole number of blocks long, so a block never wraps: copying it costs
    // next to nothing beside the engine's work.
    static_assert (((int) sampleRate * programSeconds) % blockSize == 0);
    auto fill = [&] (int position, bool silent)
    {
        const size_t offset = (size_t) (position % length);
        for (size_t c = 0; c < 2; ++c)
        {
            float* destination = channels[c];
            if (silent)
                std::fill (destination, destination + blockSize, 0.0f);
            else
                std::copy_n (source[c].data() + offset, blockSize, destination);
        }
    };

    int position = 0;
    if (silentAfter >= 0.0)
    {
        for (; position < (int) (silentAfter * sampleRate); position += blockSize)
        {
            fill (position, false);
            engine.process (channels, 2, blockSize, settings);
        }
    }

    const double cpuStart = threadCpuSeconds();
    for (auto _ : state)
    {
        fill (position, silentAfter >= 0.0);
        benchmark::DoNotOptimize (engine.process (channels, 2, blockSize, settings));
        benchmark::ClobberMemory();
        position += blockSize;
    }
    reportRealTime (state, threadCpuSeconds() - cpuStart);
}

void BM_FactoryDefaults (benchmark::State& state) { runEngine (state, factoryDefaults()); }
void BM_EveryColourStageVintageSmash (benchmark::State& state) { runEngine (state, everyColourStage()); }
void BM_DualMonoSidechainFilters (benchmark::State& state) { runEngine (state, dualMonoWithSidechainFilters()); }
void BM_SilenceAfterLoudDefaults (benchmark::State& state) { runEngine (state, factoryDefaults(), 2.0); }
void BM_SilenceAfterLoudColour (benchmark::State& state) { runEngine (state, everyColourStage(), 2.0); }
} // namespace

BENCHMARK (BM_FactoryDefaults);
BENCHMARK (BM_EveryColourStageVintageSmash);
BENCHMARK (BM_DualMonoSidechainFilters);
BENCHMARK (BM_SilenceAfterLoudDefaults);
BENCHMARK (BM_SilenceAfterLoudColour);

BENCHMARK_MAIN();
