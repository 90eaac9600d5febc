/*
 * Hosts the built VST3 through JUCE and records what it does, so that two platforms' results can
 * be compared. A test loads a fresh instance, sets parameters it finds by name, and lets the
 * changes reach the plug-in with one silent block and a turn of the message loop. It then renders
 * the deterministic test signal or writes out the host-visible description. Renders cross between
 * platforms as raw interleaved little-endian floats, and each is checked for non-finite or
 * denormal samples.
 */
#include "exchange/HostedVst3.h"

#include <gtest/gtest.h>

std::unique_ptr<juce::AudioPluginInstance> loadFirstPluginAt (juce::AudioPluginFormat& format, const juce::String& identifier,
                                                              double sampleRate, int blockSize)
{
    juce::OwnedArray<juce::PluginDescription> found;
    // Collects every description the format reports for the identifier; only the first one is used
    // below.
    format.findAllTypesForFile (found, identifier);

    if (found.isEmpty())
    {
        // Failures are recorded with ADD_FAILURE rather than asserted, so the caller gets null
        // back and decides whether to stop.
        ADD_FAILURE() << "no " << format.getName() << " plug-in found at " << identifier;
        return nullptr;
    }

    juce::String error;
    // Creates the instance at the requested rate and block size; when this fails, the format fills
    // error with its reason.
    auto instance = format.createInstanceFromDescription (*found[0], sampleRate, blockSize, error);
    if (instance == nullptr)
        ADD_FAILURE() << "the " << format.getName() << " plug-in failed to load: " << error;
    return instance;
}

juce::String vst3UnderTest()
{
    // An installed copy named in BRISA_TEST_VST3 takes precedence; when the variable is not set,
    // the path compiled in as BRISA_EXCHANGE_VST3 is used.
    return juce::SystemStats::getEnvironmentVariable ("BRISA_TEST_VST3", BRISA_EXCHANGE_VST3);
}

std::unique_ptr<juce::AudioPluginInstance> loadBuiltVst3 (double sampleRate, int blockSize)
{
    juce::VST3PluginFormat format;
    return loadFirstPluginAt (format, vst3UnderTest(), sampleRate, blockSize);
}

juce::AudioProcessorParameter* findParameter (juce::AudioPluginInstance& plugin, const juce::String& name)
{
    // A linear search that compares names of up to 100 characters; the first match is returned, so
    // a later parameter with the same name is never found.
    for (auto* parameter : plugin.getParameters())
        if (parameter->getName (100) == name)
            return parameter;
    return nullptr;
}

void settle (juce::AudioPluginInstance& plugin)
{
    // Sixty-four silent stereo samples, one block through which the plug-in picks up the parameter
    // values on its audio path.
    juce::AudioBuffer<float> buffer (2, 64);
    buffer.clear();
    juce::MidiBuffer midi;
    plugin.processBlock (buffer, midi);
    // Then about 30 ms of the message loop, for anything the plug-in or the hosting layer posted
    // to the message thread.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (30);
}

namespace
{
juce::String layoutName (const juce::AudioChannelSet& set)
{
    return set.getDescription();
}

juce::String number (double value)
{
    return juce::String (value, 5);
}
} // namespace

juce::StringArray describe (juce::AudioPluginInstance& plugin)
{
    juce::StringArray lines;
    const auto description = plugin.getPluginDescription();
    lines.add ("name: " + description.name);
    lines.add ("manufacturer: " + description.manufacturerName);
    lines.add ("version: " + description.version);
    lines.add ("category: " + description.category);
    // The unique id is written in hex, so both platforms' lines compare as plain text.
    lines.add ("unique id: " + juce::String::toHexString (description.uniqueId));
    lines.add ("instrument: " + juce::String (description.isInstrument ? "yes" : "no"));
    lines.add ("midi in, out: " + juce::String (plugin.acceptsMidi() ? "yes" : "no") + ", " + (plugin.producesMidi() ? "yes" : "no"));
    lines.add ("latency: " + juce::String (plugin.getLatencySamples()));
    lines.add ("tail: " + number (plugin.getTailLengthSeconds()));
    lines.add ("programs: " + juce::String (plugin.getNumPrograms()));
    lines.add ("has editor: " + juce::String (plugin.hasEditor() ? "yes" : "no"));

    using Set = juce::AudioChannelSet;
    // Produces nine layout lines, one for every pairing of mono, stereo and 5.1 as a single input
    // bus and a single output bus, each saying whether the plug-in accepts that pairing.
    const Set sets[] = { Set::mono(), Set::stereo(), Set::create5point1() };
    for (const auto& in : sets)
        for (const auto& out : sets)
        {
            juce::AudioProcessor::BusesLayout layout;
            layout.inputBuses.add (in);
            layout.outputBuses.add (out);
            lines.add ("layout " + layoutName (in) + " > " + layoutName (out) + ": "
                       + (plugin.checkBusesLayoutSupported (layout) ? "accepted" : "refused"));
        }

    const auto& parameters = plugin.getParameters();
    lines.add ("parameters: " + juce::String (parameters.size()));
    for (auto* p : parameters)
    {
        juce::String line;
        line << "parameter " << p->getParameterIndex() << ": " << p->getName (100)
             << " | unit " << p->getLabel()
             << " | steps " << p->getNumSteps()
             << " | discrete " << (p->isDiscrete() ? "yes" : "no")
             << " | boolean " << (p->isBoolean() ? "yes" : "no")
             << " | automatable " << (p->isAutomatable() ? "yes" : "no")
             << " | default " << number (p->getDefaultValue())
             << " | texts";
        // Each parameter's text at five normalised points across its range, quoted so that empty
        // or space-padded texts stay visible in the comparison.
        for (const auto value : { 0.0f, 0.25f, 0.5f, 0.75f, 1.0f })
            line << " " << number (value) << "=" << p->getText (value, 100).quoted();
        lines.add (line);
    }

    return lines;
}

