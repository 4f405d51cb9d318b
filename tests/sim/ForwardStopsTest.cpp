// A stop signal to the run reaches every worker of the largest run there may be, a stopped one
// too, and the run then dies of it.
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <thread>
#include <vector>

#include "tools/sim/ForwardStops.h"
#include "tools/sim/WholeTransfers.h"
#include "tools/sim/Workers.h"

extern char** environ;

namespace {

// In a child that stands for the run: up to `workers` sleeping processes (as many as the machine
// allows), the first `stopped` of them stopped, then SIGTERM to itself. Returns the child, and the
// workers' pids through pids.
pid_t runStoppedBySigterm(int workers, int stopped, std::vector<pid_t>& pids) {
    int pipe[2];
    if (::pipe(pipe) != 0) return -1;
    const pid_t run = ::fork();
    if (run == 0) {
        ::close(pipe[0]);
        std::vector<pid_t> sleepers;
        char sleep[] = "/bin/sleep";
        char seconds[] = "120";
        char* argv[] = {sleep, seconds, nullptr};
        for (int k = 0; k < workers; ++k) {
            // Spawned, not forked: a copy of this process would cost far more to make.
            pid_t pid = -1;
            if (::posix_spawn(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) break;
            if (k < stopped) ::kill(pid, SIGSTOP);
            sleepers.push_back(pid);
        }
        const std::size_t count = sleepers.size();
        const auto bytes = static_cast<ssize_t>(count * sizeof(pid_t));
        if (::write(pipe[1], &count, sizeof count) != static_cast<ssize_t>(sizeof count) ||
            ::write(pipe[1], sleepers.data(), static_cast<std::size_t>(bytes)) != bytes) {
            ::_exit(2);
        }
        ::close(pipe[1]);
        const sim::ForwardStops forward(sleepers);
        ::raise(SIGTERM);
        ::_exit(3);  // not reached: the forwarding dies of the signal
    }
    ::close(pipe[1]);
    std::size_t count = 0;
    if (sim::readAll(pipe[0], &count, sizeof count)) {
        pids.assign(count, -1);
        if (!sim::readAll(pipe[0], pids.data(), count * sizeof(pid_t))) pids.clear();
    }
    ::close(pipe[0]);
    return run;
}

// Waits up to 60 s for the run; a run that does not end is killed, with every worker, and fails.
void expectDiesOfSigtermAndTakesItsWorkers(pid_t run, const std::vector<pid_t>& pids) {
    int status = 0;
    pid_t ended = 0;
    for (int wait = 0; wait < 6000 && ended == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        ended = ::waitpid(run, &status, WNOHANG);
    }
    if (ended == 0) {
        ::kill(run, SIGKILL);
        ::waitpid(run, &status, 0);
        ADD_FAILURE() << "the run did not end: it waits for a worker that never heard the stop";
    } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGTERM) << status;
    }
    // The run reaped every worker it stopped; one it missed still sleeps.
    std::size_t alive = 0;
    for (pid_t pid : pids) {
        if (pid > 0 && ::kill(pid, 0) == 0) {
            ++alive;
            ::kill(pid, SIGKILL);
        }
    }
    EXPECT_EQ(alive, 0u) << "workers the stop never reached";
}

TEST(ForwardStopsTest, TheStopReachesEveryWorkerOfTheLargestRun) {
    std::vector<pid_t> pids;
    const pid_t run = runStoppedBySigterm(sim::kMostWorkers, 0, pids);
    ASSERT_GT(run, 0);
    expectDiesOfSigtermAndTakesItsWorkers(run, pids);
    // Past what the forwarding once held; a machine that allows fewer processes cannot tell.
    if (pids.size() <= 1024) GTEST_SKIP() << "only " << pids.size() << " processes could be started";
}

TEST(ForwardStopsTest, AStoppedWorkerHearsTheStopToo) {
    std::vector<pid_t> pids;
    const pid_t run = runStoppedBySigterm(3, 1, pids);
    ASSERT_GT(run, 0);
    expectDiesOfSigtermAndTakesItsWorkers(run, pids);
}

}  // namespace
