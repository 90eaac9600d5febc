/*
 * Renders the built-in demo signal through each preset key in turn into one output file, each with
 * a freshly created processor and a new signal reader that carries the trailing silence. Each
 * section's result is appended to one tour result under its preset key.
 */
#include "DemoTour.h"

#include "DemoSignal.h"

juce::StringArray DemoTour::presetKeys()
{
    return { "Factory/Default", "Factory/Drum Rooms Huuuuge", "Factory/Drum Overheads Vintage" };
}

DemoTour::DemoTour (const ProcessorSetup& s, int size) : setup (s), blockSize (size)
{
}

std::unique_ptr<juce::AudioFormatReader> DemoTour::createSignalReader()
{
    return DemoSignal::createReader (silenceSeconds);
}

RenderResult DemoTour::render (AudioOutputFile& output, const OfflineRenderer::ProgressCallback& progress) const
{
    const auto keys = presetKeys();
    RenderResult tour;

    for (int section = 0; section < keys.size(); ++section)
    {
        auto processor = setup.withOnlyPreset (keys[section]).create();
        const auto signal = createSignalReader();
        // Progress is counted across the whole tour, not per section. Every section reads the same
        // signal with the same silence, so each has the same total. For example, with three
        // sections of T samples, halfway through the second section this reports 1.5T of 3T.
        const auto sectionProgress = [&progress, section, &keys] (juce::int64 done, juce::int64 total)
        {
            if (progress)
                progress (section * total + done, keys.size() * total);
        };

        tour.append (OfflineRenderer (*processor, blockSize).render (*signal, output, sectionProgress), keys[section]);
    }

    return tour;
}
