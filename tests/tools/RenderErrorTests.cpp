#include "RenderToolFixture.h"

// Every bad input ends in one clear line, a non-zero exit and no output file, not even a
// temporary one.

namespace
{
struct ErrorCase
{
    const char* name;
    std::vector<const char*> arguments;  // "@name" stands for a file in the test folder
    const char* message;
};

class RenderErrorTest : public RenderToolTest, public ::testing::WithParamInterface<ErrorCase>
{
protected:
    /** Inputs every case may point at. */
    void writeInputs()
    {
        writeSignal ("in.wav");
        writeSignal ("surround.wav", 3);
        file ("notes.txt").replaceWithText ("not audio");
        file ("garbage.wav").replaceWithText ("RIFF but not really a wave file");
        file ("garbage.orlo").replaceWithText ("<not a preset");
        file ("garbage.state").replaceWithText ("no session in here");
    }

    juce::StringArray expand (const std::vector<const char*>& arguments) const
    {
        juce::StringArray expanded;
        for (const juce::String argument : arguments)
            expanded.add (argument.startsWithChar ('@') ? path (argument.substring (1)) : argument);
        return expanded;
    }
};
} // namespace

TEST_P (RenderErrorTest, FailsWithItsMessageAndLeavesNoOutput)
{
    const auto& c = GetParam();
    writeInputs();
    const auto before = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);

    const auto run = runTool (expand (c.arguments));

    EXPECT_NE (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains (c.message)) << "expected \"" << c.message << "\" in:\n" << run.output;
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trim()).size(), 1) << run.output;

    const auto after = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);
    EXPECT_EQ (after.size(), before.size()) << "a file was left behind";
}

INSTANTIATE_TEST_SUITE_P (BadInput, RenderErrorTest, ::testing::Values (
    ErrorCase { "MissingInput", { "@missing.wav", "@out.wav" }, "input file not found" },
    ErrorCase { "InputIsAFolder", { "@", "@out.wav" }, "is a folder" },
    ErrorCase { "UnknownInputFormat", { "@notes.txt", "@out.wav" }, "unknown or unsupported audio format" },
    ErrorCase { "UnreadableWave", { "@garbage.wav", "@out.wav" }, "unknown or unsupported audio format" },
    ErrorCase { "TooManyChannels", { "@surround.wav", "@out.wav" }, "input has 3 channels" },
    ErrorCase { "UnknownOutputFormat", { "@in.wav", "@out.mp3" }, "unknown output format" },
    ErrorCase { "OutputFolderMissing", { "@in.wav", "@missing/out.wav" }, "does not exist" },
    ErrorCase { "OutputBelowAFile", { "@in.wav", "@notes.txt/out.wav" }, "cannot write output" },
    ErrorCase { "FlacCannotFloat", { "@in.wav", "@out.flac", "--bits", "32" }, "FLAC stores 16 or 24 bits" },
    ErrorCase { "UnknownParameter", { "@in.wav", "@out.wav", "--set", "Loudness=3" }, "unknown parameter ID \"Loudness\"" },
    ErrorCase { "ParameterInWrongCase", { "@in.wav", "@out.wav", "--set", "attack=3" }, "did you mean \"Attack\"" },
    ErrorCase { "NotANumber", { "@in.wav", "@out.wav", "--set", "threshold=loud" }, "threshold: \"loud\" is not a number" },
    ErrorCase { "NotAChoice", { "@in.wav", "@out.wav", "--set", "ratio=3:1" }, "ratio: \"3:1\" is not one of" },
    ErrorCase { "NotASwitchWord", { "@in.wav", "@out.wav", "--set", "Bypass=maybe" }, "Bypass: \"maybe\" is not on or off" },
    ErrorCase { "NotAFrequency", { "@in.wav", "@out.wav", "--set", "HPF_SC=low" }, "not a frequency in Hz or off" },
    ErrorCase { "SetWithoutValue", { "@in.wav", "@out.wav", "--set", "threshold" }, "--set needs ID=VALUE" },
    ErrorCase { "UnknownPresetKey", { "@in.wav", "@out.wav", "--preset", "Factory/No Such Preset" }, "unknown preset key" },
    ErrorCase { "MissingPresetFile", { "@in.wav", "@out.wav", "--preset-file", "@none.orlo" }, "preset file not found" },
    ErrorCase { "BrokenPresetFile", { "@in.wav", "@out.wav", "--preset-file", "@garbage.orlo" }, "not a preset file" },
    ErrorCase { "BrokenStateFile", { "@in.wav", "@out.wav", "--state-in", "@garbage.state" }, "not a Brisa session state" },
    ErrorCase { "PlotFolderMissing", { "@in.wav", "@out.wav", "--plot", "@missing/plot.png" }, "cannot write plot" },
    ErrorCase { "BadBlockSize", { "@in.wav", "@out.wav", "--block", "0" }, "--block needs a whole number" },
    ErrorCase { "UnknownOption", { "@in.wav", "@out.wav", "--louder" }, "unknown option \"--louder\"" },
    ErrorCase { "NoOutputGiven", { "@in.wav" }, "expected an input and an output file" }),
    [] (const ::testing::TestParamInfo<ErrorCase>& testCase) { return std::string (testCase.param.name); });

TEST_F (RenderToolTest, InterruptedRenderLeavesNoFileBehind)
{
    if (std::system ("timeout --version > /dev/null 2>&1") != 0)
        GTEST_SKIP() << "needs coreutils' timeout to send the interruption";

    // Long enough that the interruption always lands while the render runs.
    writeSignal ("long.wav", 1, 16, 3600.0, 8000.0);
    const auto command = "timeout -s INT 1 \"" BRISA_RENDER_PATH "\" \"" + path ("long.wav") + "\" \"" + path ("out.wav") + "\" --quiet 2> \""
                       + path ("stderr.txt") + "\"";

    EXPECT_NE (std::system (command.toRawUTF8()), 0);
    EXPECT_TRUE (file ("stderr.txt").loadFileAsString().contains ("interrupted")) << file ("stderr.txt").loadFileAsString();

    const auto left = folder.findChildFiles (juce::File::findFiles, false, "*", juce::File::FollowSymlinks::no);
    EXPECT_EQ (left.size(), 2) << "only the input and the captured stderr may remain";
}
