// The game killed (SIGKILL) at random moments of a seeded demo match and started again until the
// match is over, as a crash or a power cut would end it: after every kill the settings file
// passes SQLite's integrity check and still holds the options it was given, and the match, played
// on from its saves, ends with the scores and winner of the same seed played through.
// SPECTRA_KILLS sets the number of kills (6 by default; the long run takes 200).
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <random>
#include <string>
#include <thread>

#include "tests/app/ShortMatch.h"
#include "tests/platform/PlatformTestSupport.h"
#include "tests/support/ChildProcess.h"

namespace {

using Clock = std::chrono::steady_clock;

std::vector<std::string> demoCommand() {
    return {SPECTRA_COMMAND, "--offscreen", "--size", "480x320", "--demo", "--seed", "7", "--matches", "1", "--speed",
            "64"};
}

std::vector<std::string> environmentFor(const std::filesystem::path& data) {
    return {"SDL_AUDIODRIVER=dummy", "XDG_DATA_HOME=" + data.string()};
}

// What the demo printed of its match's end: "Name 3, Name 1; winner Name", or "".
std::string resultIn(const std::string& output) {
    const std::string marker = "demo: match 1 played at frame ";
    const std::size_t at = output.find(marker);
    if (at == std::string::npos) return {};
    const std::size_t colon = output.find(": ", at + marker.size());
    return output.substr(colon + 2, output.find('\n', colon) - colon - 2);
}

// "ok" when the file passes SQLite's integrity check, else what the check says; and the stored
// options as "key=value" lines.
struct StoreState {
    std::string integrity;
    std::string options;
};

StoreState readStore(const std::filesystem::path& file) {
    StoreState state;
    sqlite3* db = nullptr;
    // Read-write, as the game opens it: a journal the kill left behind is rolled back first.
    if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        state.integrity = sqlite3_errmsg(db);
        sqlite3_close(db);
        return state;
    }
    const auto each = [db](const char* sql, auto&& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db, sql, -1, &statement, nullptr) != SQLITE_OK) return;
        while (sqlite3_step(statement) == SQLITE_ROW) row(statement);
        sqlite3_finalize(statement);
    };
    const auto text = [](sqlite3_stmt* statement, int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string();
    };
    each("PRAGMA integrity_check", [&](sqlite3_stmt* s) { state.integrity += text(s, 0); });
    each("SELECT key, value FROM settings WHERE key IN ('GameModeSettings', 'DrawModeSettings', "
         "'GamewinConditionSettings', 'GameTypeDetailSettingsRounds', 'TwisterModeSettings', "
         "'GameComplexitySettings') ORDER BY key",
         [&](sqlite3_stmt* s) { state.options += text(s, 0) + "=" + text(s, 1) + "\n"; });
    sqlite3_close(db);
    return state;
}

class KillResumeTest : public ::testing::Test {
protected:
    void TearDown() override { std::filesystem::remove_all(folder); }
    std::filesystem::path folder = platformtest::scratchFolder("kills");
};

TEST_F(KillResumeTest, KilledAnywhereTheMatchGoesOnToTheEndOfTheMatchPlayedThrough) {
    const char* asked = std::getenv("SPECTRA_KILLS");
    const int kills = asked ? std::max(1, std::atoi(asked)) : 6;
    const std::filesystem::path through = folder / "through";
    const std::filesystem::path killed = folder / "killed";
    ASSERT_TRUE(apptest::storeShortMatchOptions(through));
    ASSERT_TRUE(apptest::storeShortMatchOptions(killed));
    const std::filesystem::path store = killed / "spectra" / "settings.sqlite";
    const std::string options = readStore(store).options;
    ASSERT_FALSE(options.empty());

    // Played through twice: the second run, with the files in the cache, gives the length of a
    // run that the kills are spread over, and the two must end alike.
    std::string expected;
    Clock::duration length{};
    for (const char* run : {"through-1.txt", "through-2.txt"}) {
        const Clock::time_point started = Clock::now();
        const testsupport::Finished whole =
            testsupport::runProcess(demoCommand(), environmentFor(through), (folder / run).string());
        length = Clock::now() - started;
        ASSERT_EQ(whole.status, 0) << whole.output;
        ASSERT_FALSE(resultIn(whole.output).empty()) << whole.output;
        if (!expected.empty()) {
            ASSERT_EQ(resultIn(whole.output), expected);
        }
        expected = resultIn(whole.output);
    }
    const auto milliseconds = std::chrono::duration_cast<std::chrono::milliseconds>(length).count();

    std::mt19937 random(static_cast<unsigned>(std::random_device{}()));
    std::uniform_real_distribution<double> within(0.0, 1.0);
    int landed = 0, ended = 0, midMatch = 0;
    while (landed < kills) {
        // A run continued near its end is short, and one may end before every kill: never for ever.
        ASSERT_LT(ended, 10 * kills) << "the runs keep ending before the kill";
        const pid_t child = testsupport::spawnProcess(demoCommand(), environmentFor(killed), (folder / "run.txt").string());
        ASSERT_GT(child, 0);
        // Spread over nine tenths of a whole run's length, at random within each stretch.
        const auto wait = std::chrono::milliseconds(
            static_cast<long long>(0.9 * static_cast<double>(milliseconds) * (landed + within(random)) / kills));
        std::this_thread::sleep_for(wait);
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        if (WIFEXITED(status)) {
            // It ended before the kill: the match continued from the saves came to the same end.
            std::ifstream in(folder / "run.txt");
            std::stringstream text;
            text << in.rdbuf();
            const std::string output = text.str();
            ASSERT_EQ(WEXITSTATUS(status), 0) << output;
            EXPECT_EQ(resultIn(output), expected) << output;
            ++ended;
            continue;
        }
        ++landed;
        const StoreState state = readStore(store);
        ASSERT_EQ(state.integrity, "ok") << "after kill " << landed << ", " << wait.count() << " ms in";
        ASSERT_EQ(state.options, options) << "after kill " << landed;
        // What a script sees: the match the kill interrupted, or none when it came before the
        // first step was saved or after the match's end.
        const testsupport::Finished looked = testsupport::runProcess(
            {SPECTRA_COMMAND, "--saved-match"}, environmentFor(killed), (folder / "looked.txt").string());
        ASSERT_EQ(looked.status, 0) << looked.output;
        if (looked.output.starts_with("{\"players\": 2, ")) {
            ++midMatch;
        } else {
            EXPECT_EQ(looked.output, "none\n");
        }
    }
    const testsupport::Finished last =
        testsupport::runProcess(demoCommand(), environmentFor(killed), (folder / "last.txt").string());
    ASSERT_EQ(last.status, 0) << last.output;
    EXPECT_EQ(resultIn(last.output), expected) << last.output;
    // Kills spread over a run's length: most land in the match, some in the start or after its end.
    EXPECT_GT(midMatch, 0) << "no kill came in the middle of the match";
    std::printf("%d kills (%d in the middle of the match), %d runs ended by themselves, the match played through in %lld ms: %s\n",
                landed, midMatch, ended, static_cast<long long>(milliseconds), expected.c_str());
}

}  // namespace
