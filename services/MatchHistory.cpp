// The match records over the settings store's SQLite file.
#include "services/MatchHistory.h"

#include <sqlite3.h>

#include <charconv>
#include <cstddef>
#include <limits>
#include <optional>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/SettingsStore.h"
#include "rules/QVCMatchSnapshot.h"

namespace {

// Keeps ended matches as rows of a SQLite table and reads them back as MatchRecords. Recording,
// reading and forgetting each run inside the settings store's withFile and first go through
// schemaVersion, which makes the tables where needed; the two that change rows reach it through
// writable, which turns down a newer game's store. Lists become text on the way in (joined,
// scoresText) and are taken apart on the way out (split, parseScores), so each pair must change
// together. A row that fails a check on reading is skipped but stays in the file.
constexpr const char* kTable = "match_records";
// The primary key on the name allows one version per table name.
constexpr const char* kCreateVersions =
    "CREATE TABLE IF NOT EXISTS record_versions (name TEXT PRIMARY KEY NOT NULL, version INTEGER NOT NULL) "
    "WITHOUT ROWID";
// The id is left out when a match is added, so SQLite assigns it, and reading sorts by it. The
// column types are only preferences to SQLite, which can still hold text in an INTEGER column;
// that is why readRow checks the type of what it gets.
constexpr const char* kCreateRecords =
    "CREATE TABLE IF NOT EXISTS match_records (id INTEGER PRIMARY KEY, ended_at INTEGER NOT NULL, "
    "seconds INTEGER NOT NULL, players INTEGER NOT NULL, complexity INTEGER NOT NULL, draw_mode INTEGER NOT NULL, "
    "twister_mode INTEGER NOT NULL, win_condition INTEGER NOT NULL, target INTEGER NOT NULL, "
    "opponents TEXT NOT NULL, result TEXT NOT NULL, scores TEXT NOT NULL, rounds_played INTEGER NOT NULL, "
    "rounds_won INTEGER NOT NULL, cards_played INTEGER NOT NULL, cards_drawn INTEGER NOT NULL)";
// The columns in this order for reading and writing alike.
constexpr const char* kColumns =
    "ended_at, seconds, players, complexity, draw_mode, twister_mode, win_condition, target, opponents, result, "
    "scores, rounds_played, rounds_won, cards_played, cards_drawn";

// Opponents' names are kept in one text, apart by a character no name is given.
constexpr char kNameSeparator = '\x1f';

// readRow searches this list to turn a stored word back into a result: a result left out here
// would make its rows unreadable.
constexpr MatchResult kResults[] = {MatchResult::Won, MatchResult::Lost, MatchResult::Abandoned};

// A prepared statement, finalised when it goes.
class Statement {
public:
    // When the SQL cannot be prepared the pointer stays null, which the bool conversion reports;
    // finalising a null statement does nothing.
    Statement(sqlite3* db, const std::string& sql) { sqlite3_prepare_v2(db, sql.c_str(), -1, &statement_, nullptr); }
    ~Statement() { sqlite3_finalize(statement_); }
    // A copy would finalise the same statement a second time.
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return statement_; }
    explicit operator bool() const { return statement_ != nullptr; }

private:
    sqlite3_stmt* statement_ = nullptr;
};

