// The match records in the settings store's file: kept across a restart, added to a store of
// the settings' own without touching them, damaged rows skipped, a newer schema left alone, and
// forgetting that takes the records only.
#include <gtest/gtest.h>

#include <sqlite3.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "services/MatchHistory.h"

namespace {

namespace fs = std::filesystem;

// Builds a record that agrees with itself, as reading demands: one score for each player, one
// opponent fewer than players, and no more rounds won than played. Tests change single fields from
// here.
MatchRecord aRecord(MatchResult result, std::vector<std::string> opponents) {
    MatchRecord r;
    r.endedAt = 1'798'000'000;
    r.seconds = 412;
    // The player is counted along with the opponents. This must come before the list is moved away
    // below, since its size is then no longer known.
    r.players = static_cast<int>(opponents.size()) + 1;
    r.complexity = kGameComplexityHard;
    r.drawMode = kGameDrawModeDrawAndPlay;
    r.twisterMode = kGameTwisterDisabled;
    r.winCondition = kGameWinConditionRounds;
    r.target = kGameRounds5;
    r.opponents = std::move(opponents);
    r.result = result;
    // Scores rise by two per seat, so four players get 0, 2, 4, 6 and a mixed-up order would show
    // in a comparison.
    for (int seat = 0; seat < r.players; ++seat) r.scores.push_back(seat * 2);
    r.roundsPlayed = 7;
    r.roundsWon = 2;
    r.cardsPlayed = 40;
    r.cardsDrawn = 13;
    return r;
}

// Gives each test a folder and settings file of its own and points the shared store at it, since
// the match record functions take no path.
class MatchHistoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process number and the test name keep runs side by side from sharing a file.
        dir = fs::temp_directory_path() / (std::string("spectra-history-") + std::to_string(::getpid()) + "-" + info->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
        path = (dir / "settings.sqlite").string();
        engine::SettingsStore::shared().setPath(path);
    }
    void TearDown() override {
        // The store is pointed elsewhere before the folder is deleted, so that it does not go on
        // using a file that is gone.
        engine::SettingsStore::shared().setPath((dir / "closed.sqlite").string());
        fs::remove_all(dir);
    }
    // Another program's hand on the file, as a damaged or newer store would come.
    void execute(const std::string& sql) {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error), SQLITE_OK) << (error ? error : "") << sql;
        // Passing null is allowed, and error is still null when the statement succeeded.
        sqlite3_free(error);
        sqlite3_close(db);
    }
    // Moving the shared store to another file and back stands in for closing and starting the
    // game: what is read afterwards has to come from the disk.
    void restart() {
        engine::SettingsStore::shared().setPath((dir / "other.sqlite").string());
        engine::SettingsStore::shared().setPath(path);
    }

    fs::path dir;
    std::string path;
};

TEST_F(MatchHistoryTest, RecordsComeBackAfterARestartAsTheyWereWritten) {
    EXPECT_TRUE(recordedMatches().empty());
    // The names hold what a careless text format would break: commas, quotes, a letter outside
    // ASCII and a leading equals sign.
    std::vector<MatchRecord> written = {
        aRecord(MatchResult::Won, {"Nimbus"}),
        aRecord(MatchResult::Abandoned, {"Jo, \"the\" Ace", "Zoë", "=1+1"}),
        aRecord(MatchResult::Lost, {"Cobalt", "Pixel", "Wren"}),
    };
    // One record differs in strength, so a column that was written or read as a constant would be
    // noticed.
    written[2].complexity = kGameComplexityExpert;
    for (const MatchRecord& record : written) ASSERT_TRUE(recordMatch(record));
    restart();
    // Compares whole records and their order: they come back in the order in which they were
    // written.
    EXPECT_EQ(recordedMatches(), written);
}

TEST_F(MatchHistoryTest, AStoreOfTheSettingsAloneGainsTheRecordsAndKeepsEverything) {
    {
        // A separate store object on the same file, used before any match is recorded and gone at
        // the end of the block. It leaves a file that holds settings and a document but no match
        // records.
        engine::SettingsStore before(path);
        before.setIntegerForKey("GameModeSettings", 2);
        before.setStringForKey("UserName", "Robin");
        before.setDocument("saved-match", "a match");
        // Settings and documents are flushed by separate calls, so both are needed to get
        // everything into the file.
        ASSERT_TRUE(before.flush());
        ASSERT_TRUE(before.flushDocuments());
    }
    restart();
    ASSERT_TRUE(recordMatch(aRecord(MatchResult::Won, {"Nimbus"})));
    restart();
    engine::SettingsStore& store = engine::SettingsStore::shared();
    EXPECT_EQ(store.getIntegerForKey("GameModeSettings"), 2);
    EXPECT_EQ(store.getStringForKey("UserName"), "Robin");
    EXPECT_EQ(store.document("saved-match"), "a match");
    EXPECT_EQ(recordedMatches().size(), 1u);
}

