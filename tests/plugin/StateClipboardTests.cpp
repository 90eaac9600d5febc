/*
 * Tests the clipboard that holds one copied slot record (state blob, preset key, modified flag and
 * baseline) for pasting between editors. A record is stored whole and read back whole. canPaste
 * and holdsTreeOfType accept only a blob that parses as binary XML whose root has the parameter
 * tree's type. Every field of a test record encodes one number, which lets the threaded test spot
 * a read that mixes two stores.
 */
#include <gtest/gtest.h>

#include "parameters/ParameterLayout.h"
#include "plugin/StateClipboard.h"

#include <atomic>
#include <thread>

namespace
{
// Turns XML text into the binary XML form used for states; text that fails to parse gives an empty
// block.
juce::MemoryBlock wrapped (const juce::String& xmlText)
{
    juce::MemoryBlock blob;
    if (auto xml = juce::parseXML (xmlText))
        juce::AudioProcessor::copyXmlToBinary (*xml, blob);
    return blob;
}

juce::MemoryBlock parameterTreeBlob (float threshold)
{
    return wrapped ("<PARAMETERS_V2><PARAM id=\"threshold\" value=\"" + juce::String (threshold) + "\"/></PARAMETERS_V2>");
}

/** A record whose every field tells the same number, so a torn copy shows. */
StateClipboard::Record recordOf (int n)
{
    StateClipboard::Record record;
    // The threshold, key suffix, flag parity and baseline fill all derive from n, so isConsistent
    // can rebuild the expected record from the key alone.
    record.state = parameterTreeBlob ((float) -n);
    record.presetKey = "User/Preset " + juce::String (n);
    // Odd n marks the record modified, so recordOf (7) is modified.
    record.modified = (n % 2) == 1;
    record.hasBaseline = true;
    record.baseline.fill ((float) n / 1000.0f);
    return record;
}

bool isConsistent (const StateClipboard::Record& record)
{
    // An empty state is consistent only as the cleared record, with no key and no baseline.
    if (record.state.isEmpty())
        return record.presetKey.isEmpty() && ! record.hasBaseline;

    // The number after the key's last space recovers n, for example 42 from "User/Preset 42".
    const auto n = record.presetKey.fromLastOccurrenceOf (" ", false, false).getIntValue();
    const auto expected = recordOf (n);
    return record.state == expected.state && record.modified == expected.modified
           && record.hasBaseline == expected.hasBaseline && record.baseline == expected.baseline;
}
} // namespace

TEST (StateClipboard, StartsEmptyWithNothingToPaste)
{
    const StateClipboard clipboard;
    const auto record = clipboard.read();
    EXPECT_TRUE (record.state.isEmpty());
    EXPECT_TRUE (record.presetKey.isEmpty());
    EXPECT_FALSE (record.modified);
    EXPECT_FALSE (record.hasBaseline);
    EXPECT_FALSE (clipboard.canPaste (parameterTreeType()));
}

TEST (StateClipboard, OnlyAReadableParameterTreeCanBePasted)
{
    const auto good = parameterTreeBlob (-12.0f);
    auto truncated = good;
    // Cutting the blob in half leaves bytes that no longer parse as a complete tree.
    truncated.setSize (good.getSize() / 2);
    const char garbageBytes[] = "not a binary XML wrapper at all";

    struct Case
    {
        const char* name;
        juce::MemoryBlock state;
        bool pastable;
    };
    // Only the last case can be pasted; an old PARAMETERS root is refused just like an unrelated
    // tag.
    const Case cases[] = {
        { "empty", {}, false },
        { "garbage", juce::MemoryBlock (garbageBytes, sizeof (garbageBytes)), false },
        { "truncated", truncated, false },
        { "another tree type", wrapped ("<SOMETHING_ELSE><PARAM id=\"threshold\" value=\"-3\"/></SOMETHING_ELSE>"), false },
        { "legacy parameter tree", wrapped ("<PARAMETERS><PARAM id=\"threshold\" value=\"-3\"/></PARAMETERS>"), false },
        { "parameter tree", good, true },
    };

    StateClipboard clipboard;
    for (const auto& c : cases)
    {
        StateClipboard::Record record;
        record.state = c.state;
        // Each store replaces the previous record, so each case checks only its own blob.
        clipboard.store (record);
        EXPECT_EQ (clipboard.canPaste (parameterTreeType()), c.pastable) << c.name;
        EXPECT_EQ (StateClipboard::holdsTreeOfType (c.state, parameterTreeType()), c.pastable) << c.name;
    }
}

TEST (StateClipboard, ReadGivesBackWhatWasStoredUntilCleared)
{
    StateClipboard clipboard;
    const auto record = recordOf (7);
    clipboard.store (record);

    const auto copy = clipboard.read();
    EXPECT_EQ (copy.state, record.state);
    EXPECT_EQ (copy.presetKey, "User/Preset 7");
    EXPECT_TRUE (copy.modified);
    EXPECT_TRUE (copy.hasBaseline);
    EXPECT_EQ (copy.baseline, record.baseline);
    EXPECT_TRUE (clipboard.canPaste (parameterTreeType()));

    clipboard.clear();
    EXPECT_TRUE (clipboard.read().state.isEmpty());
    EXPECT_FALSE (clipboard.canPaste (parameterTreeType()));
}

TEST (StateClipboard, EditorsOfSeveralInstancesNeverSeeAHalfWrittenRecord)
{
    // Two instances' message threads copying while a third pastes.
    StateClipboard clipboard;
    std::atomic<bool> torn { false };
    // Writer a stores 1..2000 and writer b stores 100001..102000, so the ranges never overlap and
    // each key names one record.
    constexpr int rounds = 2000;

    const auto writer = [&] (int first)
    {
        for (int i = 0; i < rounds; ++i)
            clipboard.store (recordOf (first + i));
    };

    std::thread a (writer, 1), b (writer, 100001);
    for (int i = 0; i < rounds; ++i)
    {
        if (! isConsistent (clipboard.read()))
            torn = true;
        // canPaste is called between reads so that it also runs while the writers store.
        clipboard.canPaste (parameterTreeType());
    }
    a.join();
    b.join();

    EXPECT_FALSE (torn.load());
    // After both threads join, the last record stored must still read back whole.
    EXPECT_TRUE (isConsistent (clipboard.read()));
}
