/*
 * Checks what successful renders leave behind: identical files for a fixed seed, FLAC and WAV with
 * equal samples, the bit depth chosen for each pairing of input and output formats, the summary
 * text and plot size, the demo's length and its gain reduction per preset, and the demo script run
 * twice into one folder. Each test writes its input, runs the tool and reads the files back
 * through readAudio, which also yields the rate and bit depth when asked.
 */
#include "RenderToolFixture.h"

// What a render writes: the audio in its format and depth, the plot, the summary, the demo.

TEST_F (RenderToolTest, FixedSeedRendersAreIdenticalBitForBit)
{
    writeSignal ("in.wav");
    for (const char* name : { "a.wav", "b.wav" })
    {
        // Both runs use the same seed and block size, so a.wav and b.wav must match.
        const auto run = runTool ({ path ("in.wav"), path (name), "--seed", "1234", "--block", "256", "--quiet" });
        ASSERT_TRUE (run.succeeded()) << run.output;
    }

    EXPECT_TRUE (sameBytes (file ("a.wav"), file ("b.wav")));
    // The render must have changed the audio, so a plain copy would not pass.
    EXPECT_FALSE (sameBytes (file ("in.wav"), file ("a.wav")));
}

TEST_F (RenderToolTest, FlacOutputHoldsTheSameSamplesAsWav)
{
    writeSignal ("in.wav");
    ASSERT_TRUE (runTool ({ path ("in.wav"), path ("out.wav"), "--seed", "5", "--quiet" }).succeeded());
    const auto run = runTool ({ path ("in.wav"), path ("out.flac"), "--seed", "5", "--quiet" });
    ASSERT_TRUE (run.succeeded()) << run.output;

    int flacBits = 0;
    const auto wav = readAudio (file ("out.wav"));
    const auto flac = readAudio (file ("out.flac"), nullptr, &flacBits);
    // With no --bits, the FLAC here comes out at 24 bits.
    EXPECT_EQ (flacBits, 24);
    ASSERT_EQ (wav.getNumSamples(), flac.getNumSamples());
    ASSERT_EQ (wav.getNumChannels(), flac.getNumChannels());

    for (int channel = 0; channel < wav.getNumChannels(); ++channel)
        for (int i = 0; i < wav.getNumSamples(); ++i)
            ASSERT_EQ (wav.getSample (channel, i), flac.getSample (channel, i)) << "channel " << channel << ", sample " << i;
}

namespace
{
// One depth case: the input to write, its channels and depth, the output name, the --bits value
// and the depth the output must have.
struct FormatCase
{
    const char* input;
    int channels;
    int inputBits;
    const char* output;
    const char* bitsOption;  // empty: the default
    int expectedBits;
};

class FormatTest : public RenderToolTest, public ::testing::WithParamInterface<FormatCase> {};
} // namespace

TEST_P (FormatTest, ReadsTheInputAndWritesTheChosenDepth)
{
    const auto& c = GetParam();
    // The input is 0.3 s at 44100 Hz, so the rate check below shows that the tool kept the input's
    // rate.
    const auto input = writeSignal (c.input, c.channels, c.inputBits, 0.3, 44100.0);
    ASSERT_TRUE (input.existsAsFile());

    juce::StringArray arguments { input.getFullPathName(), path (c.output), "--quiet" };
    if (juce::String (c.bitsOption).isNotEmpty())
        arguments.addArray ({ "--bits", c.bitsOption });
    const auto run = runTool (arguments);
    ASSERT_TRUE (run.succeeded()) << run.output;

    double rate = 0.0;
    int bits = 0;
    const auto output = readAudio (file (c.output), &rate, &bits);
    EXPECT_EQ (output.getNumChannels(), c.channels);
    EXPECT_EQ (output.getNumSamples(), readAudio (input).getNumSamples());
    EXPECT_EQ (rate, 44100.0);
    EXPECT_EQ (bits, c.expectedBits);
}

// Without --bits, a WAV keeps the input's depth of 16, 24 or 32 bits, while a 32-bit input written
// as FLAC lands at 24; AIFF, FLAC and OGG inputs are read too.
INSTANTIATE_TEST_SUITE_P (InputsAndDepths, FormatTest, ::testing::Values (
    FormatCase { "in.wav", 2, 16, "out.wav", "", 16 },
    FormatCase { "in.wav", 1, 24, "out.wav", "", 24 },
    FormatCase { "in.wav", 2, 32, "out.wav", "", 32 },
    FormatCase { "in.wav", 2, 16, "out.wav", "32", 32 },
    FormatCase { "in.wav", 2, 32, "out.flac", "", 24 },
    FormatCase { "in.aiff", 2, 24, "out.wav", "16", 16 },
    FormatCase { "in.flac", 1, 16, "out.flac", "24", 24 },
    FormatCase { "in.ogg", 2, 16, "out.wav", "24", 24 }));

