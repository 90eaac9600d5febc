#include "exchange/ExchangeFolders.h"
#include "exchange/HostedVst3.h"

#include <gtest/gtest.h>

#include <cmath>
#include <iostream>
#include <limits>

// The built VST3 of this platform, loaded through JUCE's hosting, against the VST3 built for the
// other platform: the same identity, buses and parameters; the same audio for a fixed signal at
// the factory default and a table of settings; a session saved on one restored on the other.
//
// WritesItsSide runs first on both platforms; MatchesTheOtherSide then reads the other's files.

namespace
{
// A render case: host parameters by name, each set to a normalised value.
struct RenderCase
{
    const char* slug;
    std::vector<std::pair<const char*, float>> settings;
};

const std::vector<RenderCase>& renderCases()
{
    static const std::vector<RenderCase> cases {
        { "factory-default", {} },
        { "smash", { { "Ratio", 1.0f }, { "Threshold", 0.3f } } },
        { "fast-8-to-1-hard-knee", { { "Attack", 0.0f }, { "Release", 0.0f }, { "Ratio", 4.0f / 7.0f }, { "Threshold", 0.5f }, { "Knee Mode", 0.0f } } },
        { "push-and-glow", { { "PUSH", 0.8f }, { "GLOW", 0.6f }, { "Threshold", 0.6f } } },
        { "parallel-mix", { { "Mix", 0.5f }, { "Threshold", 0.4f }, { "Ratio", 5.0f / 7.0f } } },
        { "sidechain-filters", { { "Sidechain HPF", 0.7f }, { "Sidechain LPF", 1.0f }, { "Threshold", 0.5f } } },
        { "dual-mono-vintage", { { "Dual Mono", 1.0f }, { "Compressor Mode", 1.0f }, { "Threshold", 0.5f } } },
        { "hot-input-aggro-limiter", { { "Input", 0.9f }, { "Limiter Mode", 1.0f } } },
        { "transformers-off", { { "Input Transformer", 0.0f }, { "Output Transformer", 0.0f }, { "Threshold", 0.5f } } },
        { "bypass", { { "Bypass", 1.0f } } },
    };
    return cases;
}

// The session written by one platform and restored by the other.
const std::vector<std::pair<const char*, float>> sessionSettings {
    { "Threshold", 0.3f }, { "Ratio", 1.0f }, { "Mix", 0.25f }, { "PUSH", 0.4f },
    { "Dual Mono", 1.0f }, { "Input", 0.6f }, { "Sidechain HPF", 0.35f }
};

constexpr double sampleRate = 48000.0;
constexpr int blockSize = 512;
constexpr int renderLength = 2 * 48000;

juce::File renderFile (const juce::File& folder, const RenderCase& c)
{
    return folder.getChildFile (juce::String ("render-") + c.slug + ".f32");
}

juce::AudioBuffer<float> renderCase (const RenderCase& c)
{
    juce::AudioBuffer<float> audio (2, renderLength);
    fillWithExchangeSignal (audio);

    auto plugin = loadBuiltVst3 (sampleRate, blockSize);
    if (plugin == nullptr)
        return {};

    plugin->prepareToPlay (sampleRate, blockSize);
    for (const auto& [name, value] : c.settings)
        if (auto* parameter = findParameter (*plugin, name))
            parameter->setValueNotifyingHost (value);
        else
            ADD_FAILURE() << "no parameter " << name;
    settle (*plugin);

    juce::MidiBuffer midi;
    for (int start = 0; start < renderLength; start += blockSize)
    {
        const auto length = std::min (blockSize, renderLength - start);
        juce::AudioBuffer<float> block (audio.getArrayOfWritePointers(), 2, start, length);
        plugin->processBlock (block, midi);
    }

    plugin->releaseResources();
    return audio;
}

/** How far a render is from the reference: its largest and its RMS difference, both in dB
    relative to the reference's peak (minus infinity when the renders are identical). */
struct RenderDifference
{
    double peakDb = 0.0, rmsDb = 0.0;
};

RenderDifference differenceOf (const juce::AudioBuffer<float>& reference, const juce::AudioBuffer<float>& other)
{
    double peak = 0.0, largest = 0.0, squares = 0.0;
    for (int channel = 0; channel < reference.getNumChannels(); ++channel)
        for (int i = 0; i < reference.getNumSamples(); ++i)
        {
            const auto difference = (double) reference.getSample (channel, i) - (double) other.getSample (channel, i);
            peak = std::max (peak, (double) std::abs (reference.getSample (channel, i)));
            largest = std::max (largest, std::abs (difference));
            squares += difference * difference;
        }

    const auto toDb = [peak] (double level)
    {
        return level > 0.0 ? 20.0 * std::log10 (level / peak) : -std::numeric_limits<double>::infinity();
    };
    const auto count = (double) reference.getNumChannels() * reference.getNumSamples();
    return { toDb (largest), toDb (std::sqrt (squares / count)) };
}

juce::String decibels (double db)
{
    return std::isfinite (db) ? juce::String (db, 1) + " dB" : juce::String ("identical");
}

juce::String valuesText (juce::AudioPluginInstance& plugin)
{
    juce::String text;
    for (auto* parameter : plugin.getParameters())
        text << parameter->getName (100) << " = " << juce::String (parameter->getValue(), 7) << "\n";
    return text;
}

juce::MemoryBlock stateOf (juce::AudioPluginInstance& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}

void restore (juce::AudioPluginInstance& plugin, const juce::MemoryBlock& state)
{
    plugin.prepareToPlay (sampleRate, blockSize);
    plugin.setStateInformation (state.getData(), (int) state.getSize());
    settle (plugin);
}

/** The plug-in's own state inside a state block of JUCE's VST3 hosting, which wraps the
    component's state (base64 in its IComponent element) in an XML document of its own. */
std::unique_ptr<juce::XmlElement> pluginStateXml (const juce::MemoryBlock& hostState)
{
    const auto wrapper = juce::AudioProcessor::getXmlFromBinary (hostState.getData(), (int) hostState.getSize());
    if (wrapper == nullptr || wrapper->getChildByName ("IComponent") == nullptr)
        return nullptr;

    juce::MemoryBlock component;
    if (! component.fromBase64Encoding (wrapper->getChildByName ("IComponent")->getAllSubText()))
        return nullptr;
    return juce::AudioProcessor::getXmlFromBinary (component.getData(), (int) component.getSize());
}

void writeBlock (const juce::File& file, const juce::MemoryBlock& block)
{
    ASSERT_TRUE (file.replaceWithData (block.getData(), block.getSize())) << file.getFullPathName();
}
} // namespace

