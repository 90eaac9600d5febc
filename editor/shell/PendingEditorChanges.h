#pragma once

#include <array>
#include <atomic>

// What changed since the editor last looked. The editor's parameter listener raises these
// from whatever thread changed a parameter (the host's audio thread included), so they are
// plain atomics and nothing else; the message thread takes each one and clears it.
class PendingEditorChanges
{
public:
    // In the order the editor handles them.
    enum Change
    {
        bypass,
        vintage,
        limiterMode,
        dualMono,
        kneeType,
        ratio,
        slotModified,
        presetDisplay,
        numChanges
    };

    void raise (Change change) noexcept { flags[(size_t) change].store (true); }

    /** True once for each raise (or burst of raises) since the last take. */
    bool take (Change change) noexcept { return flags[(size_t) change].exchange (false); }

    bool any() const noexcept
    {
        for (const auto& flag : flags)
            if (flag.load())
                return true;
        return false;
    }

    // The latest values of the three switches, stored with their flags.
    std::atomic<bool> bypassOn { false }, vintageOn { false }, dualMonoOn { false };

private:
    std::array<std::atomic<bool>, numChanges> flags {};
};
