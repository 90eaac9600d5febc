/*
 * Turns the program's arguments into RenderOptions in two passes. The first walk reads each option
 * and its value and collects everything else as positional names. checkCombination then refuses
 * option sets that mix modes or lack inputs. Only after both are the positional names resolved
 * against the working directory into input, output or batch files. --help returns after the walk
 * and skips the combination checks. Each failure throws ToolError with a message naming the option
 * and the expected form.
 */
#include "RenderOptions.h"

#include "ToolError.h"

#include <limits>

namespace
{
// Upper limits for --block and --jobs; both start at 1.
constexpr int maximumBlockSize = 65536;
constexpr int maximumJobs = 256;

[[noreturn]] void fail (const juce::String& message)
{
    throw ToolError (message.toStdString());
}

/** A whole decimal integer, optionally signed; nothing else. */
std::optional<juce::int64> readInteger (const juce::String& text)
{
    // The sign is stripped only to check the digits; the full text, sign included, is converted.
    const auto digits = text.startsWithChar ('-') || text.startsWithChar ('+') ? text.substring (1) : text;
    // At most 18 digits keeps every accepted value below 10^18, inside int64, so the conversion
    // cannot overflow; "4.2", "1e3", " 42" and "" are refused. --seed thus takes at most 18
    // digits.
    if (digits.isEmpty() || digits.length() > 18 || ! digits.containsOnly ("0123456789"))
        return std::nullopt;

    return text.getLargeIntValue();
}

/** Walks the arguments, handing out option values. */
class ArgumentCursor
{
public:
    // Holds a reference to the arguments, which must outlive the cursor.
    explicit ArgumentCursor (const juce::StringArray& a) : arguments (a) {}

    bool atEnd() const { return index >= arguments.size(); }
    // Returns the current argument and advances; callers test atEnd first.
    juce::String next() { return arguments[index++]; }

    // Takes the next argument whatever it is, so "--preset --quiet" makes "--quiet" the key.
    juce::String valueFor (const juce::String& option)
    {
        if (atEnd())
            fail (option + " needs a value");
        return next();
    }

    // An empty path is refused. getChildFile resolves a relative path against the working
    // directory and keeps an absolute one as given.
    juce::File fileFor (const juce::String& option)
    {
        const auto path = valueFor (option);
        if (path.isEmpty())
            fail (option + " needs a file path");
        return juce::File::getCurrentWorkingDirectory().getChildFile (path);
    }

    // The range is inclusive at both ends, and the message quotes the text as typed.
    juce::int64 integerFor (const juce::String& option, juce::int64 minimum, juce::int64 maximum)
    {
        const auto text = valueFor (option);
        const auto value = readInteger (text);
        if (! value.has_value() || *value < minimum || *value > maximum)
            fail (option + " needs a whole number from " + juce::String (minimum) + " to " + juce::String (maximum)
                  + ", not \"" + text + "\"");
        return *value;
    }

private:
    const juce::StringArray& arguments;
    int index = 0;
};

// Order matters: the demo is checked before the batch, so --demo with --out-dir gets the demo
// message.
void checkCombination (const RenderOptions& options, const juce::StringArray& positional)
{
    if (options.presetKey.isNotEmpty() && options.presetFile != juce::File())
        fail ("use either --preset or --preset-file, not both");

    // Checked for every mode, so --format or --jobs without --out-dir fails even with --demo.
    if (! options.rendersBatch() && (options.batchFormat.isNotEmpty() || options.jobs.has_value()))
        fail ("--format and --jobs go with --out-dir: brisa-render IN... --out-dir DIR [options]");

    if (options.rendersDemo())
    {
        if (! positional.isEmpty() || options.rendersBatch())
            fail ("--demo makes its own input: give no IN, OUT or --out-dir with it");
        return;
    }

    if (options.rendersBatch())
    {
        if (positional.isEmpty())
            fail ("--out-dir needs at least one input: brisa-render IN... --out-dir DIR [options]");
        if (options.plot != juce::File())
            fail ("--plot draws one render: use it with IN OUT or --demo, not with --out-dir");
        return;
    }

    // A single render needs exactly IN and OUT.
    if (positional.size() == 2)
        return;

    // Listing or --state-out alone needs no positional names; one name, or three or more without
    // --out-dir, falls to the error below.
    const bool onlyListsOrSavesState = options.listPresets || options.listParameters || options.stateOut != juce::File();
    if (positional.isEmpty() && onlyListsOrSavesState)
        return;

    fail ("expected an input and an output file: brisa-render IN OUT [options] (see --help)");
}
} // namespace