TEST (Vst3Exchange, WritesItsSide)
{
    const auto out = exchange::outputFolder();
    ASSERT_NE (out, juce::File());

    auto plugin = loadBuiltVst3 (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);
    ASSERT_TRUE (out.getChildFile ("description.txt").replaceWithText (describe (*plugin).joinIntoString ("\n") + "\n"));

    for (const auto& c : renderCases())
    {
        const auto audio = renderCase (c);
        ASSERT_EQ (audio.getNumSamples(), renderLength) << c.slug;
        ASSERT_TRUE (isCleanAudio (audio)) << c.slug;
        ASSERT_TRUE (writeRawStereo (renderFile (out, c), audio)) << c.slug;
    }

    // A session: parameters moved by the host, saved. It is restored here into a new instance as
    // well, whose values and save the other platform's restore must give again.
    plugin->prepareToPlay (sampleRate, blockSize);
    for (const auto& [name, value] : sessionSettings)
        findParameter (*plugin, name)->setValueNotifyingHost (value);
    settle (*plugin);
    const auto state = stateOf (*plugin);
    writeBlock (out.getChildFile ("state.bin"), state);

    auto restored = loadBuiltVst3 (sampleRate, blockSize);
    ASSERT_NE (restored, nullptr);
    restore (*restored, state);
    ASSERT_TRUE (out.getChildFile ("restored-values.txt").replaceWithText (valuesText (*restored), false, false, "\n"));
    writeBlock (out.getChildFile ("restored-state.bin"), stateOf (*restored));
}

