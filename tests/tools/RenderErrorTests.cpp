/*
 * Runs the render tool on a table of bad command lines, one test instance per FailureCase, and
 * checks that each run fails with its expected message and leaves the test folder with as many
 * entries as before. Every case starts from the same inputs, which writeInputs lays down, and its
 * arguments pass through expandPaths before the run. A separate test on the base fixture
 * interrupts a long single render and checks that only its input is left.
 */
#include "RenderToolFixture.h"

// Every bad input ends in one clear line, a non-zero exit and no output file, not even a
// temporary one.

namespace
{
class RenderErrorTest : public RenderToolTest, public ::testing::WithParamInterface<FailureCase>
{
protected:
    /** Inputs every case may point at. */
    void writeInputs()
    {
        writeSignal ("in.wav");
        // Three channels, to reach the "input has 3 channels" refusal.
        writeSignal ("surround.wav", 3);
        file ("notes.txt").replaceWithText ("not audio");
        // A file that starts like a RIFF header but holds no wave data, for the UnreadableWave
        // case.
        file ("garbage.wav").replaceWithText ("RIFF but not really a wave file");
        // Text in place of a preset and of a session state, for the BrokenPresetFile and
        // BrokenStateFile cases.
        file ("garbage.orlo").replaceWithText ("<not a preset");
        file ("garbage.state").replaceWithText ("no session in here");
    }
};
} // namespace

TEST_P (RenderErrorTest, FailsWithItsMessageAndLeavesNoOutput)
{
    const auto& c = GetParam();
    // The inputs are written before the listing, so they count in both totals.
    writeInputs();
    // Only the test folder's own entries are listed, files and folders alike, not those inside
    // subfolders; a leftover temporary file or a newly made folder changes the count.
    const auto before = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);

    // The expanded arguments go to the tool, and the result goes to expectFailure together with
    // the case's expected message.
    expectFailure (runTool (expandPaths (c.arguments)), c.message);

    const auto after = folder.findChildFiles (juce::File::findFilesAndDirectories, false, "*", juce::File::FollowSymlinks::no);
    // Comparing counts catches any new entry, output or temporary, in the folder's top level.
    EXPECT_EQ (after.size(), before.size()) << "a file was left behind";
}

// FLAC output holds integers only; the Windows build has no FLAC at all.
#if JUCE_USE_FLAC
const FailureCase flacOutputCase { "FlacCannotFloat", { "@in.wav", "@out.flac", "--bits", "32" }, "FLAC stores 16 or 24 bits" };
#else
// Both branches define flacOutputCase, so the list below names it the same way in either build.
const FailureCase flacOutputCase { "FlacIsLeftOut", { "@in.wav", "@out.flac" }, "unknown output format \".flac\"" };
#endif

