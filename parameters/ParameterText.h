#pragma once

#include <juce_core/juce_core.h>

// Text conversions shared by the host parameter fields, the slot comparison and the
// session baselines. None of them fails: malformed text reads as 0.

/** Reads a number typed by a user or stored by an older build. A trailing "%", "dB", "ms",
    "sec", "s" or "x" is dropped; the rest must be a plain decimal (optional leading sign,
    at most one point, at least one digit). Anything else, and non-finite values, give 0. */
float parseLenientNumber (const juce::String& text);

/** "HPF_SC" value (0 = off, n = n + 9 Hz) to its display text. */
juce::String hpfValueToText (float value, int maximumLength = 0);

/** Display or typed text of the sidechain high-pass back to its "HPF_SC" value. */
float hpfTextToValue (const juce::String& text);
