#include <gtest/gtest.h>

#include "host/HostedPlugin.h"
#include "host/XWindows.h"
#include "support/GoldenImages.h"
#include "support/TempFolder.h"
#include "support/XInput.h"

// The built Standalone program, started as a user starts it, with the size a user chose earlier
// in its settings file: its window opens at that size. It runs with a home folder of its own,
// so it never reads or writes the real user's settings.
namespace
{
class StandaloneApp
{
public:
    /** program: the path of the built program, or a name the PATH in extraEnvironment finds. */
    explicit StandaloneApp (const juce::File& home, const juce::String& program = BRISA_STANDALONE_BINARY,
                            const juce::String& extraEnvironment = {})
    {
        // Its output goes nowhere: a program started with its standard streams closed would write
        // into whatever it opens next (its connection to the X server). It starts in its home.
        const auto command = "cd " + home.getFullPathName().quoted ('\'') + " && exec env HOME="
                             + home.getFullPathName().quoted ('\'') + " " + extraEnvironment + " "
                             + program.quoted ('\'') + " >/dev/null 2>&1";
        started = process.start (juce::StringArray { "/bin/sh", "-c", command }, 0);
    }

    ~StandaloneApp()
    {
        if (started)
            process.kill();
    }

    bool isRunning() const { return started && process.isRunning(); }

private:
    juce::ChildProcess process;
    bool started = false;
};

// Above the editor JUCE's Standalone window has its own title bar (when no window manager draws
// one) and, while the audio input is muted, a notice; around it a one-pixel border.
constexpr int titleBarHeight = 26;
constexpr int mutedInputNoticeHeight = 30;
constexpr int border = 1;
} // namespace

TEST (StandaloneWindow, OpensAtTheSizeStoredInTheSettingsFile)
{
    XWindows windows;
    if (! windows.isAvailable())
        GTEST_SKIP() << "no X display";

    const auto home = testing_helpers::makeUniqueTempFolder ("brisa-standalone-home");
    storeEditorSize (2.0f, home.getChildFile (".config"));

    std::optional<juce::Rectangle<int>> window;
    {
        const StandaloneApp app (home);
        ASSERT_TRUE (app.isRunning());

        // Generous: a loaded machine may take long to start the program and map its window.
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;
        while (! (window = windows.findMapped ("Brisa")).has_value() && juce::Time::getMillisecondCounter() < deadline
               && app.isRunning())
            juce::Thread::sleep (100);

        ASSERT_TRUE (window.has_value()) << "no Brisa window appeared";
        EXPECT_EQ (window->getWidth(), 1664 + 2 * border);
        const auto editorTop = window->getHeight() - 960 - border;
        EXPECT_TRUE (editorTop == border + titleBarHeight || editorTop == border + titleBarHeight + mutedInputNoticeHeight)
            << "height " << window->getHeight();

        // A picture of what it shows, once it has painted its background art, to look at.
        XInput screen;
        const auto area = window->withTrimmedTop (editorTop).withTrimmedBottom (border).reduced (border, 0);
        const auto painted = [] (const juce::Image& image)
        {
            return image.isValid()
                   && component_testing::countPixels (image, image.getBounds().reduced (40), [] (juce::Colour c) { return c.getBrightness() > 0.1f; }) > 10000;
        };
        auto shown = screen.capture (area);
        while (! painted (shown) && juce::Time::getMillisecondCounter() < deadline)
        {
            juce::Thread::sleep (100);
            shown = screen.capture (area);
        }
        component_testing::writeSnapshot (shown, "standalone-200.png", "host");
        EXPECT_TRUE (painted (shown));
        EXPECT_EQ (shown.getWidth(), 1664);
        EXPECT_EQ (shown.getHeight(), 960);
    }

    EXPECT_NEAR (storedEditorSize (home.getChildFile (".config")), 2.0, 1.0e-6) << "opening changed nothing";
    home.deleteRecursively();
}

// Started by its name from a shell (found through PATH), as a user who installed it starts it, the
// Standalone still finds the user's manual beside its own program: MANUAL in the about panel opens
// that page, not the web site. The browser is a stand-in that writes down what it was asked to open.
TEST (StandaloneWindow, StartedByNameItOpensTheManualBesideItsProgram)
{
    XWindows windows;
    XInput input;
    if (! windows.isAvailable() || ! input.isAvailable())
        GTEST_SKIP() << "no X display with the XTest extension";

    const auto home = testing_helpers::makeUniqueTempFolder ("brisa-standalone-home");
    const auto tools = home.getChildFile ("bin");
    ASSERT_TRUE (tools.createDirectory());
    const auto opened = home.getChildFile ("opened.txt");
    const auto browser = tools.getChildFile ("xdg-open");
    ASSERT_TRUE (browser.replaceWithText ("#!/bin/sh\nprintf '%s' \"$1\" > " + opened.getFullPathName().quoted ('\'') + "\n", false, false, "\n"));
    ASSERT_TRUE (browser.setExecutePermission (true));

    const juce::File program (BRISA_STANDALONE_BINARY);
    const auto path = tools.getFullPathName() + ":" + program.getParentDirectory().getFullPathName() + ":/usr/bin:/bin";
    {
        const StandaloneApp app (home, program.getFileName(), "PATH=" + path.quoted ('\''));
        ASSERT_TRUE (app.isRunning());

        std::optional<juce::Rectangle<int>> window;
        const auto deadline = juce::Time::getMillisecondCounter() + 60000;
        while (! (window = windows.findMapped ("Brisa")).has_value() && juce::Time::getMillisecondCounter() < deadline
               && app.isRunning())
            juce::Thread::sleep (100);
        ASSERT_TRUE (window.has_value()) << "no Brisa window appeared";

        // The editor at 100 % sits at the bottom of the window, inside its border.
        const juce::Point<int> editor { window->getX() + border, window->getBottom() - border - 480 };
        juce::Thread::sleep (1000); // the window has painted and takes clicks
        input.clickAt (editor + juce::Point<int> (96, 32));    // the logo opens the about panel
        juce::Thread::sleep (500);                             // its 150 ms fade
        input.clickAt (editor + juce::Point<int> (128, 240));  // MANUAL

        while (! opened.existsAsFile() && juce::Time::getMillisecondCounter() < deadline && app.isRunning())
            juce::Thread::sleep (100);
        juce::Thread::sleep (200); // the stand-in has finished writing
    }

    ASSERT_TRUE (opened.existsAsFile()) << "MANUAL opened nothing";
    const juce::URL url (opened.loadFileAsString());
    EXPECT_TRUE (url.isLocalFile()) << "MANUAL opened " << url.toString (false);
    EXPECT_EQ (url.getLocalFile(), program.getSiblingFile ("manual").getChildFile ("index.html"));
    home.deleteRecursively();
}
