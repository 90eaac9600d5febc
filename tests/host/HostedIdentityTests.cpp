#include <gtest/gtest.h>

#include "host/HostedPlugin.h"

namespace
{
struct ExpectedParameter
{
    const char* name;
    float naturalDefault;
    float normalisedDefault; // in the plug-in's own mapping (what a VST3 host sees)
    const char* choiceText;   // default text of a choice or switch parameter, as VST3 shows it
};

// The nineteen host parameters in host order, as a host sees them.
const ExpectedParameter expected[] = {
    { "Bypass", 0, 0.0f, "Off" },
    { "Input", 0, 0.5f, nullptr },
    { "Output", 0, 0.5f, nullptr },
    { "Attack", 25, (25.0f - 0.01f) / 49.99f, nullptr },
    { "Release", 100, 0.5f, nullptr },
    { "Ratio", 2, 2.0f / 7.0f, "4:1" },
    { "Threshold", -10, 0.8f, nullptr },
    { "Limiter Mode", 1, 0.5f, "Safe" },
    { "Knee Mode", 1, 1.0f, "Soft" },
    { "Dual Mono", 0, 0.0f, "Off" },
    { "DC Threshold", 0, 0.0f, nullptr },
    { "Compressor Mode", 0, 0.0f, "Classic" },
    { "Sidechain HPF", 0, 0.0f, nullptr },
    { "Sidechain LPF", 0, 0.0f, "Off" },
    { "Mix", 1, 1.0f, nullptr },
    { "PUSH", 0, 0.0f, nullptr },
    { "GLOW", 0, 0.0f, nullptr },
    { "Input Transformer", 1, 1.0f, "On" },
    { "Output Transformer", 1, 1.0f, "On" },
};

class HostedIdentity : public ::testing::TestWithParam<HostedFormat>
{
};

juce::AudioProcessor::BusesLayout layout (juce::AudioChannelSet in, juce::AudioChannelSet out)
{
    juce::AudioProcessor::BusesLayout l;
    l.inputBuses.add (in);
    l.outputBuses.add (out);
    return l;
}
} // namespace

TEST_P (HostedIdentity, ShowsNameAndTheNineteenParametersWithDefaults)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);

    EXPECT_EQ (plugin->getName(), "Brisa");
    EXPECT_EQ (plugin->getPluginDescription().manufacturerName, "orloDSP");
    EXPECT_FALSE (plugin->acceptsMidi());
    EXPECT_FALSE (plugin->producesMidi());

    const auto& params = plugin->getParameters();

    // Both wrappers add the framework's own host bypass (LV2's "enabled" port) beside the
    // plug-in's parameters; it is independent of the plug-in's "Bypass".
    ASSERT_EQ (params.size(), 20);
    auto* hostBypass = plugin->getBypassParameter();
    ASSERT_NE (hostBypass, nullptr);

    // VST3 keeps the plug-in's host order; JUCE's LV2 hosting orders ports its own way, so
    // parameters are matched by name.
    for (int i = 0; i < 19; ++i)
    {
        auto* p = &parameterNamed (*plugin, expected[i].name);
        const auto text = p->getCurrentValueAsText();

        if (GetParam() == HostedFormat::vst3)
        {
            // VST3 carries the plug-in's normalised values and its own value texts.
            EXPECT_EQ (params[i], p) << expected[i].name << " at host index " << i;
            EXPECT_NEAR (p->getDefaultValue(), expected[i].normalisedDefault, 1e-3f) << expected[i].name;
            EXPECT_NEAR (p->getValue(), expected[i].normalisedDefault, 1e-3f) << expected[i].name;
        }
        else
        {
            // LV2 parameters carry natural values (a choice's or a switch's index), which JUCE's
            // LV2 hosting shows as numbers: it names choices only from port properties, and those
            // belong to ports, not parameters. The names reach hosts as the parameters' scale
            // points (HostedLv2Ports).
            EXPECT_NEAR (text.getFloatValue(), expected[i].naturalDefault, 1e-3f) << expected[i].name << ": " << text;
        }

        if (GetParam() == HostedFormat::vst3 && expected[i].choiceText != nullptr)
        {
            EXPECT_EQ (text, expected[i].choiceText) << expected[i].name;
        }
    }

    for (auto* p : params)
        EXPECT_FALSE (p->getName (100).startsWith ("Dev")) << "developer values stay private";

}

TEST_P (HostedIdentity, ProcessesABlock)
{
    auto plugin = loadBrisa (GetParam());
    ASSERT_NE (plugin, nullptr);

    const auto buffer = processOneDrumBlock (*plugin, 2, 48000.0, 512);
    EXPECT_TRUE (isCleanAudio (buffer));
    EXPECT_GT (buffer.getMagnitude (0, 512), 0.0f);
    plugin->releaseResources();
}

INSTANTIATE_TEST_SUITE_P (Formats, HostedIdentity, ::testing::Values (HostedFormat::vst3, HostedFormat::lv2),
                          [] (const auto& testInfo) { return std::string (formatName (testInfo.param)); });

TEST (HostedVst3Buses, AcceptsMatchingMonoAndStereoRefusesMonoToStereo)
{
    auto plugin = loadBrisa (HostedFormat::vst3);
    ASSERT_NE (plugin, nullptr);

    using Set = juce::AudioChannelSet;
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (plugin->checkBusesLayoutSupported (layout (Set::stereo(), Set::stereo())));
    EXPECT_FALSE (plugin->checkBusesLayoutSupported (layout (Set::mono(), Set::stereo())));

    // A mono layout really runs.
    ASSERT_TRUE (plugin->setBusesLayout (layout (Set::mono(), Set::mono())));
    EXPECT_TRUE (isCleanAudio (processOneDrumBlock (*plugin, 1, 44100.0, 256)));
}

TEST (HostedLv2Ports, ManifestDeclaresAStereoPairOfAudioPortsAndNoMidi)
{
    const auto dsp = lv2FolderUnderTest().getChildFile ("Brisa.lv2/dsp.ttl").loadFileAsString();
    ASSERT_TRUE (dsp.isNotEmpty());

    auto count = [&dsp] (const char* text)
    {
        int n = 0;
        for (int at = dsp.indexOf (text); at >= 0; at = dsp.indexOf (at + 1, text))
            ++n;
        return n;
    };

    EXPECT_EQ (count ("a lv2:InputPort , lv2:AudioPort"), 2);
    EXPECT_EQ (count ("a lv2:OutputPort , lv2:AudioPort"), 2);
    EXPECT_EQ (count ("midi:MidiEvent"), 0);

    // Choice menus list their entries at the indices the plug-in reads.
    const auto ratio = dsp.fromFirstOccurrenceOf ("plug:ratio", false, false).upToFirstOccurrenceOf ("] .", true, false);
    EXPECT_TRUE (ratio.contains ("rdfs:label \"SMASH\" ;\n\t\trdf:value 7 ;")) << ratio;

    const auto manifest = lv2FolderUnderTest().getChildFile ("Brisa.lv2/manifest.ttl").loadFileAsString();
    EXPECT_TRUE (manifest.contains ("<" BRISA_LV2_URI ">"));
}
