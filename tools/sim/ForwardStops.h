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

inline constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Stop signals held back while the workers are made, before ForwardStops can hand one on: a stop
// that comes meanwhile waits and is handed on once release() lets it through. A worker lets them
// through in itself at once (releaseInWorker()): it handles its own.
class HeldStops {
public:
    HeldStops();
    ~HeldStops() { release(); }
    HeldStops(const HeldStops&) = delete;
    HeldStops& operator=(const HeldStops&) = delete;

    void release();
    void releaseInWorker() { release(); }

private:
    sigset_t before_{};
    bool held_ = false;
};

class ForwardStops {
public:
    // At most kMostWorkers of them.
    explicit ForwardStops(const std::vector<pid_t>& workers);
    ~ForwardStops();
    ForwardStops(const ForwardStops&) = delete;
    ForwardStops& operator=(const ForwardStops&) = delete;

private:
    static constexpr std::size_t kMost = kMostWorkers;

    static void forward(int signal);

    // What the handler reads: only async-signal-safe calls there.
    static inline pid_t pids_[kMost] = {};
    static inline volatile std::size_t count_ = 0;
    struct sigaction previous_[std::size(kStopSignals)] = {};
};

}  // namespace sim
