// The simulator program shared out: the summary of a seeded run is the same bytes for any number
// of workers and for its shards merged; merge refuses shards that leave matches out, hold some
// twice or come from another run; a worker that dies voids the run and is named with its matches,
// and what it left is removed.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/sim/PrivateFolder.h"

// Starts the simulator program as a child process and judges it by its exit status and by what it
// wrote. start() spawns it with standard output and error sent to two files named after the call,
// finish() waits for it and reads both files back, and sim() does one after the other. shard()
// keeps a run's JSON as a file whose path is later handed to a merge. The files lie in one folder
// shared by the suite, and a later start() under the same name truncates them, so finish() must
// come first. The kill test calls start() and finish() apart, to act on the child while it runs.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// A child ended by a signal, or one that never started, keeps -1, which no real exit status (0 to
// 255) can equal.
struct Outcome {
    int status = -1;  // exit status, or -1 when it did not exit normally
    std::string out;
    std::string err;
};

// Read as binary so that summaries compare byte for byte. A file that cannot be opened gives an
// empty string, not an error.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

class ParallelRunTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The pid keeps test processes that run at the same time out of each other's files.
        folder_ = fs::temp_directory_path() / ("spectra-sim-parallel-" + std::to_string(::getpid()));
        fs::create_directories(folder_);
    }
    static void TearDownTestSuite() { fs::remove_all(folder_); }

    // Starts spectra-sim with its output in files of the folder.
    static pid_t start(const std::vector<std::string>& arguments, const std::string& name) {
        std::vector<std::string> all = {SPECTRA_SIM_COMMAND, "--no-progress"};
        all.insert(all.end(), arguments.begin(), arguments.end());
        // merge has to stay the first argument after the program, so the --no-progress put in
        // front of it is taken out again. front() needs at least one argument.
        if (arguments.front() == "merge") all.erase(all.begin() + 1);
        std::vector<char*> argv;
        // The pointers lead into the strings of all, hence the loop by reference; all must not
        // change or go before posix_spawn has returned.
        for (std::string& argument : all) argv.push_back(argument.data());
        argv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        // Descriptors 1 and 2 get separate files, so that messages on standard error cannot
        // disturb the comparison of the summaries.
        posix_spawn_file_actions_addopen(&files, 1, (folder_ / (name + ".out")).c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        posix_spawn_file_actions_addopen(&files, 2, (folder_ / (name + ".err")).c_str(), O_WRONLY | O_CREAT | O_TRUNC,
                                         0644);
        pid_t pid = -1;
        // posix_spawn returns its error and leaves pid unspecified on failure; -1 is set again so
        // that finish() can tell.
        if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), environ) != 0) pid = -1;
        posix_spawn_file_actions_destroy(&files);
        return pid;
    }
    static Outcome finish(pid_t pid, const std::string& name) {
        Outcome outcome;
        int status = 0;
        // The test for pid > 0 comes first because waitpid(-1) would wait for any child of the
        // test.
        if (pid > 0 && ::waitpid(pid, &status, 0) == pid && WIFEXITED(status)) outcome.status = WEXITSTATUS(status);
        outcome.out = readFile(folder_ / (name + ".out"));
        outcome.err = readFile(folder_ / (name + ".err"));
        return outcome;
    }
    static Outcome sim(const std::vector<std::string>& arguments, const std::string& name = "sim") {
        return finish(start(arguments, name), name);
    }
    // Writes a shard's summary to a file of the folder and gives its path.
    static std::string shard(std::vector<std::string> run, const std::string& place, const std::string& label = "run") {
        // For place 3/4 the name becomes run-shard-3-4; a slash left in would be taken for a
        // folder. The label keeps equal places of two different runs from overwriting each other.
        std::string name = label + "-shard-" + place;
        for (char& c : name) c = c == '/' ? '-' : c;
        run.insert(run.end(), {"--shard", place, "--json", "--jobs", "1"});
        const Outcome outcome = sim(run, name);
        // The temporary stream is closed at the end of this statement, so the JSON is completely
        // written before a merge opens it. The status is not checked here: a shard of a run that
        // breaks is needed for the merge as well.
        std::ofstream(folder_ / (name + ".json")) << outcome.out;
        return (folder_ / (name + ".json")).string();
    }

    static fs::path folder_;
};

fs::path ParallelRunTest::folder_;

