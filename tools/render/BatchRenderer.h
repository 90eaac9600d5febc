#pragma once

#include "BatchPlan.h"
#include "ProcessorSetup.h"
#include "RenderReport.h"

/** Renders the files of a batch in parallel: up to `jobs` files at once, each on a thread of its
    own through a processor of its own. As in a host, the processors are made, set up and
    destroyed on the calling (message) thread, and the threads only read, process and write. A
    file that fails leaves no output and the others still render; on Ctrl-C the running files
    stop, leave nothing behind, and no more are started. */
class BatchRenderer
{
public:
    struct Settings
    {
        int jobs = 1;
        int blockSize = 512;
        std::optional<int> bitDepth;  // none: each input's own depth
    };

    BatchRenderer (const ProcessorSetup& setup, const Settings& settings, BatchReport& report);

    /** The outcomes in the order of the jobs. */
    std::vector<BatchOutcome> run (const std::vector<BatchJob>& jobs);

private:
    const ProcessorSetup& setup;
    const Settings settings;
    BatchReport& report;
};
