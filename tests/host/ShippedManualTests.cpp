#include "editor/panels/ExternalLinks.h"
#include "support/ManualLinkCheck.h"

#include <gtest/gtest.h>

#include <map>

// The manual as it is installed: found from each built binary the way the MANUAL button finds
// it (inside the plug-in bundles, next to the Standalone program), complete, unchanged from
// the source, and with every link and picture resolving where it lies.
namespace
{
struct ShippedManual
{
    const char* name;
    const char* binary;

    juce::File page() const { return ExternalLinks::findManual (juce::File (binary)); }
    juce::File folder() const { return page().getParentDirectory(); }
};

void PrintTo (const ShippedManual& m, std::ostream* os)
{
    *os << m.name;
}

const ShippedManual shippedManuals[] {
    { "VST3", BRISA_VST3_BINARY },
    { "LV2", BRISA_LV2_BINARY },
    { "Standalone", BRISA_STANDALONE_BINARY },
};

/** The manual's files by their path inside its folder. */
std::map<juce::String, juce::File> filesOf (const juce::File& folder)
{
    std::map<juce::String, juce::File> files;
    for (const auto& file : folder.findChildFiles (juce::File::findFiles, true))
        files.emplace (file.getRelativePathFrom (folder), file);
    return files;
}

class ShippedManualTest : public ::testing::TestWithParam<ShippedManual> {};

TEST_P (ShippedManualTest, IsWhereTheManualButtonLooks)
{
    ASSERT_TRUE (juce::File (GetParam().binary).existsAsFile()) << GetParam().binary;
    const auto page = GetParam().page();
    ASSERT_TRUE (page.existsAsFile()) << "no manual found for " << GetParam().binary;
    EXPECT_EQ (page.getFileName(), manual_check::pageName);
}

TEST_P (ShippedManualTest, IsTheSourceManualFileForFile)
{
    const auto source = filesOf (juce::File (BRISA_MANUAL_SOURCE_DIR));
    const auto shipped = filesOf (GetParam().folder());
    ASSERT_FALSE (source.empty());

    juce::StringArray sourceNames, shippedNames;
    for (const auto& [name, file] : source)
        sourceNames.add (name);
    for (const auto& [name, file] : shipped)
        shippedNames.add (name);
    ASSERT_EQ (shippedNames, sourceNames) << GetParam().folder().getFullPathName();

    for (const auto& [name, file] : source)
        EXPECT_TRUE (shipped.at (name).hasIdenticalContentTo (file)) << name << " differs from the source";
}

TEST_P (ShippedManualTest, EveryLinkAndPictureResolves)
{
    const auto problems = manual_check::findProblems (GetParam().folder(), BRISA_WEBSITE_URL);
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (UserManual, ShippedManualTest, ::testing::ValuesIn (shippedManuals),
                          [] (const auto& testInfo) { return std::string (testInfo.param.name); });
} // namespace