// The schema's version after making sure the tables are there: a store without them gets them
// at this game's version. Null when the file would not answer (logged).
std::optional<int> schemaVersion(sqlite3* db) {
    // IMMEDIATE takes the write lock at once, so no other connection can write between making the
    // tables, looking for the version and adding it.
    if (sqlite3_exec(db, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kCreateVersions, nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db, kCreateRecords, nullptr, nullptr, nullptr) != SQLITE_OK) {
        // Logged before the rollback, which would replace the connection's error message with its
        // own outcome.
        ENGINE_LOG_ERROR("Match records: cannot make the table: %s", sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    std::optional<int> version;
    {
        // The inner block finalises the query before the commit below, so no read is still open by
        // then.
        Statement select(db, "SELECT version FROM record_versions WHERE name = ?1");
        if (select) {
            // The bound name is a constant that outlives the statement, so SQLite needs no copy of
            // it.
            sqlite3_bind_text(select.get(), 1, kTable, -1, SQLITE_STATIC);
            if (sqlite3_step(select.get()) == SQLITE_ROW) version = sqlite3_column_int(select.get(), 0);
        }
    }
    // A store without a version row gets this game's version. If the row exists but could not be
    // read, the primary key makes the insert fail, and the version stays empty.
    if (!version) {
        const std::string insert = "INSERT INTO record_versions (name, version) VALUES ('" + std::string(kTable) +
                                   "', " + std::to_string(kMatchRecordsVersion) + ")";
        if (sqlite3_exec(db, insert.c_str(), nullptr, nullptr, nullptr) == SQLITE_OK) version = kMatchRecordsVersion;
    }
    // Without a version or a successful commit everything is rolled back, new tables included, and
    // the caller gets null.
    if (!version || sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr) != SQLITE_OK) {
        ENGINE_LOG_ERROR("Match records: cannot keep the table's version: %s", sqlite3_errmsg(db));
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
        return std::nullopt;
    }
    return version;
}

// Whether this game may write the records: not those of a newer game, which are left as they are
// (logged, with what is not done).
bool writable(sqlite3* db, const char* notDone) {
    // schemaVersion has ended its own transaction by the time it returns, so the caller's
    // statement is not part of it.
    const std::optional<int> version = schemaVersion(db);
    if (!version) return false;
    // Records of an older version count as writable too.
    if (*version <= kMatchRecordsVersion) return true;
    ENGINE_LOG_WARNING("Match records: the store's records are of version %d, newer than this game's %d; %s", *version,
                       kMatchRecordsVersion, notDone);
    return false;
}

// Puts the separator between names, not after the last. A separator inside a name becomes a blank,
// since split would otherwise cut that name in two.
std::string joined(const std::vector<std::string>& names) {
    std::string text;
    for (std::size_t k = 0; k < names.size(); ++k) {
        if (k > 0) text += kNameSeparator;
        for (const char c : names[k]) text += c == kNameSeparator ? ' ' : c;
    }
    return text;
}

// Undoes joined: two separators give three names, and empty text gives no names rather than one
// empty name.
std::vector<std::string> split(std::string_view text) {
    std::vector<std::string> names;
    if (text.empty()) return names;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find(kNameSeparator, start);
        // For the last name end is npos, and substr cuts the oversized length down to what is
        // left.
        names.emplace_back(text.substr(start, end - start));
        if (end == std::string_view::npos) return names;
        start = end + 1;
    }
}

// Scores 250, 120 and 80 become "250 120 80", the form parseScores takes apart.
std::string scoresText(const std::vector<int>& scores) {
    std::string text;
    for (const int score : scores) {
        if (!text.empty()) text += ' ';
        text += std::to_string(score);
    }
    return text;
}

// Adds the scores to the vector as it goes, so after a false return it may hold the first few;
// readRow then drops the whole record. Empty text is true with no scores, which the seat count in
// readRow catches.
bool parseScores(std::string_view text, std::vector<int>& scores) {
    while (!text.empty()) {
        int score = 0;
        // from_chars skips no blanks and reports a number too large for int, so a leading or
        // doubled blank fails here just as letters do.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), score);
        if (error != std::errc() || score < 0) return false;
        text.remove_prefix(static_cast<std::size_t>(end - text.data()));
        scores.push_back(score);
        if (text.empty()) break;
        if (text.front() != ' ') return false;
        text.remove_prefix(1);
    }
    return true;
}

// The row's integer in [low, high], or null for anything else (text, null, a real, out of range).
std::optional<int> integer(sqlite3_stmt* row, int column, std::int64_t low, std::int64_t high) {
    // The type is checked first because SQLite would otherwise convert: text such as "abc" would
    // read as 0.
    if (sqlite3_column_type(row, column) != SQLITE_INTEGER) return std::nullopt;
    const sqlite3_int64 value = sqlite3_column_int64(row, column);
    // Compared in 64 bits before the cast, so a large value is turned down rather than cut to fit
    // an int.
    if (value < low || value > high) return std::nullopt;
    return static_cast<int>(value);
}

// The view points into SQLite's own memory and holds only until the statement steps on or is
// finalised, so readRow copies what it keeps before returning.
std::optional<std::string_view> text(sqlite3_stmt* row, int column) {
    if (sqlite3_column_type(row, column) != SQLITE_TEXT) return std::nullopt;
    const auto* bytes = reinterpret_cast<const char*>(sqlite3_column_text(row, column));
    return std::string_view(bytes, static_cast<std::size_t>(sqlite3_column_bytes(row, column)));
}