TEST (Vst3Exchange, MatchesTheOtherSide)
{
    const auto other = exchange::otherSidesFolder();
    const auto out = exchange::outputFolder();
    ASSERT_NE (other, juce::File());
    ASSERT_TRUE (other.getChildFile ("description.txt").existsAsFile()) << "the other side wrote nothing into " << other.getFullPathName();

    auto plugin = loadBuiltVst3 (sampleRate, blockSize);
    ASSERT_NE (plugin, nullptr);

    // Identity, buses and parameters (names, ranges, defaults, value texts), line by line.
    const auto theirs = juce::StringArray::fromLines (other.getChildFile ("description.txt").loadFileAsString().trimEnd());
    const auto ours = describe (*plugin);
    EXPECT_EQ (ours.size(), theirs.size());
    for (int i = 0; i < std::min (ours.size(), theirs.size()); ++i)
        EXPECT_EQ (ours[i], theirs[i]) << "line " << i + 1;

    // The renders: each case's difference in dB re the other side's peak, written as a table
    // into the output folder for a person to read.
    juce::String table;
    table << "case | largest difference | RMS difference (dB re peak, " << exchange::thisPlatform() << " against the other platform)\n";
    for (const auto& c : renderCases())
    {
        const auto reference = readRawStereo (renderFile (other, c));
        ASSERT_EQ (reference.getNumSamples(), renderLength) << c.slug;
        const auto audio = renderCase (c);
        ASSERT_EQ (audio.getNumSamples(), renderLength) << c.slug;

        const auto difference = differenceOf (reference, audio);
        table << c.slug << " | " << decibels (difference.peakDb) << " | " << decibels (difference.rmsDb) << "\n";

        // Both platforms run the same code with the same float arithmetic: at the factory
        // default the renders agree to float rounding. Some settings make stages call the C
        // runtime's pow and exp on every sample (a knee or detector shape other than 1, the
        // level envelope's curves) or when they set themselves up (the saturators' drive);
        // glibc and MinGW-w64's runtime round about one argument in a thousand a unit in the
        // last place apart, and the detector's recursion carries that on. It stays far below
        // anything audible.
        EXPECT_LE (difference.peakDb, std::string (c.slug) == "factory-default" ? -80.0 : -50.0) << c.slug;
    }
    std::cout << table;
    out.getChildFile ("render-differences.txt").replaceWithText (table);

    // The other platform's session restores here as it restores there: the same values, and
    // saved again the same bytes, the plug-in's own state inside them (both slots, flags and
    // baselines) included.
    juce::MemoryBlock theirState, theirRestoredState;
    ASSERT_TRUE (other.getChildFile ("state.bin").loadFileAsData (theirState));
    ASSERT_TRUE (other.getChildFile ("restored-state.bin").loadFileAsData (theirRestoredState));
    restore (*plugin, theirState);

    EXPECT_EQ (valuesText (*plugin), other.getChildFile ("restored-values.txt").loadFileAsString());

    const auto ourState = stateOf (*plugin);
    const auto ourSession = pluginStateXml (ourState);
    const auto theirSession = pluginStateXml (theirRestoredState);
    ASSERT_NE (ourSession, nullptr);
    ASSERT_NE (theirSession, nullptr);
    EXPECT_NE (theirSession->getChildByName ("STATE_A"), nullptr);
    EXPECT_NE (theirSession->getChildByName ("STATE_B"), nullptr);
    EXPECT_EQ (ourSession->toString(), theirSession->toString());
    EXPECT_TRUE (ourState == theirRestoredState) << "the same session, but not the same bytes";
}
