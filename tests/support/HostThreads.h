#pragma once

#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "plugin/TrackedParameters.h"
#include "support/ProcessorHelpers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <random>
#include <thread>
#include <vector>

namespace testing_helpers
{
/** The threads a host runs around one processor while its message thread does its own work:
    an audio thread processing a loud sine (optionally playing back automation of one host
    parameter before each block, as hosts deliver it on the audio thread), a separate thread
    moving parameters inside change gestures as a control surface would, and a session thread
    saving and restoring the whole state. Every parameter change goes through
    setValueNotifyingHost, so it reaches every listener a host would reach. The threads stop and
    are joined by stop() or the destructor. */
class HostThreads
{
public:
    explicit HostThreads (BrisaAudioProcessor& p, int samplesPerBlock = 256) : processor (p), blockSize (samplesPerBlock)
    {
        processor.prepareToPlay (48000.0, blockSize);
    }

    ~HostThreads() { stop(); }

    void startAudio (bool automateEachBlock)
    {
        threads.emplace_back ([this, automateEachBlock]
        {
            juce::AudioBuffer<float> buffer (2, blockSize);
            juce::MidiBuffer midi;
            std::mt19937 random (11);
            float phase = 0.0f;
            while (running)
            {
                if (automateEachBlock)
                    moveRandomParameter (random, false);

                for (int i = 0; i < buffer.getNumSamples(); ++i, phase += 0.05f)
                    for (int c = 0; c < 2; ++c)
                        buffer.setSample (c, i, 0.7f * std::sin (phase));
                processor.processBlock (buffer, midi);
                ++blocks;
            }
        });
    }

    void startAutomation()
    {
        threads.emplace_back ([this]
        {
            std::mt19937 random (3);
            while (running)
            {
                moveRandomParameter (random, true);
                std::this_thread::yield();
            }
        });
    }

    void startSessions()
    {
        threads.emplace_back ([this]
        {
            while (running)
            {
                juce::MemoryBlock block;
                processor.getStateInformation (block);
                processor.setStateInformation (block.getData(), (int) block.getSize());
                ++restores;
            }
        });
    }

    void stop()
    {
        running = false;
        for (auto& t : threads)
            t.join();
        threads.clear();
    }

    int getBlocks() const noexcept { return blocks.load(); }
    int getRestores() const noexcept { return restores.load(); }

private:
    void moveRandomParameter (std::mt19937& random, bool inGesture)
    {
        std::uniform_real_distribution<float> unit (0.0f, 1.0f);
        auto* p = processor.getValueTreeState().getParameter (ParamIDs::hostOrder[random() % ParamIDs::numHostParameters]);
        if (inGesture)
            p->beginChangeGesture();
        p->setValueNotifyingHost (unit (random));
        if (inGesture)
            p->endChangeGesture();
    }

    BrisaAudioProcessor& processor;
    const int blockSize;
    std::atomic<bool> running { true };
    std::atomic<int> blocks { 0 }, restores { 0 };
    std::vector<std::thread> threads;
};

/** A saved session restores exactly into a fresh processor: same state block, same values. */
inline void expectSessionRestoresExactly (BrisaAudioProcessor& processor)
{
    juce::MemoryBlock saved;
    processor.getStateInformation (saved);
    BrisaAudioProcessor restored;
    restored.setStateInformation (saved.getData(), (int) saved.getSize());
    juce::MemoryBlock again;
    restored.getStateInformation (again);
    EXPECT_EQ (again, saved);

    for (auto* id : TrackedParameters::ids)
        EXPECT_FLOAT_EQ (natural (restored, id), natural (processor, id)) << id;
}
} // namespace testing_helpers
