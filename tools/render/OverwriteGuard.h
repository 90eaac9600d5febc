#pragma once

#include <juce_core/juce_core.h>

#include <vector>

/** Keeps a command from destroying what it reads: it collects the files the command will read
    and write, and check() refuses (ToolError) an output that is one of the inputs, or two outputs
    that are one file, before anything is read or written. Two paths count as one file when they
    lead to the same file on disk, through symbolic links or as hard links of each other. */
class OverwriteGuard
{
public:
    void reads (const juce::File& file, const juce::String& what);
    void writes (const juce::File& file, const juce::String& what);

    void check() const;

private:
    /** A path and what it leads to on disk, looked up once. */
    struct Entry
    {
        juce::File file;
        juce::String what;
        bool exists = false;
        unsigned long long device = 0, inode = 0;
        juce::String resolvedPath;  // links resolved, for files that do not exist yet

        bool isSameFileAs (const Entry& other) const;
    };

    static Entry lookUp (const juce::File& file, const juce::String& what);

    std::vector<Entry> read, written;
};
