// spectra-sim as a person runs it: data errors have their own exit status and are found before any
// match, whole-match options must be finite, and its private settings folder goes with it, also
// when it is stopped by a signal.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "rules/QVCCardManager.h"
#include "services/QVCSettingManager.h"
#include "tools/sim/MatchRunner.h"

// Runs the simulator as a child process and checks its exit status, its messages and the settings
// folders it makes under sim::PrivateFolder::base(). A test gets a fresh scratch folder with an
// empty assets folder, which the data tests fill themselves. start() and finish() share one output
// file there, so a child must be finished before the next is started; run() does both. The signal
// tests find the folders by the pid in their names and poll with a limit, as the child works at
// its own pace. The last test makes a settings store inside the test process instead.
extern char** environ;

namespace {

namespace fs = std::filesystem;

// SIGTERM (15) gives 143 and SIGINT (2) gives 130, as in a shell. An exit with status 143 looks
// the same as a death by SIGTERM here; a test that must tell them apart has to read the wait
// status itself. -1 means the child did not start or could not be waited for.
struct Outcome {
    int status = -1;      // exit status, or 128 + the signal
    std::string output;   // standard output and error together
};

class SimulatorCommandTest : public ::testing::Test {
protected:
    void SetUp() override {
        scratch_ = fs::temp_directory_path() / ("spectra-sim-command-" + std::to_string(::getpid()));
        // Pids are used again, so a folder left by an earlier test process may already have this
        // name.
        fs::remove_all(scratch_);
        fs::create_directories(scratch_ / "assets");
    }
    void TearDown() override { fs::remove_all(scratch_); }