TEST_F (RenderToolTest, SummaryAndPlotDescribeTheRender)
{
    writeSignal ("in.wav");
    const auto run = runTool ({ path ("in.wav"), path ("out.wav"), "--plot", path ("levels.png") });
    ASSERT_TRUE (run.succeeded()) << run.output;

    // The spaces are part of the labels: the summary pads each label to 16 characters, so
    // "duration" is followed by eight spaces.
    for (const char* label : { "duration        0.50 s, 48000 Hz, stereo", "input           peak -1.0 dBFS", "output", "gain reduction  max",
                               "render speed" })
        EXPECT_TRUE (run.output.contains (label)) << label << " missing from:\n" << run.output;

    const auto plot = juce::ImageFileFormat::loadFrom (file ("levels.png"));
    EXPECT_EQ (plot.getWidth(), 1200);
    EXPECT_EQ (plot.getHeight(), 640);

    const auto quiet = runTool ({ path ("in.wav"), path ("out.wav"), "--quiet" });
    ASSERT_TRUE (quiet.succeeded());
    // With --quiet the tool prints nothing at all, not even the summary.
    EXPECT_TRUE (quiet.output.isEmpty()) << quiet.output;
}

TEST_F (RenderToolTest, DemoToursContrastingPresetsWithVisibleGainReduction)
{
    const auto run = runTool ({ "--demo", path ("demo.wav"), "--plot", path ("demo.png"), "--seed", "1" });
    ASSERT_TRUE (run.succeeded()) << run.output;

    // Three presets one after another, each an 8 s signal and a second of silence.
    double rate = 0.0;
    const auto demo = readAudio (file ("demo.wav"), &rate);
    EXPECT_EQ (demo.getNumChannels(), 2);
    // Three parts of 9 s each: at 48000 Hz that is 1,296,000 samples.
    EXPECT_EQ (demo.getNumSamples(), (int) (3 * 9.0 * rate));
    EXPECT_EQ (juce::ImageFileFormat::loadFrom (file ("demo.png")).getWidth(), 1200);

    // Each preset compresses, and each to its own degree.
    const std::pair<const char*, const char*> parts[] { { "part 1", "Factory/Default" },
                                                        { "part 2", "Factory/Drum Rooms Huuuuge" },
                                                        { "part 3", "Factory/Drum Overheads Vintage" } };
    juce::Array<float> reductions;
    for (const auto& [label, preset] : parts)
    {
        // The part's line runs from its label to the next line break.
        const auto line = run.output.fromFirstOccurrenceOf (label, false, false).upToFirstOccurrenceOf ("\n", false, false);
        EXPECT_TRUE (line.contains (preset)) << label << ": " << line;
        // Takes the number after "gain reduction max " on that line; a missing number reads as 0
        // and fails the check below.
        reductions.add (line.fromFirstOccurrenceOf ("gain reduction max ", false, false).getFloatValue());
        EXPECT_GT (reductions.getLast(), 1.0f) << line;
    }
    // The second preset must reduce by more than 3 above the first, and the third must differ from
    // the second by more than 0.5 either way.
    EXPECT_GT (reductions[1] - reductions[0], 3.0f) << run.output;
    EXPECT_GT (std::abs (reductions[2] - reductions[1]), 0.5f) << run.output;
}

TEST_F (RenderToolTest, DemoWithSettingsRendersThemAlone)
{
    const auto run = runTool ({ "--demo", path ("demo.wav"), "--seed", "1", "--preset", "Factory/Kick Snappy" });
    ASSERT_TRUE (run.succeeded()) << run.output;

    double rate = 0.0;
    const auto demo = readAudio (file ("demo.wav"), &rate);
    // A preset of its own gives one 8 s signal, without the silence or the other parts.
    EXPECT_EQ (demo.getNumSamples(), (int) (8.0 * rate));
    EXPECT_FALSE (run.output.contains ("part 1")) << run.output;
    // Two spaces after "reduction" pick the summary's line, not a demo part's single-spaced one.
    EXPECT_GT (run.output.fromFirstOccurrenceOf ("gain reduction  max ", false, false).getFloatValue(), 0.5f) << run.output;
}

TEST_F (RenderToolTest, MainJobDemoStepRunsTwiceInARow)
{
    // The main job's last step, as the script runs it, into a test folder; the tool inherits
    // the test's temporary HOME.
    const auto buildFolder = juce::File (BRISA_RENDER_PATH).getParentDirectory().getParentDirectory();
    for (int round = 1; round <= 2; ++round)
    {
        const auto run = runProgram ({ "env", "BRISA_BUILD_DIR=" + buildFolder.getFullPathName(), "bash", BRISA_DEMO_SCRIPT, path ("out") });
        ASSERT_TRUE (run.succeeded()) << "round " << round << ":\n" << run.output;
    }

    EXPECT_EQ (filesBelow (file ("out")), juce::StringArray ({ "demo.png", "demo.wav" }));
    double rate = 0.0;
    const auto demo = readAudio (file ("out/demo.wav"), &rate);
    EXPECT_EQ (demo.getNumSamples(), (int) (3 * 9.0 * rate));
    const auto plot = juce::ImageFileFormat::loadFrom (file ("out/demo.png"));
    EXPECT_EQ (plot.getWidth(), 1200);
    EXPECT_EQ (plot.getHeight(), 640);
}

TEST_F (RenderToolTest, NoProgressBarWhenStderrIsNoTerminal)
{
    writeSignal ("long.wav", 1, 16, 6.0, 8000.0);
    const auto run = runTool ({ path ("long.wav"), path ("out.wav") });
    ASSERT_TRUE (run.succeeded()) << run.output;

    // runTool captures the output, so stderr is no terminal and the bar stays off while the
    // summary still prints.
    EXPECT_FALSE (run.output.contains ("rendering [")) << run.output;
    EXPECT_TRUE (run.output.contains ("duration        6.00 s, 8000 Hz, mono")) << run.output;
}
