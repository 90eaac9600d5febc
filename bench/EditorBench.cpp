#include <benchmark/benchmark.h>

#include "editor/shell/BrisaAudioProcessorEditor.h"
#include "editor/shell/EditorSizeSetting.h"
#include "plugin/BrisaAudioProcessor.h"

#include <sys/resource.h>

#include <cstdlib>
#include <memory>

// The editor's cost at 100 % and 200 % (the argument is the size in percent): opening it up to
// its first whole frame, one whole repaint (what a host's expose costs), and what an open
// editor in a window costs per second while nothing changes, with the repaints it makes meanwhile.
// Needs an X display for the last (run it through tests/support/with-display.sh). HOME points at a temporary folder, so the processor's preset
// folders and the editor's size setting stay out of the user's.
namespace
{
float sizeOf (const benchmark::State& state)
{
    return (float) state.range (0) / 100.0f;
}

juce::File settingsFolder()
{
    static const auto folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                                   .getChildFile ("brisa-editor-bench-" + juce::Uuid().toDashedString());
    return folder;
}

juce::File settingsFileFor (float size)
{
    const auto file = settingsFolder().getChildFile ("Editor-" + juce::String (juce::roundToInt (size * 100.0f)) + ".settings");
    EditorSizeSetting (file).save (size);
    return file;
}

// One processor for every editor, made and gone while JUCE is initialised (in main).
BrisaAudioProcessor* sharedProcessor = nullptr;

BrisaAudioProcessor& processor()
{
    return *sharedProcessor;
}

/** The whole editor drawn as its window shows it at its size. */
juce::Image firstFrame (BrisaAudioProcessorEditor& editor)
{
    return editor.createComponentSnapshot (editor.getLocalBounds(), true, editor.getChosenSize());
}

/** CPU time of the whole process (every thread), in milliseconds. */
double processCpuMs()
{
    rusage usage {};
    getrusage (RUSAGE_SELF, &usage);
    const auto ms = [] (const timeval& t) { return (double) t.tv_sec * 1000.0 + (double) t.tv_usec / 1000.0; };
    return ms (usage.ru_utime) + ms (usage.ru_stime);
}

void openToFirstFrame (benchmark::State& state)
{
    const auto file = settingsFileFor (sizeOf (state));
    for (auto _ : state)
    {
        BrisaAudioProcessorEditor editor (processor(), file);
        benchmark::DoNotOptimize (firstFrame (editor));
    }
}

void wholeRepaint (benchmark::State& state)
{
    BrisaAudioProcessorEditor editor (processor(), settingsFileFor (sizeOf (state)));
    juce::Image frame (juce::Image::ARGB, juce::roundToInt (832.0f * sizeOf (state)), juce::roundToInt (480.0f * sizeOf (state)),
                       true, juce::SoftwareImageType());
    for (auto _ : state)
    {
        juce::Graphics g (frame);
        g.addTransform (juce::AffineTransform::scale (sizeOf (state)));
        editor.paintEntireComponent (g, true);
        benchmark::ClobberMemory();
    }
}

/** A see-through layer over the whole editor that counts how often any of it is repainted. */
struct RepaintCounter : public juce::Component
{
    RepaintCounter() { setInterceptsMouseClicks (false, false); }
    void paint (juce::Graphics&) override { ++repaints; }
    int repaints = 0;
};

void idleOnScreen (benchmark::State& state)
{
    BrisaAudioProcessorEditor editor (processor(), settingsFileFor (sizeOf (state)));
    RepaintCounter counter;
    editor.addAndMakeVisible (counter);
    counter.setBounds (editor.getLocalBounds());
    counter.setAlwaysOnTop (true);

    // Shown as hosts show it: inside a window of theirs.
    juce::Component window;
    window.addAndMakeVisible (editor);
    window.setSize (juce::roundToInt (832.0f * sizeOf (state)), juce::roundToInt (480.0f * sizeOf (state)));
    window.addToDesktop (juce::ComponentPeer::windowHasTitleBar);
    window.setVisible (true);
    // The window maps and paints its first frame; the measurement starts after that.
    juce::MessageManager::getInstance()->runDispatchLoopUntil (500);

    double cpuMs = 0.0, seconds = 0.0;
    const auto repaintsBefore = counter.repaints;
    for (auto _ : state)
    {
        const auto before = processCpuMs();
        juce::MessageManager::getInstance()->runDispatchLoopUntil (1000);
        cpuMs += processCpuMs() - before;
        seconds += 1.0;
    }
    state.counters["cpu_ms_per_s"] = cpuMs / seconds;
    state.counters["repaints_per_s"] = (counter.repaints - repaintsBefore) / seconds;
    window.removeFromDesktop();
    window.removeChildComponent (&editor);
    editor.removeChildComponent (&counter);
}
} // namespace

BENCHMARK (openToFirstFrame)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (wholeRepaint)->Arg (100)->Arg (200)->Unit (benchmark::kMillisecond);
BENCHMARK (idleOnScreen)->Arg (100)->Arg (200)->Iterations (3)->Unit (benchmark::kMillisecond)->UseRealTime();

int main (int argc, char** argv)
{
    char homeTemplate[] = "/tmp/brisa-bench-home-XXXXXX";
    if (const char* home = ::mkdtemp (homeTemplate))
        ::setenv ("HOME", home, 1);

    benchmark::Initialize (&argc, argv);
    {
        juce::ScopedJuceInitialiser_GUI juce;
        {
            BrisaAudioProcessor p;
            sharedProcessor = &p;
            benchmark::RunSpecifiedBenchmarks();
            sharedProcessor = nullptr;
        }
        settingsFolder().deleteRecursively();
    }
    benchmark::Shutdown();
    juce::File (homeTemplate).deleteRecursively();
    return 0;
}