RenderOptions parseRenderOptions (const juce::StringArray& arguments)
{
    RenderOptions options;
    juce::StringArray positional;
    ArgumentCursor cursor (arguments);

    while (! cursor.atEnd())
    {
        const auto argument = cursor.next();

        // A repeated option overwrites the earlier value, except --set, which adds one assignment
        // per use.
        if (argument == "--help" || argument == "-h")             options.help = true;
        else if (argument == "--preset")                           options.presetKey = cursor.valueFor (argument);
        else if (argument == "--preset-file")                      options.presetFile = cursor.fileFor (argument);
        else if (argument == "--set")                              options.assignments.add (cursor.valueFor (argument));
        else if (argument == "--state-in")                         options.stateIn = cursor.fileFor (argument);
        else if (argument == "--state-out")                        options.stateOut = cursor.fileFor (argument);
        else if (argument == "--plot")                             options.plot = cursor.fileFor (argument);
        else if (argument == "--demo")                             options.demoOutput = cursor.fileFor (argument);
        else if (argument == "--out-dir")                          options.outputFolder = cursor.fileFor (argument);
        else if (argument == "--jobs")                             options.jobs = (int) cursor.integerFor (argument, 1, maximumJobs);
        else if (argument == "--block")                            options.blockSize = (int) cursor.integerFor (argument, 1, maximumBlockSize);
        else if (argument == "--seed")                             options.seed = cursor.integerFor (argument, std::numeric_limits<juce::int64>::min(),
                                                                                                      std::numeric_limits<juce::int64>::max());
        else if (argument == "--list-presets")                     options.listPresets = true;
        else if (argument == "--list-parameters")                  options.listParameters = true;
        else if (argument == "--quiet" || argument == "-q")        options.quiet = true;
        else if (argument == "--bits")
        {
            // The range check refuses non-numbers and far values with the general message; this
            // one leaves the three depths, e.g. 20 passes the range and fails here.
            const auto bits = (int) cursor.integerFor (argument, 16, 32);
            if (bits != 16 && bits != 24 && bits != 32)
                fail ("--bits takes 16, 24 or 32 (32 is floating point), not " + juce::String (bits));
            options.bitDepth = bits;
        }
        else if (argument == "--format")
        {
            // Lowercased before the check, so "FLAC" is accepted and stored as "flac".
            options.batchFormat = cursor.valueFor (argument).toLowerCase();
            if (options.batchFormat != "wav" && options.batchFormat != "flac")
                fail ("--format takes wav or flac, not \"" + options.batchFormat + "\"");
        }
        else if (argument.startsWith ("-") && argument.length() > 1)
            fail ("unknown option \"" + argument + "\" (see --help)");
        else
            positional.add (argument);
    }

    // Returns before checkCombination, so --help with an otherwise invalid mix still prints usage;
    // an unknown option or bad value earlier in the walk has already thrown.
    if (options.help)
        return options;

    checkCombination (options, positional);

    const auto workingFolder = juce::File::getCurrentWorkingDirectory();
    // In a batch, every positional name becomes an input. With two names they are IN and OUT.
    // Otherwise input and output stay empty Files.
    if (options.rendersBatch())
    {
        for (const auto& name : positional)
            options.batchInputs.add (workingFolder.getChildFile (name));
    }
    else if (positional.size() == 2)
    {
        options.input = workingFolder.getChildFile (positional[0]);
        options.output = workingFolder.getChildFile (positional[1]);
    }

    return options;
}

juce::String renderUsage()
{
    return "Usage: brisa-render IN OUT [options]\n"
           "       brisa-render IN... --out-dir DIR [--format wav|flac] [--jobs N] [options]\n"
           "       brisa-render --demo OUT [options]\n"
           "       brisa-render --list-presets | --list-parameters [options]\n"
           "\n"
           "Runs audio files (WAV, AIFF, FLAC or Ogg Vorbis; mono or stereo) through Brisa and\n"
           "writes WAV or FLAC, chosen by OUT's extension. No output may be an input file.\n"
           "\n"
           "  --out-dir DIR        render every IN into DIR under its own name, with the same settings\n"
           "  --format wav|flac    the batch's output format (default: the input's own when it is\n"
           "                       WAV or FLAC, else WAV)\n"
           "  --jobs N             files rendered at once in a batch (default: the number of cores)\n"
           "  --preset KEY         load a preset by key, e.g. \"Factory/Kick Snappy\" or \"User/My Preset\"\n"
           "  --preset-file PATH   load a preset file (.orlo)\n"
           "  --set ID=VALUE       set a parameter as typed into a host's field, e.g. threshold=-18,\n"
           "                       ratio=SMASH, Bypass=on, HPF_SC=120 (Hz) or HPF_SC=off; repeatable\n"
           "  --state-in FILE      restore a session state block before anything else\n"
           "  --state-out FILE     save the session state block (after presets and --set)\n"
           "  --block N            host block size in samples (default 512)\n"
           "  --seed N             fixed seed for the gain drift, so renders repeat bit for bit\n"
           "  --bits 16|24|32      output bit depth, 32 meaning floating point (default: the input's)\n"
           "  --plot PNG           draw input and output levels and the gain reduction over time\n"
           "  --demo OUT           render a built-in drum loop and held tone through \"Factory/Default\",\n"
           "                       \"Factory/Drum Rooms Huuuuge\" and \"Factory/Drum Overheads Vintage\"\n"
           "                       one after another (or through the preset, state or --set given alone)\n"
           "  --list-presets       print the preset keys\n"
           "  --list-parameters    print the parameters: ID, name, range, default and current value\n"
           "  --quiet              no progress bar and no summary (a batch still reports failures)\n";
}
