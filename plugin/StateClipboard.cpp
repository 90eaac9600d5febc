#include "plugin/StateClipboard.h"

#include "parameters/SafeXml.h"

StateClipboard& StateClipboard::getShared()
{
    static StateClipboard clipboard;
    return clipboard;
}

void StateClipboard::store (const Record& newRecord)
{
    const juce::ScopedLock scope (lock);
    record = newRecord;
}

StateClipboard::Record StateClipboard::read() const
{
    const juce::ScopedLock scope (lock);
    return record;
}

void StateClipboard::clear()
{
    store ({});
}

bool StateClipboard::canPaste (const juce::Identifier& parameterTreeType) const
{
    juce::MemoryBlock state;
    {
        const juce::ScopedLock scope (lock);
        state = record.state;
    }
    return holdsTreeOfType (state, parameterTreeType);
}

bool StateClipboard::holdsTreeOfType (const juce::MemoryBlock& state, const juce::Identifier& treeType)
{
    if (state.isEmpty())
        return false;

    // The blob came from a slot, which may hold what a host session restored: it is read
    // as untrusted bytes.
    const auto xml = SafeXml::fromBinary (state);
    return xml != nullptr && juce::ValueTree::fromXml (*xml).hasType (treeType);
}