// Keeps each oscillator as a point (x, y) on the unit circle and turns it by a fixed angle every
// sample using the cosine and sine pairs, so y traces a sine without any call to sin. At sample 0
// both y values are 0, so the first output sample is 0 on every channel.
void fillWithExchangeSignal (juce::AudioBuffer<float>& buffer)
{
    // Rotations by 2 pi f / 48 kHz (cosine and sine of the step, written out) and the burst's
    // decay per sample, exp (-30 / 48000).
    constexpr double cos110 = 0.9998963366753925, sin110 = 0.014398468777274444;
    constexpr double cos220 = 0.9995853681937397, sin220 = 0.02879395236826347;
    constexpr double decay = 0.9993751952718163;
    constexpr int samplesBetweenBursts = 12000;

    double burstX = 1.0, burstY = 0.0, burstLevel = 0.0;
    double toneX = 1.0, toneY = 0.0;

    for (int i = 0; i < buffer.getNumSamples(); ++i)
    {
        // Every 12000 samples the burst restarts at phase zero with level 0.8, and from then on
        // shrinks by the decay factor each sample.
        if (i % samplesBetweenBursts == 0)
        {
            burstX = 1.0;
            burstY = 0.0;
            burstLevel = 0.8;
        }

        const auto burst = burstLevel * burstY;
        const auto tone = 0.2 * toneY;
        for (int channel = 0; channel < buffer.getNumChannels(); ++channel)
            buffer.setSample (channel, i, (float) (burst + tone * (channel == 0 ? 1.0 : 0.9)));

        // The new x is held in a temporary until y has been computed from the old x, because both
        // updates need the pair as it was before the rotation.
        const auto nextBurstX = cos110 * burstX - sin110 * burstY;
        burstY = sin110 * burstX + cos110 * burstY;
        burstX = nextBurstX;
        burstLevel *= decay;

        const auto nextToneX = cos220 * toneX - sin220 * toneY;
        toneY = sin220 * toneX + cos220 * toneY;
        toneX = nextToneX;
    }
}

bool isCleanAudio (const juce::AudioBuffer<float>& buffer)
{
    for (int c = 0; c < buffer.getNumChannels(); ++c)
        for (int i = 0; i < buffer.getNumSamples(); ++i)
        {
            const auto x = buffer.getSample (c, i);
            // Zero samples pass; the scan returns false at the first NaN, infinity or subnormal it
            // finds.
            if (! std::isfinite (x) || (x != 0.0f && std::fpclassify (x) == FP_SUBNORMAL))
                return false;
        }

    return true;
}

bool writeRawStereo (const juce::File& file, const juce::AudioBuffer<float>& audio)
{
    // The file is deleted first because JUCE's FileOutputStream appends to an existing file rather
    // than replacing it.
    file.deleteFile();
    juce::FileOutputStream out (file);
    if (! out.openedOk())
        return false;

    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            if (! out.writeFloat (audio.getSample (channel, i)))
                return false;

    out.flush();
    // The final flush and stream status catch a write error that surfaces only when the buffered
    // data reaches the file.
    return out.getStatus().wasOk();
}

juce::AudioBuffer<float> readRawStereo (const juce::File& file)
{
    juce::MemoryBlock data;
    if (! file.loadFileAsData (data))
        return {};

    juce::MemoryInputStream in (data, false);
    // Each frame is 8 bytes, two 4-byte floats. A two-second render at 48 kHz is 768000 bytes and
    // reads back as 96000 samples; any trailing partial frame is ignored.
    juce::AudioBuffer<float> audio (2, (int) (data.getSize() / (2 * sizeof (float))));
    for (int i = 0; i < audio.getNumSamples(); ++i)
        for (int channel = 0; channel < 2; ++channel)
            audio.setSample (channel, i, in.readFloat());
    return audio;
}
