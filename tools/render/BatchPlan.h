#pragma once

#include "OverwriteGuard.h"
#include "RenderMeasurements.h"

#include <vector>

/** One file of a batch: where it is read from and where its render goes. */
struct BatchJob
{
    juce::File input;
    juce::File output;
};

/** What became of one file of a batch. */
struct BatchOutcome
{
    BatchJob job;
    RenderResult result;
    juce::String error;  // why it failed; empty when the output was written

    bool succeeded() const { return error.isEmpty(); }
};

/** Turns the inputs of a batch into jobs: each render goes into the output folder under its
    input's name, with the extension of the chosen format ("wav" or "flac"; none chosen: the
    input's own when it is WAV or FLAC, else WAV). Looks at paths only: it reads no audio and
    writes nothing, so every refusal comes before the first file is touched. */
class BatchPlanner
{
public:
    BatchPlanner (const juce::File& outputFolder, const juce::String& format);

    /** Throws ToolError for an output folder that cannot be used and for two inputs that would
        land on one output. Every input and output goes to the guard, which the caller checks once
        it knows all the files the command writes. */
    std::vector<BatchJob> plan (const juce::Array<juce::File>& inputs, OverwriteGuard& guard) const;

    /** The output folder exists afterwards (it is created when only it is missing). */
    void createOutputFolder() const;

private:
    void checkOutputFolder() const;
    juce::File outputFor (const juce::File& input) const;

    const juce::File folder;
    const juce::String format;
};
