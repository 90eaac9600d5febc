/*
 * Checks the paths of a batch before any audio is read: the output folder, the output name for
 * each input, and whether two inputs collide on one output. plan runs the folder check, builds one
 * job per input in input order, and registers each input and output with the OverwriteGuard.
 * createOutputFolder is a separate step, so planning itself creates nothing on disk.
 */
#include "BatchPlan.h"

#include "ToolError.h"

#include "presets/SafeFileWriter.h"

#include <map>

namespace
{
[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}
} // namespace

BatchPlanner::BatchPlanner (const juce::File& outputFolder, const juce::String& outputFormat)
    : folder (outputFolder), format (outputFormat)
{
}

void BatchPlanner::checkOutputFolder() const
{
    const auto path = folder.getFullPathName();
    if (folder.existsAsFile())
        fail ("--out-dir " + path + " is a file, not a folder");

    // A missing folder is made, but not a whole missing path: that is more likely a typing error.
    const auto existing = folder.isDirectory() ? folder : folder.getParentDirectory();
    // For a folder that does not exist, its parent must exist and be writable, because
    // createOutputFolder creates only one level.
    if (! existing.isDirectory())
        fail ("cannot write into " + path + ": folder " + existing.getFullPathName() + " does not exist");
    if (! hasWriteAccess (existing))
        fail ("cannot write into " + path + ": no write access");
}

juce::File BatchPlanner::outputFor (const juce::File& input) const
{
    auto extension = format;
    // With no format chosen, song.flac becomes song.flac and song.aiff becomes song.wav; a chosen
    // format applies to every input.
    if (extension.isEmpty())
        extension = input.hasFileExtension ("flac") ? "flac" : "wav";
    return folder.getChildFile (input.getFileNameWithoutExtension() + "." + extension);
}

std::vector<BatchJob> BatchPlanner::plan (const juce::Array<juce::File>& inputs, OverwriteGuard& guard) const
{
    checkOutputFolder();

    std::vector<BatchJob> jobs;
    std::map<juce::String, juce::File> inputByOutput;

    for (const auto& input : inputs)
    {
        const auto output = outputFor (input);
        // The map is keyed by the full output path. With format "wav", the inputs a.wav and a.flac
        // both map to a.wav and fail here; with no format chosen they stay a.wav and a.flac.
        const auto [earlier, isNew] = inputByOutput.emplace (output.getFullPathName(), input);
        if (! isNew)
            fail ("inputs " + earlier->second.getFullPathName() + " and " + input.getFullPathName() + " would both be written to "
                  + output.getFullPathName() + " (rename one, or render them in separate runs); nothing was read or written");

        jobs.push_back ({ input, output });
        guard.reads (input, "input");
        guard.writes (output, "output");
    }

    return jobs;
}

void BatchPlanner::createOutputFolder() const
{
    // Short-circuits, so a folder that already exists is left alone.
    if (! folder.isDirectory() && ! folder.createDirectory())
        fail ("cannot create folder " + folder.getFullPathName());
}
