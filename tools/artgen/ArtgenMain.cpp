/*
 * Renders the editor's artwork to PNG files in a folder named on the command line, and can also
 * render two whole-editor previews into a second folder. main checks the argument count, resolves
 * both folders against the current working directory and starts JUCE's GUI subsystem before
 * calling run. run loads the fonts once and builds a modern and a vintage image set through
 * PanelArt, KnobArt and ThumbArt. It writes those sets through writeAll, then passes the same sets
 * to PreviewArt, so the previews show exactly the images on disk. Exit code 1 means wrong usage, 2
 * a font or file failure, and 0 success.
 */
#include "ArtFonts.h"
#include "ArtLook.h"
#include "KnobArt.h"
#include "PanelArt.h"
#include "PreviewArt.h"
#include "ThumbArt.h"

#include <juce_events/juce_events.h>

#include <iostream>
#include <vector>

// Draws the editor's artwork: the images compiled into the plug-in (written to the image
// folder, committed under resources/images) and, when a second folder is given, previews of
// the whole editor in the modern and the vintage look. Drawing is deterministic, so running
// it again reproduces the committed images byte for byte.
namespace
{
    // Pairs a file name, taken relative to the target folder, with the image to be written under
    // it.
    struct Artwork
    {
        juce::String fileName;
        juce::Image image;
    };

    bool writePng (const juce::Image& image, const juce::File& file)
    {
        // JUCE's FileOutputStream writes at the end of an existing file, so deleting first makes a
        // rerun replace the old PNG instead of appending to it.
        file.deleteFile();
        juce::FileOutputStream stream (file);
        // The short-circuit means the encoder never runs on a stream that failed to open; either
        // failure returns false.
        return stream.openedOk() && juce::PNGImageFormat().writeImageToStream (image, stream);
    }

    bool writeAll (const std::vector<Artwork>& artworks, const juce::File& folder)
    {
        // createDirectory also succeeds when the folder already exists, so only a real failure
        // stops the run before any image is written.
        if (! folder.createDirectory())
            return false;

        for (const auto& artwork : artworks)
        {
            // Stops at the first file that fails: files written before it stay on disk, and later
            // ones are not attempted.
            if (! writePng (artwork.image, folder.getChildFile (artwork.fileName)))
            {
                std::cerr << "Could not write " << folder.getChildFile (artwork.fileName).getFullPathName() << '\n';
                return false;
            }
        }
        return true;
    }

    int run (const juce::File& imageFolder, const juce::File* previewFolder)
    {
        // One font set serves both the panel and the previews; without every embedded font, no
        // image is drawn at all.
        const ArtFonts fonts;
        if (! fonts.allLoaded())
        {
            std::cerr << "The embedded fonts could not be loaded\n";
            return 2;
        }

        const auto modernLook = ArtLook::modern();
        const auto vintageLook = ArtLook::vintage();
        // Fields in order are background, big knob, time knob, thumb and threshold thumb, as the
        // reuse in the vintage set shows.
        const PreviewArt::Images modern { PanelArt (modernLook, fonts).render(), KnobArt::render (224, KnobArt::green()),
                                          KnobArt::render (224, KnobArt::black()), ThumbArt::render (84, 82, ThumbArt::green()),
                                          ThumbArt::render (148, 82, ThumbArt::black()) };
        // The vintage set differs only in background, big knob and thumb, and reuses the modern
        // time knob and threshold thumb instead of drawing them again.
        const PreviewArt::Images vintage { PanelArt (vintageLook, fonts).render(), KnobArt::render (224, KnobArt::yellow()),
                                           modern.timeKnob, ThumbArt::render (84, 82, ThumbArt::yellow()), modern.thresholdThumb };

        // Nine files. The 128-pixel black knob is written only here and appears in neither
        // preview.
        const std::vector<Artwork> images {
            { "Brisa_BG.png", modern.background },
            { "Brisa_BG_VINTAGE.png", vintage.background },
            { "Brisa_KNOB_GREEN.png", modern.bigKnob },
            { "Brisa_KNOB_YELLOW.png", vintage.bigKnob },
            { "Brisa_KNOB_BLACK.png", modern.timeKnob },
            { "SMALL_KNOB_BLACK.png", KnobArt::render (128, KnobArt::black()) },
            { "Brisa_SLIDER_GREEN.png", modern.thumb },
            { "Brisa_SLIDER_YELLOW.png", vintage.thumb },
            { "Brisa_SLIDER_BLACK.png", modern.thresholdThumb },
        };
        // If any image fails, no preview is attempted.
        if (! writeAll (images, imageFolder))
            return 2;

        if (previewFolder != nullptr)
        {
            // The colour passed to PreviewArt becomes captionColour, which paints the RATIO, PUSH
            // and GLOW captions.
            const std::vector<Artwork> previews {
                { "preview-modern.png", PreviewArt (modern, fonts, juce::Colour::fromString ("FF21833C")).render() },
                { "preview-vintage.png", PreviewArt (vintage, fonts, juce::Colour::fromString ("FFF2F0E9")).render() },
            };
            if (! writeAll (previews, *previewFolder))
                return 2;
        }
        return 0;
    }
} // namespace

int main (int argc, char* argv[])
{
    // Accepts exactly one folder, or two when previews are wanted.
    if (argc < 2 || argc > 3)
    {
        std::cerr << "usage: BrisaArtGen <image folder> [<preview folder>]\n"
                     "  e.g. BrisaArtGen resources/images out\n";
        return 1;
    }

    // The initialiser lives until main returns, so JUCE stays set up for all font loading and
    // drawing inside run.
    const juce::ScopedJuceInitialiser_GUI juceInitialiser;
    const auto cwd = juce::File::getCurrentWorkingDirectory();
    const auto imageFolder = cwd.getChildFile (argv[1]);
    // With two arguments previewFolder is a default File. Only its address is passed, and only
    // when argc is 3, so run decides on nullptr alone.
    const auto previewFolder = argc == 3 ? cwd.getChildFile (argv[2]) : juce::File();
    return run (imageFolder, argc == 3 ? &previewFolder : nullptr);
}
