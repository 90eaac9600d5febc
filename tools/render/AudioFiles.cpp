/*
 * Wraps JUCE's audio format classes for the render tool and turns every failure into a ToolError
 * with a message the user can act on. Input goes through AudioFileOpener::open, which checks the
 * path, the format, the channel count and the sample rate before handing out a reader. Output goes
 * through AudioOutputFile: checkTarget and chooseBitDepth can be called before any audio is read,
 * the constructor opens a writer on a hidden temporary file, write appends blocks, and commit
 * flushes the writer and moves the temporary file onto the target. checkWritableTarget and
 * writeFileSafely apply the same path checks to files that are not audio.
 */
#include "AudioFiles.h"

#include "ToolError.h"
#include "presets/SafeFileWriter.h"

namespace
{
// Because it is [[noreturn]], callers can use fail like a throw, so the checks below need no else
// branches.
[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}

juce::String pathOf (const juce::File& file)
{
    return file.getFullPathName();
}

bool isFlac (const juce::File& file)
{
    return file.hasFileExtension ("flac");
}

// Picks the format by extension alone. It returns null for any other extension, and for FLAC when
// JUCE_USE_FLAC is off. checkTarget turns that null into an error, and the constructor relies on
// that check having run.
std::unique_ptr<juce::AudioFormat> formatFor (const juce::File& target)
{
    if (target.hasFileExtension ("wav"))
        return std::make_unique<juce::WavAudioFormat>();
   #if JUCE_USE_FLAC
    if (isFlac (target))
        return std::make_unique<juce::FlacAudioFormat>();
   #endif
    return nullptr;
}

// The Windows build leaves FLAC out (WAV and AIFF there).
constexpr const char* writableExtensions = JUCE_USE_FLAC ? ".wav or .flac" : ".wav";
} // namespace

AudioFileOpener::AudioFileOpener()
{
    formats.registerBasicFormats();
}

std::unique_ptr<juce::AudioFormatReader> AudioFileOpener::open (const juce::File& file)
{
    // The checks run from the most specific cause, so a folder is not reported as "not found".
    if (file.isDirectory())
        fail ("input " + pathOf (file) + " is a folder, not an audio file");
    if (! file.existsAsFile())
        fail ("input file not found: " + pathOf (file));

    auto stream = file.createInputStream();
    if (stream == nullptr || stream->failedToOpen())
        fail ("cannot read input file " + pathOf (file));

    std::unique_ptr<juce::AudioFormatReader> reader (formats.createReaderFor (std::move (stream)));
    if (reader == nullptr)
        fail ("unknown or unsupported audio format: " + pathOf (file) + " (WAV, AIFF, FLAC or Ogg Vorbis expected)");

    // Only one or two channels pass; a zero-channel reader is refused as well.
    if (reader->numChannels < 1 || reader->numChannels > 2)
        fail ("input has " + juce::String (reader->numChannels) + " channels; brisa-render takes mono or stereo files");
    // Written as a negated greater-than so that a NaN sample rate also fails. A length of zero is
    // accepted.
    if (! (reader->sampleRate > 0.0) || reader->lengthInSamples < 0)
        fail ("input " + pathOf (file) + " has no usable sample rate or length");

    return reader;
}

//==============================================================================
void checkWritableTarget (const juce::File& target, const juce::String& what)
{
    const auto folder = target.getParentDirectory();
    if (target.isDirectory())
        fail ("cannot write " + what + " " + pathOf (target) + ": it is a folder");
    if (! folder.isDirectory())
        fail ("cannot write " + what + " " + pathOf (target) + ": folder " + pathOf (folder) + " does not exist");
    // Write access is needed to the folder, where the file is created, and, when the target
    // already exists, to the target itself.
    if (! hasWriteAccess (folder) || (target.existsAsFile() && ! hasWriteAccess (target)))
        fail ("cannot write " + what + " " + pathOf (target) + ": no write access");
}

void writeFileSafely (const juce::File& target, const juce::MemoryBlock& bytes, const juce::String& what)
{
    checkWritableTarget (target, what);
    if (! writeFileAtomically (target, bytes.getData(), bytes.getSize()))
        fail ("cannot write " + what + " " + pathOf (target));
}

//==============================================================================
void AudioOutputFile::checkTarget (const juce::File& target)
{
    // The extension is checked before the path, so a wrong extension is reported even when the
    // folder is also missing.
    if (formatFor (target) == nullptr)
        fail ("unknown output format \"" + target.getFileExtension() + "\" for " + pathOf (target) + " (use " + writableExtensions + ")");
    checkWritableTarget (target, "output");
}

int AudioOutputFile::chooseBitDepth (const juce::File& target, std::optional<int> requested, const juce::AudioFormatReader& input)
{
    if (requested.has_value())
    {
        // An explicit request passes unchanged apart from this case. A depth the format cannot
        // write makes createWriterFor fail later, in the constructor.
        if (isFlac (target) && *requested == 32)
            fail ("FLAC stores 16 or 24 bits; use --bits 16 or 24, or a .wav output for 32-bit float");
        return *requested;
    }

    // The input's depth where the output can hold it: floating point input stays float in WAV and
    // becomes 24-bit in FLAC; 8-bit input is widened to 16.
    int bits = input.usesFloatingPointData ? 32 : (int) input.bitsPerSample;
    // Rounds up to a supported depth: 8 becomes 16 and 20 becomes 24, while 32-bit integer input
    // and float input stay 32. For FLAC the result is capped at 24, so float input there becomes
    // 24.
    bits = bits <= 16 ? 16 : (bits <= 24 ? 24 : 32);
    return isFlac (target) ? juce::jmin (bits, 24) : bits;
}

AudioOutputFile::AudioOutputFile (const juce::File& file, const Format& format)
    : target (file),
      temporary (file, juce::TemporaryFile::useHiddenFile)
{
    checkTarget (target);

    // Not null here, because checkTarget has just accepted this extension.
    auto audioFormat = formatFor (target);
    auto stream = std::make_unique<juce::FileOutputStream> (temporary.getFile());
    if (! stream->openedOk())
        fail ("cannot write output " + pathOf (target) + ": " + stream->getStatus().getErrorMessage());

    // The stream stays owned by the unique_ptr until the writer exists. If createWriterFor fails,
    // the stream is still freed when fail throws.
    writer.reset (audioFormat->createWriterFor (stream.get(), format.sampleRate, (unsigned int) format.numChannels,
                                                format.bitDepth, {}, 0));
    if (writer == nullptr)
        fail ("cannot write " + juce::String (format.bitDepth) + "-bit " + audioFormat->getFormatName() + " at "
              + juce::String (format.sampleRate) + " Hz");

    stream.release();  // the writer owns it now
}

void AudioOutputFile::write (const juce::AudioBuffer<float>& buffer, int numSamples)
{
    // Writes from sample 0 of the buffer, so numSamples must not exceed the buffer's length.
    if (! writer->writeFromAudioSampleBuffer (buffer, 0, numSamples))
        fail ("writing the output failed (is the disk full?)");
}

void AudioOutputFile::commit()
{
    // Destroying the writer closes the temporary file before it is moved. Call this once, after
    // the last write.
    writer->flush();
    writer.reset();

    // If commit is never reached, the TemporaryFile member deletes the temporary file and the
    // target is left as it was.
    if (! temporary.overwriteTargetFileWithTemporary())
        fail ("cannot replace " + pathOf (target) + " with the rendered file");
}
