/*
 * Checks that every command line whose output would fall on an input, or whose two inputs would
 * share one output, is refused with its message and a line saying nothing was read or written.
 * SetUp lays out the traps that all cases share: one name in two folders, one take in two formats,
 * symbolic links to in.wav and to the whole folder, and hard links of in.wav beside it and in
 * hard/. The test then compares in.wav's bytes and the folder's file list before and after the
 * run.
 */
#include "RenderToolFixture.h"

#include <algorithm>

// The source audio is never overwritten: an output that is an input, by its own path, through a
// symbolic link or as a hard link, and two inputs that would land on one output are refused
// before anything is read or written.

namespace
{
class RenderOverwriteTest : public RenderToolTest, public ::testing::WithParamInterface<FailureCase>
{
protected:
    void SetUp() override
    {
        // The base SetUp runs first, since every write below goes into its folder.
        RenderToolTest::SetUp();
        writeSignal ("in.wav");
        writeSignal ("a/take.wav");
        writeSignal ("b/take.wav");
        writeSignal ("a/take.aiff");

        // Wine cannot make symbolic links; there the cases that go through one are skipped.
        linksMade = file ("in.wav").createSymbolicLink (file ("link.wav"), false)
                 && folder.createSymbolicLink (file ("mirror"), false);
       #if ! JUCE_WINDOWS
        // Elsewhere, a failed link fails the whole case rather than skipping it.
        ASSERT_TRUE (linksMade);
       #endif
        file ("hard").createDirectory();
        ASSERT_TRUE (makeHardLink (file ("in.wav"), file ("hard.wav")));
        // The copy inside hard/ is what a batch run with --out-dir hard would write, as in.wav,
        // onto its own input.
        ASSERT_TRUE (makeHardLink (file ("in.wav"), file ("hard/in.wav")));
    }

    bool linksMade = false;
};

bool goesThroughASymbolicLink (const FailureCase& c)
{
    // Only @link.wav and arguments starting with @mirror need a symbolic link.
    return std::any_of (c.arguments.begin(), c.arguments.end(), [] (const char* argument)
    {
        const juce::String text (argument);
        return text == "@link.wav" || text.startsWith ("@mirror");
    });
}
} // namespace

TEST_P (RenderOverwriteTest, RefusesBeforeReadingOrWriting)
{
    const auto& c = GetParam();
    // A case is skipped only where the links failed and the case needs one.
    if (! linksMade && goesThroughASymbolicLink (c))
        GTEST_SKIP() << "this system cannot make symbolic links";

    juce::MemoryBlock source;
    // The input's bytes before the run, for the comparison below.
    ASSERT_TRUE (file ("in.wav").loadFileAsData (source));
    const auto before = filesBelow (folder);

    const auto run = runTool (expandPaths (c.arguments));

    expectFailure (run, c.message);
    EXPECT_TRUE (run.output.contains ("nothing was read or written")) << run.output;

    juce::MemoryBlock after;
    EXPECT_TRUE (file ("in.wav").loadFileAsData (after) && after == source) << "the input changed";
    // in.wav must not have been replaced by a symbolic link.
    EXPECT_FALSE (file ("in.wav").isSymbolicLink());
    EXPECT_EQ (filesBelow (folder), before);
    // No batch folder means the refusal came before the output folder was made.
    EXPECT_FALSE (file ("batch").exists());
}

// SameInputTwice names in.wav twice, so both would be written to batch/in.wav.
INSTANTIATE_TEST_SUITE_P (SourceKeptSafe, RenderOverwriteTest, ::testing::Values (
    FailureCase { "OutputIsTheInput", { "@in.wav", "@in.wav" }, "is the same file as input" },
    FailureCase { "OutputIsASymbolicLinkToTheInput", { "@in.wav", "@link.wav" }, "is the same file as input" },
    FailureCase { "InputIsASymbolicLinkToTheOutput", { "@link.wav", "@in.wav" }, "is the same file as input" },
    FailureCase { "OutputIsAHardLinkOfTheInput", { "@in.wav", "@hard.wav" }, "is the same file as input" },
    FailureCase { "OutputThroughALinkedFolder", { "@in.wav", "@mirror/in.wav" }, "is the same file as input" },
    FailureCase { "PlotOntoTheInput", { "@in.wav", "@out.wav", "--plot", "@link.wav" }, "is the same file as input" },
    FailureCase { "StateOntoTheInput", { "@in.wav", "@out.wav", "--state-out", "@hard.wav" }, "is the same file as input" },
    FailureCase { "PlotOntoTheOutput", { "@in.wav", "@out.wav", "--plot", "@out.wav" }, "is the same file as output" },
    FailureCase { "BatchIntoTheInputsFolder", { "@a/take.wav", "@in.wav", "--out-dir", "@" }, "is the same file as input" },
    FailureCase { "BatchIntoALinkToTheInputsFolder", { "@in.wav", "--out-dir", "@mirror" }, "is the same file as input" },
    FailureCase { "BatchOntoAHardLinkOfTheInput", { "@in.wav", "--out-dir", "@hard" }, "is the same file as input" },
    FailureCase { "BatchStateOntoAnOutput", { "@in.wav", "--out-dir", "@a", "--state-out", "@a/in.wav" }, "is the same file as output" },
    FailureCase { "SameNameFromTwoFolders", { "@a/take.wav", "@b/take.wav", "--out-dir", "@batch" }, "would both be written to" },
    FailureCase { "TwoFormatsToOneName", { "@a/take.wav", "@a/take.aiff", "--out-dir", "@batch", "--format", "wav" }, "would both be written to" },
    FailureCase { "SameInputTwice", { "@in.wav", "@in.wav", "--out-dir", "@batch" }, "would both be written to" }),
    nameOfCase);