// nameOfCase, the last argument, names each instance; gtest requires those names to be unique and
// made only of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P (BadInput, RenderErrorTest, ::testing::Values (
    FailureCase { "MissingInput", { "@missing.wav", "@out.wav" }, "input file not found" },
    FailureCase { "InputIsAFolder", { "@", "@out.wav" }, "is a folder" },
    FailureCase { "UnknownInputFormat", { "@notes.txt", "@out.wav" }, "unknown or unsupported audio format" },
    FailureCase { "UnreadableWave", { "@garbage.wav", "@out.wav" }, "unknown or unsupported audio format" },
    FailureCase { "TooManyChannels", { "@surround.wav", "@out.wav" }, "input has 3 channels" },
    FailureCase { "UnknownOutputFormat", { "@in.wav", "@out.mp3" }, "unknown output format" },
    FailureCase { "OutputFolderMissing", { "@in.wav", "@missing/out.wav" }, "does not exist" },
    FailureCase { "OutputBelowAFile", { "@in.wav", "@notes.txt/out.wav" }, "cannot write output" },
    flacOutputCase,
    FailureCase { "UnknownParameter", { "@in.wav", "@out.wav", "--set", "Loudness=3" }, "unknown parameter ID \"Loudness\"" },
    FailureCase { "ParameterInWrongCase", { "@in.wav", "@out.wav", "--set", "attack=3" }, "did you mean \"Attack\"" },
    FailureCase { "NotANumber", { "@in.wav", "@out.wav", "--set", "threshold=loud" }, "threshold: \"loud\" is not a number" },
    FailureCase { "NotAChoice", { "@in.wav", "@out.wav", "--set", "ratio=3:1" }, "ratio: \"3:1\" is not one of" },
    FailureCase { "NotASwitchWord", { "@in.wav", "@out.wav", "--set", "Bypass=maybe" }, "Bypass: \"maybe\" is not on or off" },
    FailureCase { "NotAFrequency", { "@in.wav", "@out.wav", "--set", "HPF_SC=low" }, "not a frequency in Hz or off" },
    FailureCase { "SetWithoutValue", { "@in.wav", "@out.wav", "--set", "threshold" }, "--set needs ID=VALUE" },
    FailureCase { "UnknownPresetKey", { "@in.wav", "@out.wav", "--preset", "Factory/No Such Preset" }, "unknown preset key" },
    FailureCase { "MissingPresetFile", { "@in.wav", "@out.wav", "--preset-file", "@none.orlo" }, "preset file not found" },
    FailureCase { "BrokenPresetFile", { "@in.wav", "@out.wav", "--preset-file", "@garbage.orlo" }, "not a preset file" },
    FailureCase { "BrokenStateFile", { "@in.wav", "@out.wav", "--state-in", "@garbage.state" }, "not a Brisa session state" },
    FailureCase { "PlotFolderMissing", { "@in.wav", "@out.wav", "--plot", "@missing/plot.png" }, "cannot write plot" },
    FailureCase { "BadBlockSize", { "@in.wav", "@out.wav", "--block", "0" }, "--block needs a whole number" },
    FailureCase { "UnknownOption", { "@in.wav", "@out.wav", "--louder" }, "unknown option \"--louder\"" },
    FailureCase { "NoOutputGiven", { "@in.wav" }, "expected an input and an output file" },
    FailureCase { "UnknownBatchFormat", { "@in.wav", "--out-dir", "@batch", "--format", "mp3" }, "--format takes wav or flac" },
    FailureCase { "NoJobs", { "@in.wav", "--out-dir", "@batch", "--jobs", "0" }, "--jobs needs a whole number from 1" },
    FailureCase { "FormatWithoutOutDir", { "@in.wav", "@out.wav", "--format", "flac" }, "--format and --jobs go with --out-dir" },
    FailureCase { "JobsWithoutOutDir", { "--demo", "@demo.wav", "--jobs", "2" }, "--format and --jobs go with --out-dir" },
    FailureCase { "OutDirWithoutInputs", { "--out-dir", "@batch" }, "--out-dir needs at least one input" },
    FailureCase { "PlotWithOutDir", { "@in.wav", "--out-dir", "@batch", "--plot", "@levels.png" }, "--plot draws one render" },
    FailureCase { "DemoWithOutDir", { "--demo", "@demo.wav", "--out-dir", "@batch" }, "--demo makes its own input" },
    FailureCase { "OutDirIsAFile", { "@in.wav", "--out-dir", "@notes.txt" }, "is a file, not a folder" },
    FailureCase { "OutDirBelowAMissingFolder", { "@in.wav", "--out-dir", "@missing/batch" }, "does not exist" }),
    nameOfCase);

// Uses the base fixture rather than the parameterized one, as it needs no prepared inputs.
TEST_F (RenderToolTest, InterruptedRenderLeavesNoFileBehind)
{
   #if JUCE_WINDOWS
    // Ctrl+C reaches a Windows console program through the console it shares with the keyboard;
    // a test that runs the tool with its output in a pipe has no such console to press it in.
    GTEST_SKIP() << "no Ctrl+C can be sent to the tool from a test on Windows";
   #else
    // Long enough that the render is still running when it is interrupted.
    writeSignal ("long.wav", 1, 16, 3600.0, 8000.0);
    // The output goes into the fixture folder itself, so any leftover, temporary or final, would
    // show up in filesBelow.
    const auto run = runInterruptedWhileWriting ({ path ("long.wav"), path ("out.wav"), "--quiet" }, folder);

    // An interrupted run must not report success.
    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.output.contains ("interrupted")) << run.output;
    // Neither out.wav nor a temporary file may remain beside the input.
    EXPECT_EQ (filesBelow (folder), juce::StringArray ({ "long.wav" })) << "only the input may remain";
   #endif
}
