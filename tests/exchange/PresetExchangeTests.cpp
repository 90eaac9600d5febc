#include "exchange/ExchangeFolders.h"
#include "parameters/ParameterIDs.h"
#include "plugin/BrisaAudioProcessor.h"
#include "presets/PresetTestSupport.h"

#include <gtest/gtest.h>

// A preset saved by the plug-in on one platform loads on the other: the file is saved where that
// platform keeps the user's presets (the roaming application-data folder on Windows), and the
// other platform's plug-in loads it from its own user folder with the same values.
//
// WritesItsSide runs first on both platforms; LoadsTheOtherSide then reads the other's file.

namespace
{
const juce::String exchangeName ("Cross Platform");

// Natural values, away from every default, for every host parameter.
const std::vector<std::pair<const char*, float>> presetValues {
    { ParamIDs::bypass, 0.0f }, { ParamIDs::inputGain, 3.5f }, { ParamIDs::outputGain, -2.25f },
    { ParamIDs::attack, 7.5f }, { ParamIDs::release, 420.0f }, { ParamIDs::ratio, 6.0f },
    { ParamIDs::threshold, -23.5f }, { ParamIDs::safeLimiterMode, 2.0f }, { ParamIDs::kneeType, 0.0f },
    { ParamIDs::dualMono, 1.0f }, { ParamIDs::releaseShape, 0.4f }, { ParamIDs::mod, 1.0f },
    { ParamIDs::hpfSidechain, 120.0f }, { ParamIDs::lpfSidechain, 1.0f }, { ParamIDs::mix, 0.65f },
    { ParamIDs::evenSaturation, 0.3f }, { ParamIDs::oddSaturation, 0.55f }, { ParamIDs::trafo1, 0.0f },
    { ParamIDs::trafo2, 0.0f },
};
} // namespace

TEST (PresetExchange, WritesItsSide)
{
    const auto out = exchange::outputFolder();
    ASSERT_NE (out, juce::File());

    BrisaAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();
    for (const auto& [id, value] : presetValues)
        setNaturalValue (parameters, id, value);

    auto* library = processor.getPresetManager();
    ASSERT_NE (library, nullptr);
    ASSERT_TRUE (library->saveUserPreset ("User/" + exchangeName).wasSaved());

    const auto saved = library->getUserFolder().getChildFile (exchangeName + ".orlo");
    ASSERT_TRUE (saved.existsAsFile());

   #if JUCE_WINDOWS
    // Where a Windows user finds the presets: the roaming application-data folder.
    EXPECT_TRUE (saved.getFullPathName().endsWithIgnoreCase ("\\AppData\\Roaming\\orloDSP\\Brisa\\Presets\\User\\Cross Platform.orlo"))
        << saved.getFullPathName();
   #endif

    ASSERT_TRUE (saved.copyFileTo (out.getChildFile (saved.getFileName())));
}

TEST (PresetExchange, LoadsTheOtherSide)
{
    const auto other = exchange::otherSidesFolder();
    ASSERT_NE (other, juce::File());
    const auto theirs = other.getChildFile (exchangeName + ".orlo");
    ASSERT_TRUE (theirs.existsAsFile()) << "the other side wrote no preset into " << other.getFullPathName();

    BrisaAudioProcessor processor;
    auto& parameters = processor.getValueTreeState();
    auto* library = processor.getPresetManager();
    ASSERT_NE (library, nullptr);

    // The other platform's file, dropped into this platform's user folder as a user would.
    ASSERT_TRUE (theirs.copyFileTo (library->getUserFolder().getChildFile ("From The Other Platform.orlo")));
    const auto key = "User/From The Other Platform";
    ASSERT_TRUE (library->listPresetKeys().contains (key));

    library->loadPresetFile (library->resolvePresetFile (key));

    for (const auto& [id, value] : presetValues)
        EXPECT_NEAR (naturalValue (parameters, id), value, normalisedRoundTripTolerance (parameters, id)) << id;

    // Saved again here, the document is the one the other platform wrote, byte for byte (line
    // endings included), so a preset moved back and forth never changes.
    const auto resaved = library->getUserFolder().getChildFile ("Saved Again.orlo");
    ASSERT_TRUE (library->savePresetFile (resaved).wasSaved());
    EXPECT_EQ (resaved.loadFileAsString(), theirs.loadFileAsString());
}
