/*
 * Tests the manual's link checker in two ways: on the real manual in the source tree, which must
 * yield no problems, and on a small manual built for each test in a temporary folder. The fixture
 * writes a style sheet and a 2 x 1 picture in SetUp. problemsWithBody wraps a case's body in a
 * page, writes it and runs the checker, and TearDown deletes the folder. Each parameterised case
 * expects either no problems or exactly one whose text contains a given phrase.
 */
#include "support/ManualLinkCheck.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>
#include <juce_graphics/juce_graphics.h>

// The user's manual in the source tree, and the checker that guards it: a reader must never
// meet a dead link, a missing picture or a trip to someone else's site.
namespace
{
TEST (UserManual, EveryLinkAndPictureResolves)
{
    // Both arguments are build-time definitions: the manual's source folder and the one site its
    // links may lead to.
    const auto problems = manual_check::findProblems (juce::File (BRISA_MANUAL_SOURCE_DIR), BRISA_WEBSITE_URL);
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
}

// A small manual in a temporary folder: a page with a style sheet and one 2 x 1 picture that
// it shows, plus whatever a case adds to the page's body.
class ManualCheckerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A unique folder for each test keeps the cases from seeing each other's pages or
        // pictures.
        folder = testing_helpers::makeUniqueTempFolder ("brisa-manual");
        writePicture ("images/shown.png");
        writeFile ("manual.css", "body { color: black; }");
    }

    void TearDown() override { folder.deleteRecursively(); }

    void writeFile (const juce::String& path, const juce::String& text)
    {
        const auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        // An ASSERT inside a helper ends only the helper; the test keeps running, but the failure
        // is already recorded.
        ASSERT_TRUE (file.replaceWithText (text));
    }

    void writePicture (const juce::String& path)
    {
        const auto file = folder.getChildFile (path);
        file.getParentDirectory().createDirectory();
        juce::FileOutputStream stream (file);
        ASSERT_TRUE (stream.openedOk());
        // A fully transparent 2 x 1 ARGB image, small enough that the page's width and height
        // attributes can state its size exactly.
        ASSERT_TRUE (juce::PNGImageFormat().writeImageToStream (juce::Image (juce::Image::ARGB, 2, 1, true), stream));
    }

    juce::StringArray problemsWithBody (const juce::String& body)
    {
        // The fixed part of the page is free of problems on its own, since the heading supplies
        // the id "top" and the picture has alt text and its true size, so any problem reported
        // comes from the body.
        writeFile (manual_check::pageName,
                   "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"/>"
                   "<link rel=\"stylesheet\" href=\"manual.css\"/></head><body>"
                   "<h1 id=\"top\">Manual</h1><img src=\"images/shown.png\" alt=\"a picture\" width=\"2\" height=\"1\"/>"
                   + body + "</body></html>\n");
        // The second argument is the site that links may lead to; some cases link to it to show
        // that it is allowed.
        return manual_check::findProblems (folder, "https://orlodsp.com");
    }

    juce::File folder;
};

// name also serves as the gtest case name, so it must stay made of letters, digits and
// underscores.
struct PageCase
{
    const char* name;
    const char* body;
    const char* expectedProblem; // a part of the one problem expected, or nullptr for none
};

void PrintTo (const PageCase& c, std::ostream* os)
{
    *os << c.name;
}

