#pragma once

#include <gtest/gtest.h>

#include "PresetTestSupport.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetManager.h"

/** A preset library in a scratch application-data folder, started as in a fresh process. */
class PresetLibraryTest : public ::testing::Test
{
protected:
    void SetUp() override { FactoryPresetInstaller::resetProcessInstall(); }

    /** Constructs a library on the scratch folder; newProcess lets it install again. */
    std::unique_ptr<PresetManager> start (bool newProcess = true)
    {
        if (newProcess)
            FactoryPresetInstaller::resetProcessInstall();
        return std::make_unique<PresetManager> (parameters, "Brisa", scratch.get());
    }

    juce::File root() const { return scratch / "orloDSP/Brisa/Presets"; }
    juce::File marker() const { return root().getChildFile (".orloDSP-shipped-presets-v1.txt"); }
    juce::File factoryFile (const juce::String& name) const { return root().getChildFile ("Factory/" + name + ".orlo"); }
    juce::File userFile (const juce::String& name) const { return root().getChildFile ("User/" + name + ".orlo"); }

    BrisaAudioProcessor processor;
    juce::AudioProcessorValueTreeState& parameters = processor.getValueTreeState();
    ScratchFolder scratch;
};
