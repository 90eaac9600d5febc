#include "DemoSignal.h"

#include <cmath>

namespace
{
constexpr double tempoBpm = 120.0;
constexpr double twoPi = juce::MathConstants<double>::twoPi;
constexpr float drumPeak = 0.89f;  // -1 dBFS
constexpr float tonePeak = 0.79f;  // -2 dBFS
constexpr juce::int64 noiseSeed = 0x42726973;  // fixed, so the demo never changes

/** Adds a mono hit to both channels from a start time, with its own panning. */
template <typename Voice>
void addHit (juce::AudioBuffer<float>& buffer, double startSeconds, double lengthSeconds, float pan, Voice voice)
{
    const int start = (int) std::lround (startSeconds * DemoSignal::sampleRate);
    const int length = juce::jmin ((int) std::lround (lengthSeconds * DemoSignal::sampleRate), buffer.getNumSamples() - start);
    const float gains[2] { std::sqrt (0.5f - 0.5f * pan), std::sqrt (0.5f + 0.5f * pan) };

    for (int i = 0; i < length; ++i)
    {
        const float sample = voice (i / DemoSignal::sampleRate);
        for (int channel = 0; channel < 2; ++channel)
            buffer.addSample (channel, start + i, sample * gains[channel]);
    }
}

/** A pitch-dropping sine with a fast decay. */
float kick (double t)
{
    const double phase = twoPi * (45.0 * t + (150.0 - 45.0) * 0.03 * (1.0 - std::exp (-t / 0.03)));
    return 1.25f * (float) (std::sin (phase) * std::exp (-t / 0.16));
}

/** A short tone body plus a longer noise tail. */
float snare (double t, juce::Random& noise)
{
    const double body = std::sin (twoPi * 190.0 * t) * std::exp (-t / 0.05);
    const double rattle = (noise.nextFloat() * 2.0 - 1.0) * std::exp (-t / 0.09);
    return 0.75f * (float) (0.6 * body + 0.7 * rattle);
}

/** A bright noise tick (noise minus its previous sample, a crude high-pass). */
float hat (double t, juce::Random& noise, float& previous)
{
    const float white = noise.nextFloat() * 2.0f - 1.0f;
    const float bright = white - previous;
    previous = white;
    return 0.12f * bright * (float) std::exp (-t / 0.025);
}

/** A held tone of few partials (a low crest factor, so its level sits steadily over the
    threshold), with a sudden onset, a slow tremolo and a short fade at the end. */
void addTone (juce::AudioBuffer<float>& buffer, int start, int end)
{
    constexpr double fundamentalHz = 110.0;

    for (int i = start; i < end; ++i)
    {
        const double t = (i - start) / DemoSignal::sampleRate;
        const double remaining = (end - i) / DemoSignal::sampleRate;
        const double envelope = juce::jmin (1.0, t / 0.005) * juce::jmin (1.0, remaining / 0.3)
                              * (0.85 + 0.15 * std::cos (twoPi * 0.75 * t));

        const double phase = twoPi * fundamentalHz * t;
        const double sample = std::sin (phase) + 0.3 * std::sin (2.0 * phase + 0.4) + 0.15 * std::sin (3.0 * phase + 1.1);
        const float value = (float) (envelope * sample);
        const double spread = 0.05 * std::sin (twoPi * 0.3 * t);
        buffer.addSample (0, i, value * (float) (1.0 - spread));
        buffer.addSample (1, i, value * (float) (1.0 + spread));
    }
}

/** Scales a stretch of the buffer so its peak lands on the given gain. */
void normalise (juce::AudioBuffer<float>& buffer, int start, int length, float peak)
{
    const float magnitude = buffer.getMagnitude (start, length);
    if (magnitude > 0.0f)
        buffer.applyGain (start, length, peak / magnitude);
}
} // namespace

juce::AudioBuffer<float> DemoSignal::create()
{
    juce::AudioBuffer<float> buffer (2, (int) (sampleRate * lengthSeconds));
    buffer.clear();

    // First half: the drum loop; second half: the held tone.
    const int half = buffer.getNumSamples() / 2;
    juce::Random noise (noiseSeed);
    float previousHatNoise = 0.0f;
    const double beat = 60.0 / tempoBpm;
    const int beats = (int) (lengthSeconds * 0.5 / beat);

    for (int b = 0; b < beats; ++b)
    {
        const double time = b * beat;
        if (b % 4 == 0 || b % 4 == 2)
            addHit (buffer, time, 0.5, 0.0f, kick);
        if (b % 4 == 2)
            addHit (buffer, time + beat * 0.5, 0.4, 0.0f, kick);
        if (b % 2 == 1)
            addHit (buffer, time, 0.35, 0.1f, [&noise] (double t) { return snare (t, noise); });

        for (int eighth = 0; eighth < 2; ++eighth)
            addHit (buffer, time + eighth * beat * 0.5, 0.1, -0.3f,
                    [&noise, &previousHatNoise] (double t) { return hat (t, noise, previousHatNoise); });
    }

    addTone (buffer, half + (int) (0.25 * sampleRate), buffer.getNumSamples());

    // Peaks just under full scale, as finished tracks reach a compressor.
    normalise (buffer, 0, half, drumPeak);
    normalise (buffer, half, buffer.getNumSamples() - half, tonePeak);
    return buffer;
}

std::unique_ptr<juce::AudioFormatReader> DemoSignal::createReader (double trailingSilenceSeconds)
{
    auto signal = create();
    const int length = signal.getNumSamples();
    signal.setSize (signal.getNumChannels(), length + (int) std::lround (trailingSilenceSeconds * sampleRate), true, true);
    juce::MemoryBlock wav;

    {
        auto stream = std::make_unique<juce::MemoryOutputStream> (wav, false);
        std::unique_ptr<juce::AudioFormatWriter> writer (juce::WavAudioFormat().createWriterFor (
            stream.get(), sampleRate, (unsigned int) signal.getNumChannels(), 32, {}, 0));
        jassert (writer != nullptr);
        stream.release();
        writer->writeFromAudioSampleBuffer (signal, 0, signal.getNumSamples());
    }

    return std::unique_ptr<juce::AudioFormatReader> (
        juce::WavAudioFormat().createReaderFor (new juce::MemoryInputStream (wav, true), true));
}
