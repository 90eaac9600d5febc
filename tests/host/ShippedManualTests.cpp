#include "support/ManualLinkCheck.h"

#include <gtest/gtest.h>

#include <map>

// The manual as it is installed: inside each built plug-in bundle and next to the Standalone
// program, complete, unchanged from the source, and with every link and picture resolving
// where it lies.
namespace
{
struct ShippedManual
{
    const char* name;
    const char* folder;
};

void PrintTo (const ShippedManual& m, std::ostream* os)
{
    *os << m.name;
}

const ShippedManual shippedManuals[] {
    { "VST3", BRISA_VST3_BUNDLE "/Contents/Resources/manual" },
    { "LV2", BRISA_LV2_FOLDER "/Brisa.lv2/manual" },
    { "Standalone", BRISA_STANDALONE_FOLDER "/manual" },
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

TEST_P (ShippedManualTest, IsTheSourceManualFileForFile)
{
    const auto source = filesOf (juce::File (BRISA_MANUAL_SOURCE_DIR));
    const auto shipped = filesOf (juce::File (GetParam().folder));
    ASSERT_FALSE (source.empty());

    juce::StringArray sourceNames, shippedNames;
    for (const auto& [name, file] : source)
        sourceNames.add (name);
    for (const auto& [name, file] : shipped)
        shippedNames.add (name);
    ASSERT_EQ (shippedNames, sourceNames) << GetParam().folder;

    for (const auto& [name, file] : source)
        EXPECT_TRUE (shipped.at (name).hasIdenticalContentTo (file)) << name << " differs from the source";
}

TEST_P (ShippedManualTest, EveryLinkAndPictureResolves)
{
    const auto problems = manual_check::findProblems (juce::File (GetParam().folder), BRISA_WEBSITE_URL);
    EXPECT_TRUE (problems.isEmpty()) << problems.joinIntoString ("\n");
}

INSTANTIATE_TEST_SUITE_P (UserManual, ShippedManualTest, ::testing::ValuesIn (shippedManuals),
                          [] (const auto& info) { return std::string (info.param.name); });
} // namespace
