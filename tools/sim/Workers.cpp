// Worker processes and the pipes between them and the run.
//
// run -> worker: chunks to play (first, end), the next one sent while the worker plays the one
// before; the run closes the pipe when there is no more.
// worker -> run: progress (matches done since the last, only when the run shows progress), then
// each chunk's totals, in the order the chunks came.
// A worker whose pipe closes while it holds a chunk has died: the run names it and the chunk in
// play, lets the others finish what they hold, and reports no totals.
#include "tools/sim/Workers.h"

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <deque>
#include <map>
#include <vector>

#include "tools/sim/ForwardStops.h"
#include "tools/sim/WholeTransfers.h"

namespace sim {

namespace {

struct Chunk {
    std::int64_t first;
    std::int64_t end;
};

enum class Kind : std::int64_t { Progress = 1, Totals = 2 };

struct Header {
    Kind kind;
    std::int64_t value;  // matches done, or the failure text's length
};

struct TotalsTail {
    double seconds;
    std::int64_t failedMatch;
};

// Matches a worker plays between two progress reports.
constexpr std::int64_t kProgressEvery = 16;
// A chunk is small enough to keep every worker busy to the end, big enough that its report costs
// next to nothing.
constexpr std::int64_t kSmallestChunk = 1;
constexpr std::int64_t kLargestChunk = 128;
// A worker holds the chunk it plays and the next one, so that it never waits for the run to hand
// it more; once there are no more chunks left than workers, one at a time, so that none sits on a
// chunk that an idle one could be playing.
constexpr std::size_t kChunksHeld = 2;

bool sendTotals(int fd, const RunTotals& totals) {
    const Header header{Kind::Totals, static_cast<std::int64_t>(totals.failure.size())};
    const Tally& all = totals;
    const TotalsTail tail{totals.seconds, totals.failedMatch};
    return writeAll(fd, &header, sizeof header) && writeAll(fd, &all, sizeof all) &&
           writeAll(fd, totals.byCombination.data(), totals.byCombination.size() * sizeof(Tally)) &&
           writeAll(fd, &tail, sizeof tail) && writeAll(fd, totals.failure.data(), totals.failure.size());
}

bool receiveTotals(int fd, std::int64_t failureLength, RunTotals& totals) {
    Tally& all = totals;
    TotalsTail tail{};
    totals.failure.resize(static_cast<std::size_t>(failureLength));
    if (!readAll(fd, &all, sizeof all) ||
        !readAll(fd, totals.byCombination.data(), totals.byCombination.size() * sizeof(Tally)) ||
        !readAll(fd, &tail, sizeof tail) || !readAll(fd, totals.failure.data(), totals.failure.size())) {
        return false;
    }
    totals.seconds = tail.seconds;
    totals.failedMatch = tail.failedMatch;
    return true;
}

// Plays the chunks the run hands over until it has no more; false when the run is gone. Progress
// is reported only to a run that shows it: each report wakes the run.
bool serveChunks(const RunConfig& config, int chunks, int reports, bool reportProgress) {
    MatchRunner runner(config);
    Chunk chunk{};
    while (readAll(chunks, &chunk, sizeof chunk)) {
        std::int64_t unreported = 0;
        bool connected = true;
        auto report = [&] {
            const Header header{Kind::Progress, unreported};
            connected = connected && writeAll(reports, &header, sizeof header);
            unreported = 0;
        };
        MatchRunner::MatchObserver observer;
        if (reportProgress) {
            observer = [&](std::int64_t, const SimulatedMatch&, std::int64_t) {
                if (++unreported == kProgressEvery) report();
            };
        }
        const RunTotals totals = runner.run(chunk.first, chunk.end, observer);
        if (unreported > 0) report();
        if (!connected || !sendTotals(reports, totals)) return false;
    }
    return true;
}

[[noreturn]] void workerMain(const RunConfig& config, int chunks, int reports, bool reportProgress) {
    // The runner has gone, and its settings folder with it, before the worker ends. Not exit():
    // the run's own buffers and exit handlers belong to the run.
    ::_exit(serveChunks(config, chunks, reports, reportProgress) ? 0 : 1);
}

struct Worker {
    pid_t pid = -1;
    int chunks = -1;   // the run's end of the pipe to the worker; -1 once closed
    int reports = -1;  // the run's end of the pipe from the worker
    std::deque<std::int64_t> held;  // chunks handed over and not yet reported, in order: the first is in play
};

std::string describeEnd(int status) {
    if (WIFSIGNALED(status)) {
        return "was killed by signal " + std::to_string(WTERMSIG(status)) + " (" + ::strsignal(WTERMSIG(status)) + ")";
    }
    if (WIFEXITED(status)) return "exited with status " + std::to_string(WEXITSTATUS(status));
    return "stopped";
}

void closeFd(int& fd) {
    if (fd >= 0) ::close(fd);
    fd = -1;
}

}  // namespace

int availableCores() {
#if defined(__EMSCRIPTEN__)
    return 1;  // no processes to share matches with: the run plays in this one
#else
    cpu_set_t set;
    CPU_ZERO(&set);
    if (::sched_getaffinity(0, sizeof set, &set) == 0 && CPU_COUNT(&set) > 0) return CPU_COUNT(&set);
    const long online = ::sysconf(_SC_NPROCESSORS_ONLN);
    return online > 0 ? static_cast<int>(online) : 1;
#endif
}

WorkersRun playOnWorkers(const RunConfig& config, int workers, std::int64_t first, std::int64_t end,
                         const std::function<void(std::int64_t done)>& progress) {
    WorkersRun result;
    const std::int64_t matches = end - first;
    const std::int64_t size =
        std::clamp(matches / (std::max(workers, 1) * std::int64_t{16}), kSmallestChunk, kLargestChunk);
    const std::int64_t chunkCount = (matches + size - 1) / size;
    auto chunkAt = [&](std::int64_t k) { return Chunk{first + k * size, std::min(end, first + (k + 1) * size)}; };

    // A worker gone while the run writes to it must not take the run with it.
    struct sigaction ignore {};
    struct sigaction previous {};
    ignore.sa_handler = SIG_IGN;
    ::sigaction(SIGPIPE, &ignore, &previous);
    std::fflush(nullptr);

    // A stop while the workers are being made must still reach every one of them.
    HeldStops held;
    std::vector<Worker> pool;
    const auto wanted = static_cast<std::size_t>(std::min<std::int64_t>(workers, chunkCount));
    for (std::size_t k = 0; k < wanted; ++k) {
        int toWorker[2];
        int fromWorker[2];
        if (::pipe(toWorker) != 0) break;
        if (::pipe(fromWorker) != 0) {
            ::close(toWorker[0]);
            ::close(toWorker[1]);
            break;
        }
        const pid_t pid = ::fork();
        if (pid == 0) {
            // Only its own pipes: another worker's death must close that worker's pipe for good.
            for (Worker& other : pool) {
                closeFd(other.chunks);
                closeFd(other.reports);
            }
            ::close(toWorker[1]);
            ::close(fromWorker[0]);
            held.releaseInWorker();
            workerMain(config, toWorker[0], fromWorker[1], static_cast<bool>(progress));
        }
        ::close(toWorker[0]);
        ::close(fromWorker[1]);
        if (pid < 0) {
            ::close(toWorker[1]);
            ::close(fromWorker[0]);
            break;
        }
        pool.push_back({pid, toWorker[1], fromWorker[0], {}});
    }
    result.workers = static_cast<int>(pool.size());
    std::vector<pid_t> pids;
    for (const Worker& worker : pool) pids.push_back(worker.pid);
    const ForwardStops forward(pids);
    held.release();
    if (pool.empty() && chunkCount > 0) result.death = std::string("no worker could be started: ") + std::strerror(errno);

    std::int64_t nextChunk = 0;
    bool dispatching = result.death.empty();
    auto hand = [&](Worker& worker) {
        while (dispatching && nextChunk < chunkCount) {
            const bool plenty = chunkCount - nextChunk > static_cast<std::int64_t>(pool.size());
            if (worker.held.size() >= (plenty ? kChunksHeld : 1)) return;
            const Chunk chunk = chunkAt(nextChunk);
            if (!writeAll(worker.chunks, &chunk, sizeof chunk)) break;
            worker.held.push_back(nextChunk++);
        }
        closeFd(worker.chunks);  // no more: the worker ends once it has played what it holds
    };
    for (Worker& worker : pool) hand(worker);

    std::map<std::int64_t, RunTotals> waiting;  // chunks done ahead of an earlier one
    std::int64_t nextToAdd = 0;
    std::int64_t done = 0;
    auto lost = [&](std::size_t number, Worker& worker) {
        int status = 0;
        ::kill(worker.pid, SIGKILL);  // one that speaks nonsense; one already dead keeps its cause
        ::waitpid(worker.pid, &status, 0);
        TemporarySettings::removeLeftBy(worker.pid);
        const Chunk chunk = chunkAt(worker.held.front());
        if (result.death.empty()) {
            result.death = "worker " + std::to_string(number + 1) + " (pid " + std::to_string(worker.pid) + ") " +
                           describeEnd(status) + " while playing matches " + std::to_string(chunk.first) + " to " +
                           std::to_string(chunk.end - 1);
        }
        worker.pid = -1;
        worker.held.clear();
        closeFd(worker.chunks);
        closeFd(worker.reports);
        dispatching = false;
    };
    auto receive = [&](std::size_t number, Worker& worker) {
        Header header{};
        if (!readAll(worker.reports, &header, sizeof header)) return lost(number, worker);
        if (header.kind == Kind::Progress) {
            done += header.value;
            if (progress && result.death.empty()) progress(done);
            return;
        }
        RunTotals totals;
        if (header.kind != Kind::Totals || header.value < 0 || !receiveTotals(worker.reports, header.value, totals)) {
            return lost(number, worker);
        }
        // Chunks go out in order, so every chunk before a broken one is out already.
        if (!totals.failure.empty()) dispatching = false;
        waiting.emplace(worker.held.front(), std::move(totals));
        worker.held.pop_front();
        for (auto next = waiting.find(nextToAdd); next != waiting.end(); next = waiting.find(++nextToAdd)) {
            result.totals.append(next->second);
            waiting.erase(next);
        }
        hand(worker);
    };

    std::vector<pollfd> watched;
    std::vector<std::size_t> owners;
    for (;;) {
        watched.clear();
        owners.clear();
        for (std::size_t k = 0; k < pool.size(); ++k) {
            if (pool[k].held.empty()) continue;
            watched.push_back({pool[k].reports, POLLIN, 0});
            owners.push_back(k);
        }
        if (watched.empty()) break;
        if (::poll(watched.data(), watched.size(), -1) < 0) {
            if (errno == EINTR) continue;
            result.death = std::string("cannot watch the workers: ") + std::strerror(errno);
            break;
        }
        for (std::size_t k = 0; k < watched.size(); ++k) {
            if (watched[k].revents != 0) receive(owners[k], pool[owners[k]]);
        }
    }

    for (std::size_t k = 0; k < pool.size(); ++k) {
        Worker& worker = pool[k];
        closeFd(worker.chunks);
        closeFd(worker.reports);
        if (worker.pid < 0) continue;
        int status = 0;
        ::waitpid(worker.pid, &status, 0);
        if (WIFSIGNALED(status)) TemporarySettings::removeLeftBy(worker.pid);
        // A worker that ends badly holding no chunk lost nothing, but something is wrong with it.
        if (!(WIFEXITED(status) && WEXITSTATUS(status) == 0) && result.death.empty()) {
            result.death = "worker " + std::to_string(k + 1) + " (pid " + std::to_string(worker.pid) + ") " +
                           describeEnd(status) + " holding no matches";
        }
    }
    ::sigaction(SIGPIPE, &previous, nullptr);
    return result;
}

}  // namespace sim
