/*
 * Implements the RenderToolTest fixture. Each test gets a fresh temporary folder, made in SetUp
 * and removed in TearDown. runTool and runProgram start a child process, collect its exit code and
 * its stdout and stderr together in a ToolRun, and wait for it. Helpers write a test signal and
 * user presets for the tool to read, read audio back, compare files, and pick a parameter's value
 * text out of --list-parameters output. On POSIX, runInterruptedWhileWriting spawns the tool with
 * its output sent to a log file, waits until new files appear, sends SIGINT and reaps the process.
 */
#include "RenderToolFixture.h"

#include "presets/PresetManager.h"
#include "support/MessageLoop.h"
#include "support/TempFolder.h"

#include <cmath>
#include <map>
#include <string>
#include <vector>

#if JUCE_WINDOWS
 #include <windows.h>
#else
 #include <csignal>
 #include <fcntl.h>
 #include <spawn.h>
 #include <sys/wait.h>
 #include <unistd.h>
#endif

// gtest accepts only letters, digits and underscores in these names, and they must differ between
// cases.
std::string nameOfCase (const ::testing::TestParamInfo<FailureCase>& info)
{
    return info.param.name;
}

// gtest finds this overload through argument lookup and uses it when it prints a parameter,
// instead of dumping the struct's bytes.
void PrintTo (const FailureCase& failureCase, std::ostream* stream)
{
    *stream << failureCase.name;
}

// The two calls take their paths in opposite order. CreateHardLinkW takes the new name first and
// returns nonzero on success, while link takes the existing file first and returns 0.
bool RenderToolTest::makeHardLink (const juce::File& existing, const juce::File& link)
{
   #if JUCE_WINDOWS
    return ::CreateHardLinkW (link.getFullPathName().toWideCharPointer(), existing.getFullPathName().toWideCharPointer(), nullptr) != 0;
   #else
    return ::link (existing.getFullPathName().toRawUTF8(), link.getFullPathName().toRawUTF8()) == 0;
   #endif
}

// The folder is unique per test, so tests cannot see each other's files. ASSERT in SetUp stops the
// test before its body runs.
void RenderToolTest::SetUp()
{
    folder = testing_helpers::makeUniqueTempFolder ("brisa-render-test");
    ASSERT_TRUE (folder.isDirectory());
}

// Removes everything below the folder. User presets written by writeUserPreset live outside it and
// are not removed.
void RenderToolTest::TearDown()
{
    folder.deleteRecursively();
}

ToolRun RenderToolTest::runTool (const juce::StringArray& arguments)
{
    juce::StringArray command { BRISA_RENDER_PATH };
    command.addArray (arguments);
    return runProgram (command);
}

// If the program cannot start, the returned run keeps exitCode -1 and empty output, so succeeded()
// is false.
ToolRun RenderToolTest::runProgram (const juce::StringArray& command)
{
    ToolRun run;
    juce::ChildProcess process;
    if (! process.start (command, juce::ChildProcess::wantStdOut | juce::ChildProcess::wantStdErr))
        return run;

    // The output is read before waiting, so a child that writes more than the pipe holds is not
    // blocked while the parent waits.
    run.output = process.readAllProcessOutput();
    process.waitForProcessToFinish (60000);
    // JUCE's Windows reader gives up when it finds the pipe empty and the program gone, which
    // can happen between the program's last write and its exit, with that output still in the
    // pipe: whatever is left is read once the program has finished.
    run.output += process.readAllProcessOutput();
    run.exitCode = (int) process.getExitCode();
    return run;
}

