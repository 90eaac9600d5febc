#include "Interruption.h"
#include "RenderCommand.h"
#include "RenderOptions.h"
#include "ToolError.h"

#include <juce_events/juce_events.h>

#include <iostream>

// brisa-render: runs audio files through the plug-in's own processor from the command line.
// Every failure ends in one line on stderr and a non-zero exit status.
int main (int argc, char* argv[])
{
    juce::StringArray arguments;
    for (int i = 1; i < argc; ++i)
        arguments.add (juce::String::fromUTF8 (argv[i]));

    // The processor's parameters, slots and change messages expect JUCE's message thread.
    juce::ScopedJuceInitialiser_GUI juce;

    try
    {
        const auto options = parseRenderOptions (arguments);
        if (options.help)
        {
            std::cout << renderUsage();
            return 0;
        }

        Interruption::catchSignals();
        RenderCommand (options).run();
        return 0;
    }
    catch (const ToolError& error)
    {
        std::cerr << "brisa-render: " << error.what() << std::endl;
    }
    catch (const std::exception& error)
    {
        std::cerr << "brisa-render: unexpected failure: " << error.what() << std::endl;
    }
    return 1;
}
