/*
 * Checks, by running brisa-render as a child process through the RenderToolTest fixture, that
 * parameter values given as --set texts, preset keys, preset files and saved session states reach
 * the processor. Most cases read the value back through listedValue, which adds --list-parameters
 * and returns the text after the last double space on that parameter's line. Other cases render
 * audio and compare the files byte for byte or by RMS level. Renders that are compared with each
 * other pass the same --seed.
 */
#include "RenderToolFixture.h"

// How settings reach the processor: --set texts, presets by key and by file, session states.

namespace
{
// One row of the table: the text passed after --set, the id to look up in the listing, and the
// text expected there.
struct SetCase
{
    const char* assignment;
    const char* id;
    const char* shownValue;  // the parameter's own text afterwards
};

// Joins the fixture with gtest's parameter interface, so each SetCase runs as its own test with
// its own temporary folder.
class SetTextTest : public RenderToolTest, public ::testing::WithParamInterface<SetCase> {};
} // namespace

// Only lists parameters, with no input or output file, so nothing is rendered.
TEST_P (SetTextTest, TypedTextReachesTheParameter)
{
    const auto& c = GetParam();
    // The assignment is streamed on failure so the failing row is named.
    EXPECT_EQ (listedValue ({ "--set", c.assignment }, c.id), juce::String (c.shownValue)) << c.assignment;
}

// The rows show the texts a host's field would accept. Units such as dB and Hz may follow the
// number, and choice names match in any case, so "smash" shows as "SMASH". Switches take on, off
// or 1. For HPF_SC, 10 shows as "10 Hz" but 5 shows "Off", while 300 clamps to "250 Hz".
INSTANTIATE_TEST_SUITE_P (HostFieldTexts, SetTextTest, ::testing::Values (
    SetCase { "threshold=-18", "threshold", "-18.0000000" },
    SetCase { "threshold=-18dB", "threshold", "-18.0000000" },
    SetCase { "Attack=0.5", "Attack", "0.50" },
    SetCase { "Release=800", "Release", "800.0000000" },
    SetCase { "Mix=0.25", "Mix", "0.2500000" },
    SetCase { "ratio=4:1", "ratio", "4:1" },
    SetCase { "ratio=SMASH", "ratio", "SMASH" },
    SetCase { "ratio=smash", "ratio", "SMASH" },
    SetCase { "ratio=0", "ratio", "1.5:1" },
    SetCase { "MOD=Vintage", "MOD", "Vintage" },
    SetCase { "SafeLimiterMode=Aggro", "SafeLimiterMode", "Aggro" },
    SetCase { "kneeType=Hard", "kneeType", "Hard" },
    SetCase { "Bypass=on", "Bypass", "On" },
    SetCase { "TRAFO1=off", "TRAFO1", "Off" },
    SetCase { "DualMono=1", "DualMono", "On" },
    SetCase { "HPF_SC=120", "HPF_SC", "120 Hz" },
    SetCase { "HPF_SC=10Hz", "HPF_SC", "10 Hz" },
    SetCase { "HPF_SC=off", "HPF_SC", "Off" },
    // Out of range: clamped, as a host's field would.
    SetCase { "threshold=-60", "threshold", "-50.0000000" },
    SetCase { "HPF_SC=300", "HPF_SC", "250 Hz" },
    SetCase { "HPF_SC=5", "HPF_SC", "Off" },
    SetCase { "ratio=9", "ratio", "SMASH" }));

// A clamped value is not an error. The tool prints a warning naming the range and the value used
// even under --quiet, exits with 0 and still writes its output.
TEST_F (RenderToolTest, ClampedValueWarnsAndStillRenders)
{
    writeSignal ("in.wav");
    const auto run = runTool ({ path ("in.wav"), path ("out.wav"), "--set", "inputGain=45", "--quiet" });

    EXPECT_TRUE (run.succeeded()) << run.output;
    EXPECT_TRUE (run.output.contains ("warning: inputGain: 45 is outside -30 to 30, using 30")) << run.output;
    EXPECT_TRUE (file ("out.wav").existsAsFile());
}

