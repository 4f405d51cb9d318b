// While alive, a stop signal to the run (SIGINT, SIGTERM, SIGHUP: kill, Ctrl-C, a closed
// terminal) goes on to every worker, which removes its settings folder and dies of it; the run
// waits for them, then dies of the same signal. A stopped worker is woken to hear it.
#pragma once

#include <signal.h>
#include <sys/types.h>

#include <cstddef>
#include <iterator>
#include <vector>

#include "tools/sim/Workers.h"

namespace sim {

class ForwardStops {
public:
    // At most kMostWorkers of them.
    explicit ForwardStops(const std::vector<pid_t>& workers);
    ~ForwardStops();
    ForwardStops(const ForwardStops&) = delete;
    ForwardStops& operator=(const ForwardStops&) = delete;

private:
    static constexpr int kStops[] = {SIGINT, SIGTERM, SIGHUP};
    static constexpr std::size_t kMost = kMostWorkers;

    static void forward(int signal);

    // What the handler reads: only async-signal-safe calls there.
    static inline pid_t pids_[kMost] = {};
    static inline volatile std::size_t count_ = 0;
    struct sigaction previous_[std::size(kStops)] = {};
};

}  // namespace sim
