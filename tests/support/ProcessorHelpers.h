#pragma once

#include "plugin/BrisaAudioProcessor.h"

#include <cmath>

// Small helpers for tests that drive a processor's parameters like a host or the editor would.
namespace testing_helpers
{
inline juce::RangedAudioParameter& param (BrisaAudioProcessor& p, const char* id)
{
    auto* parameter = p.getValueTreeState().getParameter (id);
    jassert (parameter != nullptr);
    return *parameter;
}

inline float natural (BrisaAudioProcessor& p, const char* id)
{
    auto& parameter = param (p, id);
    return parameter.convertFrom0to1 (parameter.getValue());
}

inline void setNatural (BrisaAudioProcessor& p, const char* id, float value)
{
    auto& parameter = param (p, id);
    parameter.setValueNotifyingHost (parameter.convertTo0to1 (value));
}
} // namespace testing_helpers
