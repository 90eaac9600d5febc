#pragma once

// The time the editor's animations measure their progress with, in milliseconds. The product
// reads JUCE's high-resolution counter; tests switch to manual time and move it by hand, so an
// animation can be stepped frame by frame and checked at exact moments. Message thread only.
class EditorClock
{
public:
    static double nowMs() noexcept;

    /** Freezes time at startMs until advance() moves it or useRealTime() restores the counter. */
    static void useManualTime (double startMs = 1000.0) noexcept;
    static void advance (double ms) noexcept;
    static void useRealTime() noexcept;

private:
    static bool manual;
    static double manualNowMs;
};