// Allowed forms sit beside broken ones: anchors reached by # or through the page name, and the
// allowed site with a path under it, then missing targets, paths leaving the folder, other hosts
// (including one that only begins with the allowed host), other schemes, scheme-relative URLs, and
// faults in attributes or structure.
const PageCase pageCases[] {
    { "AnchorOfThePage", "<a href=\"#top\">up</a>", nullptr },
    { "AnchorThroughThePageName", "<a href=\"index.html#top\">up</a>", nullptr },
    { "MakersSite", "<a href=\"https://orlodsp.com\">site</a><a href=\"https://orlodsp.com/manual\">more</a>", nullptr },
    { "NothingBroken", "", nullptr },
    { "MissingAnchor", "<a href=\"#nowhere\">x</a>", "anchor that does not exist" },
    { "MissingAnchorInThePage", "<a href=\"index.html#nowhere\">x</a>", "anchor that does not exist" },
    { "MissingFile", "<a href=\"other.html\">x</a>", "names a file that is not there" },
    { "MissingPicture", "<img src=\"images/gone.png\" alt=\"gone\"/>", "names a file that is not there" },
    { "OutsideTheFolder", "<a href=\"../index.html\">x</a>", "inside the manual's folder" },
    { "AbsolutePath", "<a href=\"/etc/passwd\">x</a>", "inside the manual's folder" },
    { "OtherSite", "<a href=\"https://example.com/\">x</a>", "leads away" },
    { "LookalikeOfTheMakersSite", "<a href=\"https://orlodsp.com.example.net/\">x</a>", "leads away" },
    { "OtherScheme", "<a href=\"mailto:someone@example.com\">x</a>", "leads away" },
    { "SchemeRelative", "<img src=\"//example.com/a.png\" alt=\"a\"/>", "leads away" },
    { "EmptyLink", "<a href=\"\">x</a>", "is empty" },
    { "PictureWithoutAltText", "<img src=\"images/shown.png\"/>", "has no alt text" },
    { "PictureOfAnotherSize", "<img src=\"images/shown.png\" alt=\"x\" width=\"3\" height=\"1\"/>", "but the picture is 2 x 1" },
    { "DuplicateId", "<p id=\"top\">again</p>", "used twice" },
    { "Malformed", "<p>never closed", "does not parse" },
};

class ManualCheckerPage : public ManualCheckerTest, public ::testing::WithParamInterface<PageCase> {};

TEST_P (ManualCheckerPage, ReportsExactlyWhatIsBroken)
{
    const auto& c = GetParam();
    const auto problems = problemsWithBody (c.body);

    if (c.expectedProblem == nullptr)
    {
        EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
        return;
    }

    // Exactly one problem is required, so a broken link that also sets off an unrelated report
    // fails the case.
    ASSERT_EQ (problems.size(), 1) << problems.joinIntoString ("\n");
    EXPECT_TRUE (problems[0].contains (c.expectedProblem)) << problems[0];
}

INSTANTIATE_TEST_SUITE_P (UserManual, ManualCheckerPage, ::testing::ValuesIn (pageCases),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });

TEST_F (ManualCheckerTest, ReportsAPictureThePageDoesNotShow)
{
    // The picture exists but the page never refers to it, so the checker must report unused files
    // as well as dead links.
    writePicture ("images/stray.png");
    const auto problems = problemsWithBody ({});
    ASSERT_EQ (problems.size(), 1) << problems.joinIntoString ("\n");
    EXPECT_TRUE (problems[0].contains ("stray.png is not shown")) << problems[0];
}

TEST_F (ManualCheckerTest, FollowsTheStyleSheetsPictures)
{
    // One url() is quoted and one is not, and only the missing one may be reported, which shows
    // that both forms are followed.
    writeFile ("manual.css", "body { background: url(\"images/shown.png\"); }\nh1 { background: url(images/gone.png); }");
    const auto problems = problemsWithBody ({});
    ASSERT_EQ (problems.size(), 1) << problems.joinIntoString ("\n");
    EXPECT_TRUE (problems[0].contains ("images/gone.png\" names a file that is not there")) << problems[0];
}

TEST_F (ManualCheckerTest, ReportsAMissingPage)
{
    // No page was written here, only SetUp's style sheet and picture, so the single problem must
    // name the missing page.
    const auto problems = manual_check::findProblems (folder, "https://orlodsp.com");
    ASSERT_EQ (problems.size(), 1);
    EXPECT_TRUE (problems[0].contains ("index.html")) << problems[0];
}
} // namespace
