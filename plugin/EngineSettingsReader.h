#pragma once

#include "engine/EngineSettings.h"
#include "plugin/DevTuningValues.h"

#include <juce_audio_processors/juce_audio_processors.h>

/** Turns the parameter tree's raw value handles and the developer values into the plain
    settings snapshot the engine reads once per chunk. The handles are looked up once, at
    construction; reading is lock-free and allocation-free. A non-finite value (a host sending
    NaN, say) is replaced by that value's default so it can never poison the engine. */
class EngineSettingsReader
{
public:
    EngineSettingsReader (juce::AudioProcessorValueTreeState& parameters, const DevTuningValues& devValues);

    void read (brisa::EngineSettings& settings) const noexcept;

private:
    struct Source
    {
        std::atomic<float>* value;
        float defaultValue;
        float brisa::EngineSettings::* field;
    };

    std::vector<Source> sources;
    const DevTuningValues& dev;
};