#if ! JUCE_WINDOWS
ToolRun RenderToolTest::runInterruptedWhileWriting (const juce::StringArray& arguments, const juce::File& outputFolder,
                                                    int filesBeingWritten)
{
    const juce::TemporaryFile log;
    // Both stdout and stderr are duplicated onto this one file, so the output is combined as it is
    // in runProgram.
    const int logFile = ::open (log.getFile().getFullPathName().toRawUTF8(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init (&actions);
    posix_spawn_file_actions_adddup2 (&actions, logFile, STDOUT_FILENO);
    posix_spawn_file_actions_adddup2 (&actions, logFile, STDERR_FILENO);

    // The strings in words must outlive argv, which points into them. posix_spawn needs argv to
    // end with a null pointer.
    std::vector<std::string> words { BRISA_RENDER_PATH };
    for (const auto& argument : arguments)
        words.push_back (argument.toStdString());
    std::vector<char*> argv;
    for (auto& word : words)
        argv.push_back (word.data());
    argv.push_back (nullptr);

    // A snapshot of the files already there, so only files that appear after the launch count.
    const auto before = filesBelow (outputFolder);
    pid_t pid = 0;
    // environ hands the child this process's environment, including the temporary HOME where the
    // presets live.
    const int spawned = ::posix_spawn (&pid, BRISA_RENDER_PATH, &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy (&actions);
    ::close (logFile);
    if (spawned != 0)
    {
        ADD_FAILURE() << "cannot start " << BRISA_RENDER_PATH;
        return {};
    }

    int status = 0;
    bool reaped = false;
    // reaped stays true once waitpid has collected the child. A second waitpid on a collected pid
    // would fail and overwrite nothing, so the first status must be kept.
    auto ended = [&]
    {
        reaped = reaped || ::waitpid (pid, &status, WNOHANG) == pid;
        return reaped;
    };
    // Waits until the file count reaches before plus filesBeingWritten, for example from 1 to 2,
    // or until the child exits. If the child has already ended, no signal is sent to its collected
    // pid.
    if (! testing_helpers::pumpUntil ([&] { return filesBelow (outputFolder).size() >= before.size() + filesBeingWritten || ended(); })
        || ended())
        ADD_FAILURE() << "the tool was not writing " << filesBeingWritten << " files into " << outputFolder.getFullPathName();
    else
        ::kill (pid, SIGINT);

    // If SIGINT does not end the tool, SIGKILL and a blocking waitpid make sure no child outlives
    // the test.
    if (! testing_helpers::pumpUntil (ended))
    {
        ADD_FAILURE() << "the tool did not end after the interruption";
        ::kill (pid, SIGKILL);
        ::waitpid (pid, &status, 0);
    }

    ToolRun run;
    // Follows the shell convention for a death by signal, 128 plus the signal number. For example,
    // SIGINT (2) gives 130.
    run.exitCode = WIFEXITED (status) ? WEXITSTATUS (status) : 128 + WTERMSIG (status);
    run.output = log.getFile().loadFileAsString();
    return run;
}
#endif

juce::File RenderToolTest::writeSignal (const juce::String& name, int numChannels, int bitDepth, double seconds, double sampleRate) const
{
    const auto target = file (name);
    juce::AudioBuffer<float> signal (numChannels, (int) (seconds * sampleRate));

    for (int i = 0; i < signal.getNumSamples(); ++i)
    {
        const double t = i / sampleRate;
        // fmod restarts the envelope every 0.25 s, so the default 0.5 s holds two bursts. With the
        // 0.08 s decay, the level 0.08 s into a burst is 0.9/e, about 0.33.
        const double burst = std::fmod (t, 0.25);
        const float value = (float) (0.9 * std::exp (-burst / 0.08) * std::sin (juce::MathConstants<double>::twoPi * 220.0 * t));
        for (int channel = 0; channel < numChannels; ++channel)
            signal.setSample (channel, i, value * (channel == 1 ? 0.8f : 1.0f));
    }

    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    // The format is chosen by the extension. An unknown extension returns an invalid File, and
    // nothing is written.
    auto* format = formats.findFormatForFileExtension (target.getFileExtension());
    if (format == nullptr)
        return {};

    target.getParentDirectory().createDirectory();
    auto stream = std::make_unique<juce::FileOutputStream> (target);
    std::unique_ptr<juce::AudioFormatWriter> writer (format->createWriterFor (stream.get(), sampleRate, (unsigned int) numChannels,
                                                                              bitDepth, {}, format->getQualityOptions().size() / 2));
    if (writer == nullptr)
        return {};

    // Once the writer exists it owns the stream, so release avoids a double delete. If creating
    // the writer fails, the unique_ptr still frees the stream.
    stream.release();
    writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    return target;
}

juce::AudioBuffer<float> RenderToolTest::readAudio (const juce::File& audioFile, double* sampleRate, int* bitDepth)
{
    juce::AudioFormatManager formats;
    formats.registerBasicFormats();
    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (audioFile));
    if (reader == nullptr)
        return {};

    juce::AudioBuffer<float> samples ((int) reader->numChannels, (int) reader->lengthInSamples);
    reader->read (&samples, 0, samples.getNumSamples(), 0, true, true);
    if (sampleRate != nullptr)
        *sampleRate = reader->sampleRate;
    if (bitDepth != nullptr)
        *bitDepth = reader->usesFloatingPointData ? 32 : (int) reader->bitsPerSample;
    return samples;
}

void RenderToolTest::expectFailure (const ToolRun& run, const char* message)
{
    EXPECT_NE (run.exitCode, 0) << run.output;
    EXPECT_TRUE (run.output.contains (message)) << "expected \"" << message << "\" in:\n" << run.output;
    // The message must be the only line the tool printed.
    EXPECT_EQ (juce::StringArray::fromLines (run.output.trim()).size(), 1) << run.output;
}

bool RenderToolTest::sameBytes (const juce::File& a, const juce::File& b)
{
    juce::MemoryBlock first, second;
    // Unreadable or empty files count as different, so two missing outputs never compare equal.
    return a.loadFileAsData (first) && b.loadFileAsData (second) && ! first.isEmpty() && first == second;
}

juce::StringArray RenderToolTest::expandPaths (const std::vector<const char*>& arguments) const
{
    juce::StringArray expanded;
    for (const juce::String argument : arguments)
        expanded.add (argument.startsWithChar ('@') ? path (argument.substring (1)) : argument);
    return expanded;
}

juce::StringArray RenderToolTest::filesBelow (const juce::File& root)
{
    juce::StringArray paths;
    for (const auto& found : root.findChildFiles (juce::File::findFiles, true, "*", juce::File::FollowSymlinks::no))
        paths.add (found.getRelativePathFrom (root));
    // A case-sensitive sort, so the order is the same on every platform.
    paths.sort (false);
    return paths;
}

juce::File RenderToolTest::writeUserPreset (const juce::String& name, const std::map<juce::String, float>& values)
{
    // This is the user folder the tool also reads. A preset named "Render Test" is then reached
    // with the key "User/Render Test".
    const auto target = PresetManager::getUserApplicationDataFolder().getChildFile ("orloDSP/Brisa/Presets/User")
                            .getChildFile (name + ".orlo");
    writePresetFile (target, values);
    return target;
}

void RenderToolTest::writePresetFile (const juce::File& target, const std::map<juce::String, float>& values)
{
    // The document is a PARAMETERS_V2 root holding one PARAM child with an id and a value for each
    // entry.
    juce::XmlElement document ("PARAMETERS_V2");
    for (const auto& [id, value] : values)
    {
        auto* param = document.createNewChildElement ("PARAM");
        param->setAttribute ("id", id);
        param->setAttribute ("value", value);
    }

    // Written in place rather than through a temporary file, which would replace a link.
    target.getParentDirectory().createDirectory();
    juce::FileOutputStream out (target);
    // FileOutputStream appends to an existing file, so the position is moved back and the file
    // truncated to overwrite it.
    out.setPosition (0);
    out.truncate();
    out << document.toString();
}

juce::String RenderToolTest::listedValue (const juce::StringArray& arguments, const juce::String& id)
{
    auto command = arguments;
    // --list-parameters goes last, so presets, --set values and states given earlier are applied
    // before the listing.
    command.add ("--list-parameters");
    return valueListedIn (runTool (command), id);
}

juce::String RenderToolTest::valueListedIn (const ToolRun& run, const juce::String& id)
{
    for (const auto& line : juce::StringArray::fromLines (run.output))
        if (line.startsWith (id + " "))
            return line.fromLastOccurrenceOf ("  ", false, false).trim();

    // A missing id gives this text, so equality checks fail with a readable value.
    return "<not listed>";
}
