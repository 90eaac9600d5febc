/*
 * Runs a batch as a pool of worker threads, driven by a polling loop on the caller's thread. run
 * starts up to settings.jobs RenderThreads, each with a fresh processor from setup.create(). It
 * then waits on a shared WaitableEvent for at most 100 ms, collects the threads that have
 * finished, reports them and sums the progress. Each RenderThread opens its input, renders into a
 * temporary output and commits it, recording any error in its outcome instead of letting it leave
 * the thread. Interruption is checked in two places: in the loop, to mark jobs not yet started,
 * and in each render's progress callback, to stop running ones.
 */
#include "BatchRenderer.h"

#include "Interruption.h"
#include "ToolError.h"

#include <atomic>
#include <thread>

namespace
{
/** One file rendered on a thread of its own. The processor comes set up and goes back to the
    owner's thread with this object, so it is only made and destroyed there. */
class RenderThread
{
public:
    RenderThread (size_t index, const BatchJob& job, std::unique_ptr<BrisaAudioProcessor> ownProcessor,
                  const BatchRenderer::Settings& batchSettings, juce::WaitableEvent& signalWhenFinished)
        : jobIndex (index), processor (std::move (ownProcessor)), settings (batchSettings), finishedSignal (signalWhenFinished)
    {
        outcome.job = job;
        // The thread starts only in the constructor body, after every member is initialised.
        thread = std::thread ([this] { render(); });
    }

    ~RenderThread()
    {
        // Joins when takeOutcome was never called, so destroying a RenderThread waits for its
        // render to end.
        if (thread.joinable())
            thread.join();
    }

    size_t getJobIndex() const { return jobIndex; }
    // The acquire load pairs with the release store in render, so the outcome written before that
    // store is visible to the owner.
    bool isFinished() const { return finished.load (std::memory_order_acquire); }
    double getProgress() const { return progress.load(); }

    /** Waits for the thread and hands over what became of the file. */
    BatchOutcome takeOutcome()
    {
        thread.join();
        return std::move (outcome);
    }

private:
    void render()
    {
        try
        {
            AudioFileOpener opener;
            // Each thread has its own opener and so its own AudioFormatManager.
            const auto input = opener.open (outcome.job.input);
            const auto& target = outcome.job.output;
            AudioOutputFile output (target, { input->sampleRate, (int) input->numChannels,
                                              AudioOutputFile::chooseBitDepth (target, settings.bitDepth, *input) });

            outcome.result = OfflineRenderer (*processor, settings.blockSize)
                                 .render (*input, output, [this] (juce::int64 done, juce::int64 total)
                                          {
                                              // Throwing from the callback stops the render. The
                                              // ToolError is caught below, commit is skipped, and
                                              // the temporary output is deleted.
                                              if (Interruption::wasRequested())
                                                  throw ToolError ("interrupted; no output written");
                                              // A zero-length input reports full progress.
                                              progress = total > 0 ? (double) done / (double) total : 1.0;
                                          });
            output.commit();
        }
        catch (const ToolError& error)
        {
            outcome.error = error.what();
        }
        catch (const std::exception& error)
        {
            // Other exceptions are caught too, because an exception escaping the thread function
            // would terminate the program.
            outcome.error = juce::String ("unexpected failure: ") + error.what();
        }

        // The flag is set before the signal, so the owner sees it as finished once it wakes.
        finished.store (true, std::memory_order_release);
        finishedSignal.signal();
    }

    const size_t jobIndex;
    BatchOutcome outcome;
    std::unique_ptr<BrisaAudioProcessor> processor;
    const BatchRenderer::Settings& settings;
    juce::WaitableEvent& finishedSignal;
    std::atomic<double> progress { 0.0 };
    std::atomic<bool> finished { false };
    std::thread thread;  // last: it starts once everything it uses exists
};

constexpr int progressIntervalMs = 100;
} // namespace

BatchRenderer::BatchRenderer (const ProcessorSetup& s, const Settings& batchSettings, BatchReport& batchReport)
    : setup (s), settings (batchSettings), report (batchReport)
{
}

std::vector<BatchOutcome> BatchRenderer::run (const std::vector<BatchJob>& jobs)
{
    std::vector<BatchOutcome> outcomes (jobs.size());
    std::vector<std::unique_ptr<RenderThread>> running;
    juce::WaitableEvent finishedSignal;
    // finished counts every outcome placed, including failed and skipped jobs; the loop ends when
    // it reaches jobs.size().
    size_t next = 0, finished = 0;

    const auto complete = [&] (BatchOutcome outcome, size_t index)
    {
        report.fileFinished (outcome);
        outcomes[index] = std::move (outcome);
        ++finished;
    };

    while (finished < jobs.size())
    {
        // Marking the rest sets next to jobs.size(), so no more threads start, while the running
        // ones are still collected below. Skipped jobs are not passed to report.fileFinished.
        if (Interruption::wasRequested())
        {
            // Files not yet started stay untouched; those running stop at their next block.
            for (; next < jobs.size(); ++next, ++finished)
                outcomes[next] = { jobs[next], {}, "not rendered: interrupted" };
        }

        // Each pass tops the pool up to settings.jobs running threads.
        for (; next < jobs.size() && running.size() < (size_t) settings.jobs; ++next)
        {
            try
            {
                // setup.create() runs here on the calling thread. If it throws a ToolError, the
                // job is completed at once as a failure, and the loop moves on to the next one.
                running.push_back (std::make_unique<RenderThread> (next, jobs[next], setup.create(), settings, finishedSignal));
            }
            catch (const ToolError& error)
            {
                complete ({ jobs[next], {}, error.what() }, next);
            }
        }

        // Wakes early when a thread signals, otherwise after 100 ms so progress is reported
        // regularly. The scan below catches every thread that has finished, even if several
        // signalled during one wait.
        finishedSignal.wait (progressIntervalMs);

        for (auto it = running.begin(); it != running.end();)
        {
            if ((*it)->isFinished())
            {
                const auto index = (*it)->getJobIndex();
                // takeOutcome joins, and the join returns at once because the thread has already
                // finished.
                complete ((*it)->takeOutcome(), index);
                it = running.erase (it);  // the processor goes here, on this thread
            }
            else
            {
                ++it;
            }
        }

        // Progress is counted in files: 3 finished plus two running at 0.5 and 0.25 gives 3.75.
        double filesDone = (double) finished;
        for (const auto& thread : running)
            filesDone += thread->getProgress();
        report.showProgress (filesDone);
    }

    return outcomes;
}