// Reads any int and lets the option decide: a value it does not hold fails, and out is then left
// as it was.
template <typename Enum>
bool optionValue(sqlite3_stmt* row, int column, const StoredOption& option, Enum& out) {
    const std::optional<int> value = integer(row, column, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    if (!value || !option.holds(*value)) return false;
    out = static_cast<Enum>(*value);
    return true;
}

// A strength of the option's, or the expert, which plays beside them.
bool strengthValue(sqlite3_stmt* row, int column, GameComplexity& out) {
    if (optionValue(row, column, kComplexityOption, out)) return true;
    // With the same number as both limits, the expert's value is the one number accepted.
    const std::optional<int> value = integer(row, column, kGameComplexityExpert, kGameComplexityExpert);
    if (value) out = kGameComplexityExpert;
    return value.has_value();
}

// One row as a record; null for a row this game cannot make sense of.
std::optional<MatchRecord> readRow(sqlite3_stmt* row) {
    constexpr std::int64_t kMost = std::numeric_limits<int>::max();
    MatchRecord r;
    // The end time is read directly because integer() would limit it to the range of an int.
    if (sqlite3_column_type(row, 0) != SQLITE_INTEGER) return std::nullopt;
    r.endedAt = sqlite3_column_int64(row, 0);
    // Columns count from 0 in the order of kColumns, so target, the eighth name there, is column
    // 7. A change to that list moves these numbers.
    const std::optional<int> seconds = integer(row, 1, 0, kMost);
    const std::optional<int> players = integer(row, 2, 2, 4);
    const std::optional<int> target = integer(row, 7, 1, kMost);
    const std::optional<std::string_view> opponents = text(row, 8);
    const std::optional<std::string_view> result = text(row, 9);
    const std::optional<std::string_view> scores = text(row, 10);
    const std::optional<int> counts[] = {integer(row, 11, 0, kMost), integer(row, 12, 0, kMost),
                                         integer(row, 13, 0, kMost), integer(row, 14, 0, kMost)};
    // The range 2 to 4 still lets 3 through, so it is excluded here: a match has two or four
    // players.
    if (!seconds || !players || *players == 3 || !target || !opponents || !result || !scores) return std::nullopt;
    for (const std::optional<int>& count : counts)
        if (!count) return std::nullopt;
    if (!strengthValue(row, 3, r.complexity) || !optionValue(row, 4, kDrawModeOption, r.drawMode) ||
        !optionValue(row, 5, kTwisterModeOption, r.twisterMode) ||
        !optionValue(row, 6, kWinConditionOption, r.winCondition)) {
        return std::nullopt;
    }
    r.seconds = *seconds;
    r.players = *players;
    r.target = *target;
    r.opponents = split(*opponents);
    bool known = false;
    for (const MatchResult candidate : kResults) {
        if (*result == matchResultWord(candidate)) {
            r.result = candidate;
            known = true;
        }
    }
    const auto seats = static_cast<std::size_t>(r.players);
    // The lists must agree with the number of players: four players need three opponents' names
    // and four scores.
    if (!known || r.opponents.size() != seats - 1 || !parseScores(*scores, r.scores) || r.scores.size() != seats) {
        return std::nullopt;
    }
    r.roundsPlayed = *counts[0];
    r.roundsWon = *counts[1];
    r.cardsPlayed = *counts[2];
    r.cardsDrawn = *counts[3];
    if (r.roundsWon > r.roundsPlayed) return std::nullopt;
    return r;
}

}  // namespace

const char* matchResultWord(MatchResult result) {
    switch (result) {
    case MatchResult::Won:
        return "won";
    case MatchResult::Lost:
        return "lost";
    case MatchResult::Abandoned:
        return "abandoned";
    }
    // Reached only by a value that is none of the enumerators.
    return "lost";
}

// Scores keep the order of the seats, while names are taken from the computers' seats alone. The
// player's own counts come from the seat that is not a computer's; a row can be read back only if
// there is exactly one such seat, as readRow expects one opponent fewer than players.
MatchRecord matchRecordOf(const QVCMatchSnapshot& match, MatchResult result, std::int64_t endedAt) {
    MatchRecord record;
    record.endedAt = endedAt;
    record.seconds = match.secondsPlayed;
    record.players = static_cast<int>(match.seats.size());
    record.complexity = match.complexity;
    record.drawMode = match.drawMode;
    record.twisterMode = match.twisterMode;
    record.winCondition = match.winCondition;
    record.target = match.target;
    record.result = result;
    record.roundsPlayed = match.roundNumber;
    for (const QVCMatchSnapshot::Seat& seat : match.seats) {
        record.scores.push_back(seat.score);
        if (seat.computer) {
            record.opponents.push_back(seat.name);
        } else {
            record.roundsWon = seat.roundsWon;
            record.cardsPlayed = seat.cardsPlayed;
            record.cardsDrawn = seat.cardsDrawn;
        }
    }
    return record;
}

