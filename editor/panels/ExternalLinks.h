#pragma once

#include <juce_core/juce_core.h>

#include <functional>

// Where the about panel's MANUAL and WEBSITE buttons lead, and the call that opens them in
// the system's browser. The call is a replaceable member so tests can see what would open
// without starting a browser.
class ExternalLinks
{
public:
    using Launcher = std::function<void (const juce::URL&)>;

    /** The user's manual: a page in its own folder (with its style sheet and pictures), shipped
        beside the plug-in binary or in its bundle's resources. */
    static constexpr const char* manualPagePath = "manual/index.html";

    /** The project's home page, set once in the build. */
    static juce::URL websiteUrl();

    /** The manual shipped with the plug-in binary at binaryFile: beside it, or in the bundle's
        Resources folder next to the binary's folder. The empty file when there is none. */
    static juce::File findManual (const juce::File& binaryFile);

    /** Opens the manual shipped with the running plug-in or program. Should it be missing (a
        binary copied out of its bundle), the maker's home page opens instead, so the button
        never silently does nothing. */
    void openManual() const;
    void openWebsite() const;

    /** Opens a URL; by default in the system's browser, which does nothing harmful when no
        browser is installed. */
    Launcher launch = [] (const juce::URL& url) { url.launchInDefaultBrowser(); };
};
