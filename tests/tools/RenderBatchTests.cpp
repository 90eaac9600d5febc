/*
 * Runs the render tool in batch mode, with --out-dir, on files written into the test folder, and
 * checks the outputs and the lines it prints. The fixture writes three inputs that differ in
 * channels, depth, format and rate. runBatch puts the inputs first, then --out-dir and its folder,
 * then any further options. The tests compare each batch output with its single render and one job
 * with two, and check that a broken or interrupted file leaves no output of its own.
 */
#include "RenderToolFixture.h"

// Batches: every input into one folder with the same settings, several files at once, each file
// exactly as its single render would be, and a failing file kept to itself.

namespace
{
// An input path below the test folder, and the name its render takes in the output folder.
struct BatchFile
{
    const char* input;
    const char* output;  // its name in the output folder
};

// A mono, a stereo and a 96 kHz file; AIFF becomes WAV, WAV and FLAC keep their format.
const std::vector<BatchFile> mixedFiles { { "in/mono.wav", "mono.wav" },
                                          { "in/stereo.flac", "stereo.flac" },
                                          { "in/hires.aiff", "hires.wav" } };

class RenderBatchTest : public RenderToolTest
{
protected:
    juce::StringArray writeMixedInputs() const
    {
        writeSignal ("in/mono.wav", 1, 16);
        writeSignal ("in/stereo.flac", 2, 24);
        // The last two arguments, 0.5 and 96000, match the "0.50 s, 96000 Hz" line that the first
        // test expects.
        writeSignal ("in/hires.aiff", 2, 24, 0.5, 96000.0);

        juce::StringArray inputs;
        // Inputs come back in mixedFiles order, each passed through path.
        for (const auto& f : mixedFiles)
            inputs.add (path (f.input));
        return inputs;
    }

    ToolRun runBatch (const juce::StringArray& inputs, const juce::String& outputFolder, const juce::StringArray& options) const
    {
        auto arguments = inputs;
        arguments.addArray ({ "--out-dir", path (outputFolder) });
        arguments.addArray (options);
        return runTool (arguments);
    }
};
} // namespace

TEST_F (RenderBatchTest, EachFileIsItsSingleRender)
{
    const auto batch = runBatch (writeMixedInputs(), "batch", { "--seed", "11" });
    ASSERT_TRUE (batch.succeeded()) << batch.output;
    // The AIFF input arrives as hires.wav, so the folder holds just these three names.
    EXPECT_EQ (filesBelow (file ("batch")), juce::StringArray ({ "hires.wav", "mono.wav", "stereo.flac" }));

    file ("single").createDirectory();
    for (const auto& f : mixedFiles)
    {
        const auto single = juce::String ("single/") + f.output;
        // Uses the same seed as the batch, so each single render can be compared byte for byte.
        const auto run = runTool ({ path (f.input), path (single), "--seed", "11", "--quiet" });
        ASSERT_TRUE (run.succeeded()) << run.output;
        EXPECT_TRUE (sameBytes (file (single), file (juce::String ("batch/") + f.output))) << f.input;
    }

    double rate = 0.0;
    // Reading the rate back shows that the 96 kHz file kept its rate and both channels.
    EXPECT_EQ (readAudio (file ("batch/hires.wav"), &rate).getNumChannels(), 2);
    EXPECT_EQ (rate, 96000.0);

    for (const char* line : { "rendered mono.wav -> mono.wav: 0.50 s, 48000 Hz, mono", "rendered stereo.flac -> stereo.flac: 0.50 s, 48000 Hz, stereo",
                              "rendered hires.aiff -> hires.wav: 0.50 s, 96000 Hz, stereo", "total: 3 of 3 files rendered;" })
        EXPECT_TRUE (batch.output.contains (line)) << line << " missing from:\n" << batch.output;
}

TEST_F (RenderBatchTest, OneJobAndTwoJobsWriteIdenticalFiles)
{
    auto inputs = writeMixedInputs();
    // A fourth, 2-second input makes four files for two jobs.
    inputs.add (writeSignal ("in/long.wav", 2, 24, 2.0).getFullPathName());

    const auto one = runBatch (inputs, "one", { "--seed", "3", "--format", "flac", "--jobs", "1" });
    const auto two = runBatch (inputs, "two", { "--seed", "3", "--format", "flac", "--jobs", "2" });
    ASSERT_TRUE (one.succeeded()) << one.output;
    ASSERT_TRUE (two.succeeded()) << two.output;
    // The report counts jobs in the singular for one and in the plural for two.
    EXPECT_TRUE (one.output.contains ("with 1 job")) << one.output;
    EXPECT_TRUE (two.output.contains ("with 2 jobs")) << two.output;

    const auto written = filesBelow (file ("one"));
    // --format flac turns every output into .flac, the WAV and AIFF inputs included.
    EXPECT_EQ (written, juce::StringArray ({ "hires.flac", "long.flac", "mono.flac", "stereo.flac" }));
    EXPECT_EQ (filesBelow (file ("two")), written);
    for (const auto& name : written)
        EXPECT_TRUE (sameBytes (file ("one").getChildFile (name), file ("two").getChildFile (name))) << name;
}

TEST_F (RenderBatchTest, UnreadableFileFailsAloneAndLeavesNoOutput)
{
    writeSignal ("in/first.wav");
    // Text that begins like a RIFF header but holds no wave data.
    file ("in/broken.wav").replaceWithText ("RIFF but not really a wave file");
    writeSignal ("in/last.flac", 1);

    // The broken file sits between two good ones, so the last one shows that a failure does not
    // stop the files after it.
    const auto run = runBatch ({ path ("in/first.wav"), path ("in/broken.wav"), path ("in/last.flac") }, "batch", { "--jobs", "2" });

    EXPECT_NE (run.exitCode, 0);
    for (const char* line : { "failed broken.wav: unknown or unsupported audio format", "rendered first.wav -> first.wav",
                              "rendered last.flac -> last.flac", "total: 2 of 3 files rendered, 1 failed", "brisa-render: 1 of 3 files failed" })
        EXPECT_TRUE (run.output.contains (line)) << line << " missing from:\n" << run.output;

    EXPECT_EQ (filesBelow (file ("batch")), juce::StringArray ({ "first.wav", "last.flac" }));
    // The surviving FLAC holds every sample of its input.
    EXPECT_EQ (readAudio (file ("batch/last.flac")).getNumSamples(), readAudio (file ("in/last.flac")).getNumSamples());
}

TEST_F (RenderBatchTest, InterruptedBatchLeavesNoPartialFile)
{
    // Long enough that both renders are still running when they are interrupted; one file
    // under two names.
    const auto input = writeSignal ("in/long.wav", 1, 16, 3600.0, 8000.0);
    // A hard link gives one file two names, so the two outputs differ in name while both renders
    // read the same data.
    ASSERT_TRUE (makeHardLink (input, file ("in/again.wav")));

    const auto run = runInterruptedWhileWriting ({ path ("in/long.wav"), path ("in/again.wav"), "--out-dir", path ("batch"),
                                                   "--jobs", "2", "--quiet" },
                                                 file ("batch"), 2);

    EXPECT_NE (run.exitCode, 0);
    EXPECT_TRUE (run.output.contains ("failed long.wav: interrupted")) << run.output;
    EXPECT_TRUE (run.output.contains ("brisa-render: interrupted")) << run.output;
    // Neither output nor any temporary file is left in the batch folder.
    EXPECT_TRUE (filesBelow (file ("batch")).isEmpty()) << filesBelow (file ("batch")).joinIntoString (", ");
}
