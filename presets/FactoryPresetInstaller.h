#pragma once

#include "presets/FactoryPresets.h"

/** Puts the compiled-in factory presets on disk below a presets root and keeps them in step with
    the build: restores edited factory files and removes factory files a newer build no longer
    ships. Files below "User" are never written or deleted. */
class FactoryPresetInstaller
{
public:
    explicit FactoryPresetInstaller (const juce::File& presetsRoot);

    /** Claims the one factory install of this process; true for the first caller only. Several
        plug-in instances in one host share it. */
    static bool claimProcessInstall() noexcept;

    /** Lets the next claim succeed again, so tests can install into a fresh root. */
    static void resetProcessInstall() noexcept;

    /** Writes every compiled-in preset that is missing from the folder, and "Default.orlo" unless
        it already holds its text. True when "Default.orlo" holds its text afterwards. */
    bool installInto (const juce::File& factoryFolder) const;

    /** Writes the listed presets whose files differ from their texts, then deletes the factory
        files that the marker lists but the list no longer holds, and rewrites the marker. Any
        missing text or failed write stops before a file is deleted or the marker changes. */
    bool syncShippedPresets (const FactoryPresetList& list) const;

    /** The file that remembers which factory files were shipped last. */
    juce::File getMarkerFile() const;

private:
    bool isShippablePath (const juce::String& normalisedPath) const;
    bool writeShippedFiles (const FactoryPresetList& list, juce::StringArray& shipped) const;
    bool deleteDroppedFiles (const juce::StringArray& previouslyShipped, const juce::StringArray& shipped) const;

    juce::File presetsRoot;
    juce::File userFolder;
};