    pid_t start(const std::vector<std::string>& args) {
        std::vector<std::string> argv = {SPECTRA_SIM_COMMAND};
        argv.insert(argv.end(), args.begin(), args.end());
        std::vector<char*> cargv;
        // The pointers lead into argv's strings, which must stay unchanged until the spawn has
        // returned.
        for (auto& a : argv) cargv.push_back(a.data());
        cargv.push_back(nullptr);
        posix_spawn_file_actions_t files;
        posix_spawn_file_actions_init(&files);
        const std::string log = (scratch_ / "output.txt").string();
        posix_spawn_file_actions_addopen(&files, 1, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        // File actions run in the order they were added, so descriptor 1 is already the log when 2
        // is made a copy of it. Sharing one open file, the two streams also share its position and
        // do not overwrite each other.
        posix_spawn_file_actions_adddup2(&files, 1, 2);
        pid_t child = -1;
        if (posix_spawn(&child, argv[0].c_str(), &files, nullptr, cargv.data(), environ) != 0) child = -1;
        posix_spawn_file_actions_destroy(&files);
        return child;
    }
    Outcome finish(pid_t child) {
        Outcome outcome;
        int wstatus = 0;
        // A failed start arrives as -1, which waitpid would take as any child.
        if (child > 0 && waitpid(child, &wstatus, 0) == child) {
            outcome.status = WIFEXITED(wstatus) ? WEXITSTATUS(wstatus) : 128 + WTERMSIG(wstatus);
        }
        std::ifstream in(scratch_ / "output.txt");
        std::stringstream text;
        text << in.rdbuf();
        outcome.output = text.str();
        return outcome;
    }
    Outcome run(const std::vector<std::string>& args) { return finish(start(args)); }

    // copy_file throws if the target exists, so a test can copy an asset once only.
    void copyAsset(const char* name) { fs::copy_file(fs::path(SPECTRA_ASSETS_DIR) / name, scratch_ / "assets" / name); }
    std::string assets() const { return (scratch_ / "assets").string(); }

    fs::path scratch_;
};

TEST_F(SimulatorCommandTest, AMissingCardFileIsADataErrorBeforeAnyMatch) {
    // The names file is there, which leaves the card file as the one thing the test takes away.
    copyAsset("playernames.plist");
    const Outcome outcome = run({"--assets", assets(), "--matches", "1"});
    EXPECT_EQ(outcome.status, 3) << outcome.output;
    EXPECT_NE(outcome.output.find("spectra-sim: DATA ERROR: card data GameCardsData.plist: not found"),
              std::string::npos)
        << outcome.output;
    // Neither a broken match nor the summary line of played matches may appear: the error has to
    // come before play starts.
    EXPECT_EQ(outcome.output.find("BROKEN"), std::string::npos) << outcome.output;
    EXPECT_EQ(outcome.output.find("matches, seed"), std::string::npos) << "a match was played: " << outcome.output;
}

TEST_F(SimulatorCommandTest, AnExtraKeyInTheCardFileIsSkippedAndTheMatchesAreSound) {
    copyAsset("playernames.plist");
    std::ifstream in(fs::path(SPECTRA_ASSETS_DIR) / QVCCardManager::kCardDataFile);
    std::stringstream data;
    data << in.rdbuf();
    std::string text = data.str();
    // The 6 is the length of "<dict>": the key goes in right after the first opening tag, beside
    // the card entries, and its value is a string where theirs are dictionaries.
    text.insert(text.find("<dict>") + 6, "\n\t<key>version</key><string>1</string>");
    std::ofstream(scratch_ / "assets" / QVCCardManager::kCardDataFile) << text;

    const Outcome outcome = run({"--assets", assets(), "--matches", "3"});
    EXPECT_EQ(outcome.status, 0) << outcome.output;
    EXPECT_NE(outcome.output.find(": skipped version: not a card entry"), std::string::npos) << outcome.output;
}

TEST_F(SimulatorCommandTest, ADeckThatCannotFinishAMatchIsADataErrorNamingTheFile) {
    copyAsset("playernames.plist");
    struct Deck {
        const char* reason;
        int count;
        // Plain function pointers suffice because the lambdas below capture nothing; both turn an
        // entry's number into a figure of the card.
        int (*value)(int entry);
        int (*colour)(int entry);
    };
    // In the second deck entries 0 to 99 form four blocks of 25, each with one 0 and two each of 1
    // to 12: entry 18 is (18 + 1) / 2 = 9, entry 19 is 10. The first 19 of a block get colour 0,
    // which makes the 4 * 19 = 76 of the message; the other 6 get the block's colour, 1 to 4.
    // Entries 100 to 111 are four each of 13, 14 and 15, also with colour 0 but not among the 76.
    const Deck decks[] = {
        {"no card is worth a point", 40, [](int) { return 0; }, [](int) { return 1; }},
        // The game's own mix of 112 with every number card colourless: its rounds ran to the turn cap.
        {"76 of the 112 cards can no longer be played once a round is under way", 112,
         [](int k) { return k < 100 ? (k % 25 + 1) / 2 : 13 + (k - 100) / 4; },
         [](int k) { return k >= 100 || k % 25 < 19 ? 0 : 1 + k / 25; }},
    };
    for (const Deck& deck : decks) {
        std::string text = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict>";
        for (int k = 0; k < deck.count; ++k) {
            text += "<key>Item" + std::to_string(k) + "</key><dict><key>index</key><integer>" + std::to_string(k) +
                    "</integer><key>cardvalue</key><integer>" + std::to_string(deck.value(k)) +
                    "</integer><key>cardcolor</key><integer>" + std::to_string(deck.colour(k)) + "</integer></dict>";
        }
        // Opening the stream truncates the file, so the second deck replaces the first.
        std::ofstream(scratch_ / "assets" / QVCCardManager::kCardDataFile) << text + "</dict></plist>";
        const Outcome outcome = run({"--assets", assets(), "--matches", "1"});
        EXPECT_EQ(outcome.status, 3) << outcome.output;
        // Here the file exists and the message must give its full path, while for a missing file
        // only the bare name is expected.
        EXPECT_NE(outcome.output.find("DATA ERROR: card data " +
                                      (scratch_ / "assets" / "GameCardsData.plist").string() + ": " + deck.reason),
                  std::string::npos)
            << outcome.output;
        EXPECT_EQ(outcome.output.find("BROKEN"), std::string::npos) << outcome.output;
    }
}

TEST_F(SimulatorCommandTest, WholeMatchOptionsMustBeFinite) {
    // 1e39 is above the largest float (about 3.4e38) and 1e-50 below the smallest one (about
    // 1.4e-45). Both would fit a double, yet they must be refused like the infinities and nan.
    for (const char* frameTime : {"inf", "-inf", "nan", "1e39", "1e-50"}) {
        const Outcome outcome = run({"--frame-time", frameTime, "--matches", "1"});
        EXPECT_EQ(outcome.status, 2) << frameTime << ": " << outcome.output;
        EXPECT_NE(outcome.output.find("--frame-time needs a finite number"), std::string::npos) << outcome.output;
    }
    // An ordinary value passes, so the refusals above are not of the option as such.
    EXPECT_EQ(run({"--frame-time", "0.25", "--matches", "1"}).status, 0);
}

TEST_F(SimulatorCommandTest, AShardNamesTheMatchesItPlays) {
    struct Case {
        const char* shard;
        const char* said;
    };
    // Bounds are rounded down. For 2/3 of 5 matches, 5 * 1 / 3 is 1 and 5 * 2 / 3 is 3, so it
    // plays 1 and 2; 3/5 plays match 2 alone; for 1/8 both bounds are 0, and a shard without a
    // match still ends with status 0.
    for (const Case& c : {Case{"2/3", "shard 2/3 (matches 1 to 2 of 5)"}, Case{"3/5", "shard 3/5 (match 2 of 5)"},
                          Case{"1/8", "shard 1/8 (no match of 5)"}}) {
        const Outcome outcome = run({"--matches", "5", "--shard", c.shard, "--no-progress"});
        EXPECT_EQ(outcome.status, 0) << outcome.output;
        EXPECT_NE(outcome.output.find(c.said), std::string::npos) << outcome.output;
    }
}

TEST_F(SimulatorCommandTest, HelpListsTheExitStatuses) {
    const Outcome outcome = run({"--help"});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_NE(outcome.output.find("3 a data error"), std::string::npos) << outcome.output;
}

// The folders of this child: base()/spectra-sim-<pid>-XXXXXX.
std::vector<fs::path> foldersOf(pid_t child) {
    std::vector<fs::path> found;
    // The dash after the pid keeps a longer pid with the same first digits from matching.
    const std::string prefix = "spectra-sim-" + std::to_string(child) + "-";
    std::error_code error;
    // An unreadable base folder gives no entries here in place of an exception, so the callers can
    // simply ask again.
    for (const auto& entry : fs::directory_iterator(sim::PrivateFolder::base(), error)) {
        if (entry.path().filename().string().rfind(prefix, 0) == 0) found.push_back(entry.path());
    }
    return found;
}

// The processes that play the matches: the run itself, or its workers.
std::vector<pid_t> playersOf(pid_t run, int jobs) {
    if (jobs == 1) return {run};
    std::vector<pid_t> workers;
    // Lists the children started by the run's main thread; a run that has already ended gives an
    // empty list.
    std::ifstream children("/proc/" + std::to_string(run) + "/task/" + std::to_string(run) + "/children");
    for (pid_t pid = 0; children >> pid;) workers.push_back(pid);
    return workers;
}

TEST_F(SimulatorCommandTest, ASignalLeavesNoSettingsFolderBehind) {
    for (int jobs : {1, 2}) {
        for (int signal : {SIGTERM, SIGINT}) {
            SCOPED_TRACE(::testing::Message() << "--jobs " << jobs << ", signal " << signal);
            // So many matches that the run cannot end by itself before the signal arrives.
            const pid_t child = start({"--matches", "100000000", "--no-progress", "--jobs", std::to_string(jobs)});
            ASSERT_GT(child, 0);
            std::vector<fs::path> folders;
            // Waits at most 500 * 10 ms, about 5 seconds. The list is built anew each time, or
            // folders found in an earlier pass would be counted twice.
            for (int wait = 0; wait < 500 && folders.size() < static_cast<std::size_t>(jobs); ++wait) {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
                folders.clear();
                for (pid_t player : playersOf(child, jobs))
                    for (const fs::path& folder : foldersOf(player)) folders.push_back(folder);
            }
            ASSERT_EQ(folders.size(), static_cast<std::size_t>(jobs));
            for (const fs::path& folder : folders) {
                // lstat does not follow links, so a link to a folder fails the S_ISDIR check
                // below.
                struct stat info {};
                ASSERT_EQ(::lstat(folder.c_str(), &info), 0);
                EXPECT_TRUE(S_ISDIR(info.st_mode));
                // Only the owner may read, write or enter the folder.
                EXPECT_EQ(info.st_mode & 0777, 0700u);
                // Let it write its settings into the folder before it is stopped.
                for (int wait = 0; wait < 500 && !fs::exists(folder / "settings.sqlite"); ++wait) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
            }
            ::kill(child, signal);
            const Outcome outcome = finish(child);
            // Both a death by the signal and an exit with 128 plus its number satisfy this.
            EXPECT_EQ(outcome.status, 128 + signal) << outcome.output;
            // On two loaded cores a worker was seen to finish its removal just after the run had
            // ended: what matters is that nothing stays.
            for (const fs::path& folder : folders) {
                for (int wait = 0; wait < 500 && fs::exists(folder); ++wait) {
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
                }
                EXPECT_FALSE(fs::exists(folder)) << folder << " left behind after signal " << signal;
            }
        }
    }
}

// A worker plays chunk after chunk on the one settings store it opened: one opened for each chunk
// cost more than the chunk's matches spend on settings.
TEST_F(SimulatorCommandTest, AWorkerKeepsOneSettingsFolderFromChunkToChunk) {
    const pid_t child = start({"--matches", "100000000", "--no-progress", "--jobs", "2"});
    ASSERT_GT(child, 0);
    std::vector<fs::path> seen;
    // Long enough for many chunks of 128 matches, also in a debug build.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
        // Paths are gathered over the whole time, not just those present at once: a folder made
        // anew for a chunk would have another ending and raise the count above two. The short
        // pause of 2 ms is there to catch folders that would live only briefly.
        for (pid_t worker : playersOf(child, 2))
            for (const fs::path& folder : foldersOf(worker))
                if (std::find(seen.begin(), seen.end(), folder) == seen.end()) seen.push_back(folder);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ::kill(child, SIGTERM);
    const Outcome outcome = finish(child);
    EXPECT_EQ(outcome.status, 128 + SIGTERM) << outcome.output;
    EXPECT_EQ(seen.size(), 2u) << "one folder for each of the two workers";
}

// A worker stopped (SIGSTOP, Ctrl-Z on it alone) cannot act on the stop its run forwards until it
// goes on; the run must not wait for it for ever.
TEST_F(SimulatorCommandTest, AStoppedWorkerStillEndsWithItsRun) {
    const pid_t child = start({"--matches", "100000000", "--no-progress", "--jobs", "2"});
    ASSERT_GT(child, 0);
    std::vector<pid_t> workers;
    std::vector<fs::path> folders;
    for (int wait = 0; wait < 500 && folders.size() < 2; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // workers is kept from the same pass as folders, since the test needs the pids later for
        // its signals.
        workers = playersOf(child, 2);
        folders.clear();
        for (pid_t worker : workers)
            for (const fs::path& folder : foldersOf(worker)) folders.push_back(folder);
    }
    ASSERT_EQ(folders.size(), 2u);
    ASSERT_EQ(::kill(workers[0], SIGSTOP), 0);
    ::kill(child, SIGTERM);
    int wstatus = 0;
    pid_t ended = 0;
    for (int wait = 0; wait < 3000 && ended == 0; ++wait) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // WNOHANG returns 0 while the run is still alive, so the wait can be limited to 3000 * 10
        // ms; finish() would block for as long as the run does.
        ended = ::waitpid(child, &wstatus, WNOHANG);
    }
    if (ended == 0) {
        // SIGKILL also ends a stopped process. The workers go first, while the run is still their
        // parent, and the waitpid below then collects the run, so that a failed test leaves no
        // processes playing.
        for (pid_t worker : workers) ::kill(worker, SIGKILL);
        ::kill(child, SIGKILL);
        ::waitpid(child, &wstatus, 0);
        FAIL() << "the run still waited for its stopped worker after 30 s";
    }
    // The raw status is checked because the run must really die by SIGTERM; an exit with status
    // 143 would not do.
    EXPECT_TRUE(WIFSIGNALED(wstatus) && WTERMSIG(wstatus) == SIGTERM);
    // There is no further wait here: when the run has ended, the folder of the stopped worker must
    // be gone too.
    for (const fs::path& folder : folders) EXPECT_FALSE(fs::exists(folder)) << folder << " left behind";
}

// Another user may make the old predictable name a link to the player's own folder beforehand.
TEST_F(SimulatorCommandTest, ALinkPlantedAtThePredictableNameIsNeverFollowed) {
    const fs::path victim = scratch_ / "victim";
    fs::create_directories(victim);
    // The store below is made in this process, so the test's own pid gives the name to occupy.
    const fs::path planted = sim::PrivateFolder::base() / ("spectra-sim-" + std::to_string(::getpid()));
    // For a link, remove_all takes away the link and leaves its target alone.
    fs::remove_all(planted);
    fs::create_directory_symlink(victim, planted);
    fs::path used;
    {
        // The block ends the store's life before the checks that its folder is gone.
        sim::TemporarySettings store;
        store.apply(sim::MatchOptions{});
        used = store.folder();
        ASSERT_FALSE(used.empty());
        EXPECT_FALSE(fs::is_symlink(used));
        // Compares all permission bits, so a right for group or others fails as surely as a
        // missing one for the owner.
        EXPECT_EQ(fs::status(used).permissions() & fs::perms::all, fs::perms::owner_all);
        EXPECT_TRUE(fs::exists(used / "settings.sqlite"));
    }
    // Autoreleased objects may outlive the block; the pool is emptied before the folders are
    // looked at.
    engine::AutoreleasePool::shared().drain();
    // A file in here would mean that something was written through the planted link.
    EXPECT_TRUE(fs::is_empty(victim));
    EXPECT_FALSE(fs::exists(used));
    // The link lies outside the scratch folder, so TearDown would not remove it.
    fs::remove(planted);
}

}  // namespace