bool recordMatch(const MatchRecord& record) {
    bool recorded = false;
    // Two results are kept apart: whether the file could be used, and whether the row was added.
    // The steps inside log their own failures, so the message after the call is for an unusable
    // file alone.
    const bool open = engine::SettingsStore::shared().withFile([&](sqlite3* db) {
        if (!writable(db, "the match is not recorded")) return;
        Statement insert(db, std::string("INSERT INTO match_records (") + kColumns +
                                 ") VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13, ?14, ?15)");
        if (!insert) {
            ENGINE_LOG_ERROR("Match records: %s", sqlite3_errmsg(db));
            return;
        }
        sqlite3_stmt* s = insert.get();
        const std::string opponents = joined(record.opponents);
        const std::string scores = scoresText(record.scores);
        sqlite3_bind_int64(s, 1, record.endedAt);
        // These fill parameters 2 to 8 and must stay in the order of kColumns; the enum values are
        // stored as their plain numbers.
        const int numbers[] = {record.seconds,     record.players,      record.complexity, record.drawMode,
                               record.twisterMode, record.winCondition, record.target};
        for (int k = 0; k < 7; ++k) sqlite3_bind_int(s, 2 + k, numbers[k]);
        // SQLite takes its own copy here: the strings are declared after the statement and so are
        // destroyed before it is finalised.
        sqlite3_bind_text(s, 9, opponents.c_str(), static_cast<int>(opponents.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(s, 10, matchResultWord(record.result), -1, SQLITE_STATIC);
        sqlite3_bind_text(s, 11, scores.c_str(), static_cast<int>(scores.size()), SQLITE_TRANSIENT);
        const int counts[] = {record.roundsPlayed, record.roundsWon, record.cardsPlayed, record.cardsDrawn};
        // The four counts fill parameters 12 to 15, the last of the fifteen.
        for (int k = 0; k < 4; ++k) sqlite3_bind_int(s, 12 + k, counts[k]);
        // An insert returns no rows, so DONE is its one sign of success.
        recorded = sqlite3_step(s) == SQLITE_DONE;
        if (!recorded) ENGINE_LOG_ERROR("Match records: cannot add the match: %s", sqlite3_errmsg(db));
    });
    if (!open) ENGINE_LOG_ERROR("Match records: the settings file cannot be used; the match is not recorded");
    return recorded;
}

std::vector<MatchRecord> recordedMatches() {
    std::vector<MatchRecord> records;
    engine::SettingsStore::shared().withFile([&](sqlite3* db) {
        // Asks only for the version and not whether it may write, so a newer game's records are
        // still read as far as their rows make sense.
        if (!schemaVersion(db)) return;
        // Sorted by id, so matches come in the order of their ids and not by the time they ended.
        Statement select(db, std::string("SELECT ") + kColumns + " FROM match_records ORDER BY id");
        if (!select) {
            ENGINE_LOG_ERROR("Match records: cannot read them: %s", sqlite3_errmsg(db));
            return;
        }
        int skipped = 0;
        while (sqlite3_step(select.get()) == SQLITE_ROW) {
            if (std::optional<MatchRecord> record = readRow(select.get())) {
                records.push_back(std::move(*record));
            } else {
                ++skipped;
            }
        }
        if (skipped > 0) ENGINE_LOG_WARNING("Match records: %d rows that cannot be read were skipped", skipped);
    });
    return records;
}

bool forgetRecordedMatches() {
    bool forgotten = false;
    engine::SettingsStore::shared().withFile([&](sqlite3* db) {
        if (!writable(db, "they are kept")) return;
        // Empties the table but keeps it and its version. It also succeeds when there was nothing
        // to remove.
        forgotten = sqlite3_exec(db, "DELETE FROM match_records", nullptr, nullptr, nullptr) == SQLITE_OK;
        if (!forgotten) ENGINE_LOG_ERROR("Match records: cannot remove them: %s", sqlite3_errmsg(db));
    });
    return forgotten;
}