TEST_F (RenderToolTest, SetChangesTheAudioAsItsParameterSays)
{
    writeSignal ("in.wav");
    ASSERT_TRUE (runTool ({ path ("in.wav"), path ("plain.wav"), "--seed", "1", "--quiet" }).succeeded());
    ASSERT_TRUE (runTool ({ path ("in.wav"), path ("quieter.wav"), "--seed", "1", "--quiet", "--set", "outputGain=-12" }).succeeded());

    const auto plain = readAudio (file ("plain.wav"));
    const auto quieter = readAudio (file ("quieter.wav"));
    ASSERT_EQ (plain.getNumSamples(), quieter.getNumSamples());

    // The output gain glides in over its smoother, then sits 12 dB down.
    const int tail = plain.getNumSamples() / 2;
    // Only the second half of channel 0 is compared, so the smoother's glide at the start is left
    // out. The default signal is 0.5 s at 48 kHz, which is 24000 samples, so tail is 12000. A 12
    // dB cut is a level ratio of about 0.251.
    const float ratio = quieter.getRMSLevel (0, tail, tail) / plain.getRMSLevel (0, tail, tail);
    EXPECT_NEAR (juce::Decibels::gainToDecibels (ratio), -12.0f, 0.5f);
}

TEST_F (RenderToolTest, PresetKeysAndFilesApplyTheirValues)
{
    // The stored values are not the shown texts: a ratio of 5 lists as "12:1", and a kneeType of 0
    // lists as "Hard".
    writeUserPreset ("Render Test", { { "threshold", -33.0f }, { "ratio", 5.0f }, { "MOD", 1.0f } });
    EXPECT_EQ (listedValue ({ "--preset", "User/Render Test" }, "threshold"), "-33.0000000");
    EXPECT_EQ (listedValue ({ "--preset", "User/Render Test" }, "ratio"), "12:1");

    const auto presetFile = writeUserPreset ("Elsewhere", { { "threshold", -21.0f }, { "kneeType", 0.0f } });
    // Moved out of the user preset folder, so the tool can only find it by the path given to
    // --preset-file, not by its key.
    ASSERT_TRUE (presetFile.moveFileTo (file ("custom.orlo")));
    EXPECT_EQ (listedValue ({ "--preset-file", path ("custom.orlo") }, "threshold"), "-21.0000000");
    EXPECT_EQ (listedValue ({ "--preset-file", path ("custom.orlo") }, "kneeType"), "Hard");

    // --set comes after the preset and wins.
    EXPECT_EQ (listedValue ({ "--preset", "User/Render Test", "--set", "ratio=2:1" }, "ratio"), "2:1");
}

TEST_F (RenderToolTest, FactoryPresetChangesTheRender)
{
    writeSignal ("in.wav");
    ASSERT_TRUE (runTool ({ path ("in.wav"), path ("default.wav"), "--seed", "4", "--quiet" }).succeeded());
    const auto run = runTool ({ path ("in.wav"), path ("kick.wav"), "--seed", "4", "--quiet", "--preset", "Factory/Kick Snappy" });
    ASSERT_TRUE (run.succeeded()) << run.output;

    // Same seed and input, so a byte difference can only come from the preset.
    EXPECT_FALSE (sameBytes (file ("default.wav"), file ("kick.wav")));
}

TEST_F (RenderToolTest, ListsFactoryPresetKeys)
{
    const auto run = runTool ({ "--list-presets" });
    ASSERT_TRUE (run.succeeded()) << run.output;

    // The output is one key per line. Only these two keys are required, and other lines may be
    // present.
    const auto keys = juce::StringArray::fromLines (run.output.trim());
    EXPECT_TRUE (keys.contains ("Factory/Default"));
    EXPECT_TRUE (keys.contains ("Factory/Kick Snappy"));
}

TEST_F (RenderToolTest, SavedStateReproducesTheRender)
{
    writeSignal ("in.wav");
    // --state-out records the state after the preset and both --set values are applied.
    const auto first = runTool ({ path ("in.wav"), path ("first.wav"), "--seed", "9", "--quiet", "--preset", "Factory/Vox Rock Drive",
                                  "--set", "threshold=-30", "--set", "ratio=SMASH", "--state-out", path ("session.state") });
    ASSERT_TRUE (first.succeeded()) << first.output;
    ASSERT_TRUE (file ("session.state").existsAsFile());

    const auto second = runTool ({ path ("in.wav"), path ("second.wav"), "--seed", "9", "--quiet", "--state-in", path ("session.state") });
    ASSERT_TRUE (second.succeeded()) << second.output;
    // The second run has only the state file and the same seed, so identical bytes show the state
    // holds everything that shaped the first render.
    EXPECT_TRUE (sameBytes (file ("first.wav"), file ("second.wav")));

    ASSERT_TRUE (runTool ({ path ("in.wav"), path ("default.wav"), "--seed", "9", "--quiet" }).succeeded());
    // This guards against the state being empty, since an empty state would make the first two
    // renders match the default.
    EXPECT_FALSE (sameBytes (file ("first.wav"), file ("default.wav")));

    // The --set values travel in the state, not only the preset.
    EXPECT_EQ (listedValue ({ "--state-in", path ("session.state") }, "ratio"), "SMASH");
}