struct RunCase {
    const char* name;
    std::vector<std::string> run;
    int status;  // 1: the run breaks, and every way of playing it breaks at the same match
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of RunCase.
void PrintTo(const RunCase& c, std::ostream* out) { *out << c.name; }

class SameSummaryTest : public ParallelRunTest, public ::testing::WithParamInterface<RunCase> {};

TEST_P(SameSummaryTest, ForAnyNumberOfWorkersAndForItsShardsMerged) {
    const RunCase& c = GetParam();
    std::vector<std::string> run = c.run;
    run.push_back("--json");

    std::vector<std::string> alone = run;
    alone.insert(alone.end(), {"--jobs", "1"});
    const Outcome reference = sim(alone);
    // Everything below is compared with this one-worker run, so a wrong status ends the test here.
    ASSERT_EQ(reference.status, c.status) << reference.err;
    // Without at least one combination, equal but empty summaries would pass the comparisons
    // below.
    ASSERT_NE(reference.out.find("\"combinations\": [\n  {"), std::string::npos) << reference.out;

    for (const char* jobs : {"4", "15"}) {
        std::vector<std::string> shared = run;
        shared.insert(shared.end(), {"--jobs", jobs});
        const Outcome outcome = sim(shared);
        EXPECT_EQ(outcome.status, c.status) << outcome.err;
        EXPECT_EQ(outcome.out, reference.out) << "--jobs " << jobs;
        // The equal bytes alone would also come from a run that ignored --jobs; the message shows
        // the number of workers was taken up.
        EXPECT_NE(outcome.err.find("on " + std::string(jobs) + " workers"), std::string::npos) << outcome.err;
    }

    std::vector<std::string> merge = {"merge"};
    // The shards are passed out of order on purpose: the merged bytes must not depend on the order
    // of the files. Of 60 matches, 1/4 holds 0 to 14 and 3/4 holds 30 to 44. shard() adds --json
    // itself, so it gets c.run and not run.
    for (const char* place : {"3/4", "1/4", "4/4", "2/4"}) merge.push_back(shard(c.run, place));
    const Outcome merged = sim(merge);
    EXPECT_EQ(merged.status, c.status) << merged.err;
    EXPECT_EQ(merged.out, reference.out) << "four shards merged";
}

INSTANTIATE_TEST_SUITE_P(
    Runs, SameSummaryTest,
    ::testing::Values(RunCase{"EveryOption", {"--matches", "60", "--seed", "7", "--all-options"}, 0},
                      RunCase{"BrokenByTheTurnCap",
                              {"--matches", "60", "--seed", "7", "--all-options", "--turn-cap", "150"},
                              1}),
    [](const ::testing::TestParamInfo<RunCase>& param) { return std::string(param.param.name); });

TEST_F(ParallelRunTest, MergeRefusesShardsThatAreNotOneRunCoveredOnce) {
    const std::vector<std::string> run = {"--matches", "20", "--seed", "3"};
    // Bounds are rounded down: 20 * 1 / 3 is 6 and 20 * 2 / 3 is 13, so the three shards hold
    // matches 0 to 5, 6 to 12 and 13 to 19.
    const std::string a = shard(run, "1/3");
    const std::string b = shard(run, "2/3");
    const std::string c = shard(run, "3/3");
    // The second of two shards holds 10 to 19, which overlaps 2/3 in 10 to 12 only.
    const std::string half = shard(run, "2/2");
    const std::string other = shard({"--matches", "20", "--seed", "4"}, "2/3", "other");
    struct Refusal {
        std::vector<std::string> files;
        std::string said;
    };
    // The cases leave out the middle, the end and the start, then give one shard twice, overlap
    // two in part, and mix in a shard with the right place but another seed. With b given twice no
    // match is missing, so the overlap alone must be refused.
    const Refusal refusals[] = {
        {{a, c}, "matches 6 to 12 are in no shard"},
        {{a, b}, "matches 13 to 19 are in no shard"},
        {{b, c}, "matches 0 to 5 are in no shard"},
        {{a, b, b, c}, "matches 6 to 12 are in two shards"},
        {{a, b, half}, "matches 10 to 12 are in two shards"},
        {{a, other, c}, "is not of the run of " + a + ": seed 4, not 3"},
    };
    for (const Refusal& refusal : refusals) {
        std::vector<std::string> merge = {"merge"};
        merge.insert(merge.end(), refusal.files.begin(), refusal.files.end());
        const Outcome outcome = sim(merge);
        EXPECT_EQ(outcome.status, 2) << refusal.said;
        EXPECT_EQ(outcome.out, "") << refusal.said;
        EXPECT_NE(outcome.err.find(refusal.said), std::string::npos) << outcome.err;
    }
    // The same three files, in another order, are accepted, so the refusals above came from the
    // choice of files and not from a file itself.
    const Outcome whole = sim({"merge", c, a, b});
    EXPECT_EQ(whole.status, 0) << whole.err;
}

TEST_F(ParallelRunTest, MergeRefusesASummaryThatDoesNotAddUp) {
    // Shard 1/2 of 20 matches holds 0 to 9; its "end_match" is 10, one past the last.
    const std::string a = shard({"--matches", "20", "--seed", "3"}, "1/2");
    std::string text = readFile(a);
    struct Damage {
        std::string from;
        std::string to;
        std::string said;
    };
    // Each damage breaks another check: the shard's bounds, a known option value, the JSON syntax,
    // the range of the frame time, and the sum over combinations, where 9 no longer agrees with
    // the 10 matches of the shard.
    const Damage damages[] = {
        {"\"end_match\": 10", "\"end_match\": 11", "does not hold the matches of shard 1/2"},
        {"\"complexity\": \"easy\", \"draw_mode\"", "\"complexity\": \"brutal\", \"draw_mode\"",
         "has an unknown \"complexity\": brutal"},
        {"\"failure\": null", "\"failure\": nul", "not JSON"},
        {"\"frame_time\": 2", "\"frame_time\": -2", "has no frame time of 0.001 s or more in \"frame_time\""},
        {"{\"players\": 4, \"complexity\": \"easy\", \"draw_mode\": \"only\", \"twister\": \"on\", \"win\": \"score\", "
         "\"target\": 250, \"matches\": 10",
         "{\"players\": 4, \"complexity\": \"easy\", \"draw_mode\": \"only\", \"twister\": \"on\", \"win\": \"score\", "
         "\"target\": 250, \"matches\": 9",
         "adds up to 9 matches where shard 1/2 played 10"},
    };
    for (const Damage& damage : damages) {
        std::string damaged = text;
        const std::size_t at = damaged.find(damage.from);
        // If the wording of the summary changes, a damage may find nothing to replace; this stops
        // the test, since replace() at npos would throw.
        ASSERT_NE(at, std::string::npos) << damage.from;
        damaged.replace(at, damage.from.size(), damage.to);
        const fs::path path = folder_ / "damaged.json";
        std::ofstream(path) << damaged;
        const Outcome outcome = sim({"merge", path.string()});
        EXPECT_EQ(outcome.status, 2) << damage.said;
        EXPECT_NE(outcome.err.find(damage.said), std::string::npos) << outcome.err;
    }
}

// Linux lists here the children started by the main thread of the process. When the file cannot be
// read, as after the process has ended, the result is empty.
std::vector<pid_t> childrenOf(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/task/" + std::to_string(pid) + "/children");
    std::vector<pid_t> children;
    for (pid_t child = 0; in >> child;) children.push_back(child);
    return children;
}

TEST_F(ParallelRunTest, AWorkerKilledMidRunFailsTheRunNamingItsMatches) {
    if (!fs::exists("/proc/self/task/" + std::to_string(::getpid()) + "/children")) {
        GTEST_SKIP() << "this kernel does not list a process's children";
    }
    // Long enough that it is still running when the worker dies, also in a release build (2,000
    // matches took it 0.14 s); small chunks, so the other worker's last one ends soon after.
    const pid_t run = start({"--matches", "1000000", "--jobs", "2", "--json"}, "killed");
    ASSERT_GT(run, 0);
    std::vector<pid_t> workers;
    // Both waits below share this one limit of 30 seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while ((workers = childrenOf(run)).size() < 2 && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    ASSERT_EQ(workers.size(), 2u);
    // Its private folder: base()/spectra-sim-<pid>-XXXXXX, which a killed worker cannot remove itself.
    const std::string prefix = "spectra-sim-" + std::to_string(workers[0]) + "-";
    auto folderOfTheKilled = [&] {
        std::error_code error;
        // With the error code, a base folder that cannot be opened gives an empty loop in place of
        // an exception.
        for (const auto& entry : fs::directory_iterator(sim::PrivateFolder::base(), error)) {
            if (entry.path().filename().string().rfind(prefix, 0) == 0) return entry.path();
        }
        return fs::path();
    };
    while (folderOfTheKilled().empty() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    // The path is kept from before the kill, since the last check needs it once the folder should
    // be gone.
    const fs::path folder = folderOfTheKilled();
    ASSERT_FALSE(folder.empty());
    // Gives the worker time to get into its matches, because the message checked below must name
    // the ones it was playing.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    ASSERT_EQ(::kill(workers[0], SIGKILL), 0);

    // SIGKILL cannot be caught, so the worker gets no chance to clean up or report; both are left
    // to the run that is waited for here.
    const Outcome outcome = finish(run, "killed");
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "") << "no summary of a run with matches missing";
    const std::string named = "(pid " + std::to_string(workers[0]) + ") was killed by signal 9";
    EXPECT_NE(outcome.err.find(named), std::string::npos) << outcome.err;
    long long first = -1;
    long long last = -1;
    const std::size_t at = outcome.err.find("while playing matches ");
    ASSERT_NE(at, std::string::npos) << outcome.err;
    // A result of 2 means both numbers were read; the -1 they start with would otherwise fail the
    // range checks.
    ASSERT_EQ(std::sscanf(outcome.err.c_str() + at, "while playing matches %lld to %lld", &first, &last), 2);
    EXPECT_LE(0, first);
    EXPECT_LE(first, last);
    // The last match is named inclusively and matches count from 0, so 999999 is the highest
    // possible.
    EXPECT_LT(last, 1000000);
    EXPECT_FALSE(fs::exists(folder)) << "the run removes what its killed worker left";
}

}  // namespace
