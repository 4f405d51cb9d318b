// Installing and removing the handler that hands a stop signal on to the workers.
#include "tools/sim/ForwardStops.h"

#include <sys/wait.h>

#include "engine/core/Assert.h"

namespace sim {

HeldStops::HeldStops() {
    sigset_t stops;
    sigemptyset(&stops);
    for (int signal : kStopSignals) sigaddset(&stops, signal);
    held_ = ::sigprocmask(SIG_BLOCK, &stops, &before_) == 0;
}

void HeldStops::release() {
    if (!held_) return;
    held_ = false;
    ::sigprocmask(SIG_SETMASK, &before_, nullptr);
}

ForwardStops::ForwardStops(const std::vector<pid_t>& workers) {
    ENGINE_ASSERT(workers.size() <= kMost, "more workers than the stop forwarding holds");
    std::size_t count = 0;
    for (pid_t pid : workers)
        if (count < kMost) pids_[count++] = pid;
    count_ = count;
    for (std::size_t k = 0; k < std::size(kStopSignals); ++k) {
        struct sigaction action {};
        action.sa_handler = &ForwardStops::forward;
        sigemptyset(&action.sa_mask);
        ::sigaction(kStopSignals[k], nullptr, &previous_[k]);
        // A signal someone chose to ignore stays ignored (nohup).
        if (previous_[k].sa_handler != SIG_IGN) ::sigaction(kStopSignals[k], &action, nullptr);
    }
}

ForwardStops::~ForwardStops() {
    for (std::size_t k = 0; k < std::size(kStopSignals); ++k) ::sigaction(kStopSignals[k], &previous_[k], nullptr);
    count_ = 0;
}

void ForwardStops::forward(int signal) {
    for (std::size_t k = 0; k < count_; ++k) {
        ::kill(pids_[k], signal);
        // A stopped worker holds the signal until it goes on, and the wait below would never end.
        ::kill(pids_[k], SIGCONT);
    }
    for (std::size_t k = 0; k < count_; ++k) ::waitpid(pids_[k], nullptr, 0);
    ::signal(signal, SIG_DFL);
    ::raise(signal);
}

}  // namespace sim