TEST_F(MatchHistoryTest, RowsThatCannotBeReadAreSkippedWithOneLine) {
    ASSERT_TRUE(recordMatch(aRecord(MatchResult::Won, {"Nimbus"})));
    const std::string columns =
        "INSERT INTO match_records (ended_at, seconds, players, complexity, draw_mode, twister_mode, win_condition, "
        "target, opponents, result, scores, rounds_played, rounds_won, cards_played, cards_drawn) VALUES ";
    // Each row breaks one rule and is sound otherwise, so every check has to work by itself. The
    // literal is split after \x1f because B is a hexadecimal digit and would be taken into the
    // escape.
    const char* const damaged[] = {
        "(1, 10, 2, 3, 1, 1, 2, 5, 'Nimbus', 'maybe', '1 2', 3, 1, 4, 5)",         // a result of no kind
        "(1, 10, 3, 3, 1, 1, 2, 5, 'A\x1f" "B', 'won', '1 2 3', 3, 1, 4, 5)",      // three players
        "(1, 10, 2, 9, 1, 1, 2, 5, 'Nimbus', 'won', '1 2', 3, 1, 4, 5)",           // no such strength
        "(1, 10, 2, 3, 1, 1, 2, 5, 'Nimbus', 'won', '1 x', 3, 1, 4, 5)",           // a score not a number
        "(1, 10, 2, 3, 1, 1, 2, 5, 'Nimbus', 'won', '1 2 3', 3, 1, 4, 5)",         // a score too many
        "(1, 'long', 2, 3, 1, 1, 2, 5, 'Nimbus', 'won', '1 2', 3, 1, 4, 5)",       // seconds as a word
        "(1, 10, 2, 3, 1, 1, 2, 5, 'Nimbus', 'won', '1 2', 3, 4, 4, 5)",           // more rounds won than played
        "(1, 10, 4, 3, 1, 1, 2, 5, 'Nimbus', 'won', '1 2 3 4', 3, 1, 4, 5)",       // one opponent of three
    };
    // SQLite accepts these rows, even the word in the seconds column, so the damage is first met
    // when the records are read.
    for (const char* row : damaged) execute(columns + row);
    ASSERT_TRUE(recordMatch(aRecord(MatchResult::Lost, {"Pixel"})));

    // Started after the writing, so the single line expected below can come from reading alone.
    engine::LogCapture log;
    const std::vector<MatchRecord> read = recordedMatches();
    ASSERT_EQ(read.size(), 2u);
    // One sound row lies before the damaged ones and one after, which shows that reading goes on
    // past a bad row.
    EXPECT_EQ(read[0].result, MatchResult::Won);
    EXPECT_EQ(read[1].result, MatchResult::Lost);
    EXPECT_EQ(log.messages(), std::vector<std::string>{"Match records: 8 rows that cannot be read were skipped"});
}

TEST_F(MatchHistoryTest, ForgettingTakesTheRecordsOnly) {
    engine::SettingsStore& store = engine::SettingsStore::shared();
    store.setIntegerForKey("SoundSetting", 1);
    ASSERT_TRUE(store.flush());
    store.setDocument("saved-match", "a match");
    ASSERT_TRUE(recordMatch(aRecord(MatchResult::Won, {"Nimbus"})));
    // Forgetting must leave the settings and the saved document, which live in the same file, as
    // they were.
    ASSERT_TRUE(forgetRecordedMatches());
    restart();
    EXPECT_TRUE(recordedMatches().empty());
    EXPECT_EQ(store.getIntegerForKey("SoundSetting"), 1);
    EXPECT_EQ(store.document("saved-match"), "a match");
    // Recording still works after forgetting: the new match is the first and only one.
    ASSERT_TRUE(recordMatch(aRecord(MatchResult::Lost, {"Nimbus"})));
    EXPECT_EQ(recordedMatches().size(), 1u);
}

TEST_F(MatchHistoryTest, RecordsOfANewerGameAreReadButNeverChanged) {
    ASSERT_TRUE(recordMatch(aRecord(MatchResult::Won, {"Nimbus"})));
    // Imitates a later schema with a column this code does not know and a version number of 2.
    execute("ALTER TABLE match_records ADD COLUMN mood TEXT; UPDATE record_versions SET version = 2");
    restart();
    engine::LogCapture log;
    // Both calls that would change the records refuse and return false, so a newer game finds its
    // data as it left it. Reading still works and passes over the extra column.
    EXPECT_FALSE(recordMatch(aRecord(MatchResult::Lost, {"Nimbus"})));
    EXPECT_FALSE(forgetRecordedMatches());
    EXPECT_EQ(recordedMatches(), std::vector<MatchRecord>{aRecord(MatchResult::Won, {"Nimbus"})});
    // Two lines for the three calls.
    EXPECT_EQ(log.messages().size(), 2u);
}

TEST_F(MatchHistoryTest, AFileThatCannotBeUsedRecordsNothingAndSaysSo) {
    // This path treats settings.sqlite as a folder. The next call creates it as a file, so nothing
    // can be opened beneath it.
    engine::SettingsStore::shared().setPath((dir / "settings.sqlite" / "inside-a-file").string());
    execute("CREATE TABLE t (x)");  // the path's folder is now a file
    engine::LogCapture log;
    EXPECT_FALSE(recordMatch(aRecord(MatchResult::Won, {"Nimbus"})));
    // Reading from an unusable file gives an empty list, the same answer as for a store with no
    // matches.
    EXPECT_TRUE(recordedMatches().empty());
    EXPECT_TRUE(log.contains("Match records: the settings file cannot be used; the match is not recorded"));
}

}  // namespace
