/*
 * Copies the host parameters and developer values into an EngineSettings snapshot. The constructor
 * resolves each binding once to its raw atomic value and its default in real units. read then only
 * loads atomics and writes them into the bound members, so no string lookups happen per chunk.
 * Non-finite values fall back to their defaults.
 */
#include "plugin/EngineSettingsReader.h"

#include "parameters/ParameterIDs.h"

#include <cmath>

namespace
{
using Settings = brisa::EngineSettings;

// Pairs a parameter ID with a float member of EngineSettings. Bool and choice parameters are
// stored as floats too.
struct Binding
{
    const char* id;
    float Settings::* field;
};

const Binding bindings[] = {
    { ParamIDs::bypass, &Settings::bypass },
    { ParamIDs::inputGain, &Settings::inputGainDb },
    { ParamIDs::outputGain, &Settings::outputGainDb },
    { ParamIDs::attack, &Settings::attackMs },
    { ParamIDs::release, &Settings::releaseMs },
    { ParamIDs::ratio, &Settings::ratioIndex },
    { ParamIDs::threshold, &Settings::thresholdDb },
    { ParamIDs::safeLimiterMode, &Settings::limiterMode },
    { ParamIDs::kneeType, &Settings::kneeType },
    { ParamIDs::dualMono, &Settings::dualMono },
    { ParamIDs::releaseShape, &Settings::releaseShape },
    { ParamIDs::mod, &Settings::compressorMode },
    { ParamIDs::hpfSidechain, &Settings::sidechainHpf },
    { ParamIDs::lpfSidechain, &Settings::sidechainLpf },
    { ParamIDs::mix, &Settings::mix },
    { ParamIDs::evenSaturation, &Settings::evenSaturation },
    { ParamIDs::oddSaturation, &Settings::oddSaturation },
    { ParamIDs::trafo1, &Settings::trafo1 },
    { ParamIDs::trafo2, &Settings::trafo2 },
};

// Fails the build if any host parameter lacks a binding, or if there are extra bindings.
static_assert (std::size (bindings) == ParamIDs::numHostParameters);
} // namespace

EngineSettingsReader::EngineSettingsReader (juce::AudioProcessorValueTreeState& parameters, const DevTuningValues& devValues)
    : dev (devValues)
{
    for (const auto& b : bindings)
    {
        auto* parameter = parameters.getParameter (b.id);
        auto* raw = parameters.getRawParameterValue (b.id);
        jassert (parameter != nullptr && raw != nullptr);

        // The default is converted from normalised to real units, the same units the raw value
        // holds. For Release, normalised 0.5 becomes 100 ms.
        const float defaultValue = parameter->convertFrom0to1 (parameter->getDefaultValue());
        sources.push_back ({ raw, defaultValue, b.field });
    }
}

void EngineSettingsReader::read (brisa::EngineSettings& settings) const noexcept
{
    for (const auto& s : sources)
    {
        const float v = s.value->load (std::memory_order_relaxed);
        // A NaN or infinite value is replaced by the parameter's default before it reaches the
        // engine.
        settings.*(s.field) = std::isfinite (v) ? v : s.defaultValue;
    }

    const auto& table = DevTuningValues::table();
    for (size_t i = 0; i < settings.dev.size(); ++i)
    {
        const float v = dev[(DevTuningValues::Index) i];
        // The developer values get the same fallback, using the table defaults. The size of
        // settings.dev sets how many are read.
        settings.dev[i] = std::isfinite (v) ? v : table[i].defaultValue;
    }
}
