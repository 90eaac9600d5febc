#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <map>

// Shared pieces of the preset tests: scratch folders, real write barriers and parameter access.

/** A fresh folder below the system temp folder, deleted with everything in it afterwards. */
class ScratchFolder
{
public:
    ScratchFolder();
    ~ScratchFolder();

    const juce::File& get() const noexcept { return folder; }
    juce::File operator/ (const juce::String& relativePath) const { return folder.getChildFile (relativePath); }

private:
    juce::File folder;
};

/** Stops this process from writing to a file or folder, with the means it has: as root, whom
    permission bits do not stop, the immutable attribute ("chattr +i") or else a read-only bind
    mount; otherwise the write permission bits. Each is probed, so isActive() is true only when
    a write really fails; what was done is undone on destruction. */
class WriteBarrier
{
public:
    explicit WriteBarrier (const juce::File& target);
    ~WriteBarrier();

    bool isActive() const noexcept { return kind != Kind::none; }

    /** True when what lies inside a barred folder is read-only too (a read-only mount), not only
        the folder itself. */
    bool barsTheFolderContents() const noexcept { return kind == Kind::readOnlyMount; }

    /** What the barrier is, or why there is none, for a test's messages. */
    juce::String describe() const;

private:
    enum class Kind { none, immutable, readOnlyMount, permissionBits };

    bool tryImmutable();
    bool tryReadOnlyMount();
    bool tryPermissionBits();
    bool stopsWrites() const;
    void remove();

    juce::File target;
    Kind kind = Kind::none;
    bool mounted = false;
    unsigned int originalMode = 0;
};

/** Limits the size of files this process may write (a disk that fills up mid-write), for the
    lifetime of the object. isActive() is false where the system has no such limit (Windows). */
class FileSizeLimit
{
public:
    explicit FileSizeLimit (long long maxBytes);
    ~FileSizeLimit();

    bool isActive() const noexcept { return active; }

private:
    bool active = false;
    long long previousLimit = -1;
    void (*previousHandler) (int) = nullptr;
};

/** Writes bytes to a file, creating its folders. */
void writeFile (const juce::File& file, const juce::String& text);

/** Every file below the folder with its size, modification time and content hash (folders by
    name only), to prove that nothing changed. */
std::map<juce::String, juce::String> snapshotFolder (const juce::File& folder);

/** A parameter's current value in its natural unit, as the engine reads it. */
float naturalValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

/** How far a value can move when a parameter stores it through its normalised range (a few
    steps of a 32-bit normalised value), so a stored text is not always read back bit for bit. */
float normalisedRoundTripTolerance (juce::AudioProcessorValueTreeState& parameters, const juce::String& id);

/** Sets a parameter from its natural unit, as the host would. */
void setNaturalValue (juce::AudioProcessorValueTreeState& parameters, const juce::String& id, float value);
