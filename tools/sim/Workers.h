// Shares the matches of a run among worker processes. Processes, not threads: the engine's shared
// objects (random source, file cache, autorelease pool, settings store) are one per process by
// design, so each worker has its own. Matches go out in chunks, in match order, to whichever
// worker has room for one; the chunks' totals are added up in match order, so the sum is the same for
// any number of workers.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "tools/sim/MatchRunner.h"

namespace sim {

// The most worker processes a run may have.
constexpr int kMostWorkers = 4096;

// The cores this process may run on.
int availableCores();

struct WorkersRun {
    RunTotals totals;
    int workers = 0;    // how many were started: no more than there were chunks
    std::string death;  // a worker that died: which, how, and the matches it held; the run is void
};

// Plays matches first to end - 1 of the run on up to `workers` processes, stopping at the first
// broken match as one process would. progress hears how many matches are done, all workers together.
WorkersRun playOnWorkers(const RunConfig& config, int workers, std::int64_t first, std::int64_t end,
                         const std::function<void(std::int64_t done)>& progress = {});

}  // namespace sim
