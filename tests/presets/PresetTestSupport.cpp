#include "PresetTestSupport.h"

#include "support/TempFolder.h"

#include <csignal>
#include <limits>
#include <cstdlib>
#include <sys/resource.h>

ScratchFolder::ScratchFolder()
    : folder (testing_helpers::makeUniqueTempFolder ("brisa-preset-test"))
{
}

ScratchFolder::~ScratchFolder()
{
    folder.deleteRecursively();
}

//==============================================================================
namespace
{
bool runChattr (const char* flag, const juce::File& target)
{
    juce::ChildProcess process;
    return process.start (juce::StringArray { "chattr", flag, target.getFullPathName() }, 0)
        && process.waitForProcessToFinish (10000)
        && process.getExitCode() == 0;
}
} // namespace

WriteBarrier::WriteBarrier (const juce::File& t) : target (t)
{
    if (! runChattr ("+i", target))
        return;

    // Only a barrier that really stops this process counts.
    const auto probe = (target.isDirectory() ? target : target.getParentDirectory()).getChildFile ("barrier-probe");
    active = target.isDirectory() ? ! probe.create().wasOk() : ! target.appendText ("x");

    if (probe.existsAsFile())
        probe.deleteFile();
}

WriteBarrier::~WriteBarrier()
{
    runChattr ("-i", target);
}

//==============================================================================
FileSizeLimit::FileSizeLimit (long long maxBytes)
{
    rlimit limit {};
    ::getrlimit (RLIMIT_FSIZE, &limit);
    previousLimit = (long long) limit.rlim_cur;

    // Exceeding the limit raises SIGXFSZ, which would end the test run; the write fails instead.
    previousHandler = std::signal (SIGXFSZ, SIG_IGN);
    limit.rlim_cur = (rlim_t) maxBytes;
    ::setrlimit (RLIMIT_FSIZE, &limit);
}

FileSizeLimit::~FileSizeLimit()
{
    rlimit limit {};
    ::getrlimit (RLIMIT_FSIZE, &limit);
    limit.rlim_cur = (rlim_t) previousLimit;
    ::setrlimit (RLIMIT_FSIZE, &limit);
    std::signal (SIGXFSZ, previousHandler);
}

//==============================================================================
void writeFile (const juce::File& file, const juce::String& text)
{
    file.getParentDirectory().createDirectory();
    file.replaceWithText (text, false, false, nullptr);
}

std::map<juce::String, juce::String> snapshotFolder (const juce::File& folder)
{
    std::map<juce::String, juce::String> snapshot;

    for (const auto& entry : juce::RangedDirectoryIterator (folder, true, "*", juce::File::findFilesAndDirectories))
    {
        const auto& file = entry.getFile();
        if (file.isDirectory())
        {
            snapshot[file.getRelativePathFrom (folder)] = "folder";
            continue;
        }

        snapshot[file.getRelativePathFrom (folder)] = juce::String (file.getSize()) + " "
                                                     + juce::String (file.getLastModificationTime().toMilliseconds())
                                                     + " " + juce::String (file.loadFileAsString().hashCode64());
    }

    return snapshot;
}

float naturalValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    auto* raw = parameters.getRawParameterValue (id);
    return raw != nullptr ? raw->load() : std::nanf ("");
}

void setNaturalValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value)
{
    if (auto* parameter = parameters.getParameter (id))
        parameter->setValueNotifyingHost (parameter->convertTo0to1 (value));
}

float normalisedRoundTripTolerance (juce::AudioProcessorValueTreeState& parameters, const juce::String& id)
{
    const auto* parameter = parameters.getParameter (id);
    if (parameter == nullptr)
        return 0.0f;

    const auto& range = parameter->getNormalisableRange();
    return (range.end - range.start) * 4.0f * std::numeric_limits<float>::epsilon();
}
