// The player's record as text, JSON and CSV.
#include "app/StatsReport.h"

#include <cstdio>
#include <ctime>

#include "engine/core/Json.h"
#include "services/MatchStatistics.h"

namespace app {

namespace {

// "2027-01-04T07:12:05Z".
std::string utcTime(std::int64_t seconds) {
    const auto time = static_cast<std::time_t>(seconds);
    // gmtime_r fills this local and returns null when the year does not fit, in which case the
    // report shows "?" in place of a time.
    std::tm parts{};
    if (!gmtime_r(&time, &parts)) return "?";
    // A four-digit year makes 20 characters and the closing zero, well within 32.
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%SZ", &parts);
    return text;
}

std::string decimal(double value, int places) {
    char text[32];
    // The star takes the number of places from the argument, and the last one is rounded: 66.666
    // with one place gives "66.7".
    std::snprintf(text, sizeof text, "%.*f", places, value);
    return text;
}

std::string joined(const std::vector<std::string>& items, const char* between) {
    std::string text;
    for (std::size_t k = 0; k < items.size(); ++k) {
        // The separator goes before every item but the first, so one item stands alone and an
        // empty list gives empty text.
        if (k) text += between;
        text += items[k];
    }
    return text;
}

std::vector<std::string> numbers(const std::vector<int>& values) {
    // Turns the scores into text so that joined() can serve both numbers and names.
    std::vector<std::string> texts;
    for (const int value : values) texts.push_back(std::to_string(value));
    return texts;
}

std::string jsonStrings(const std::vector<std::string>& items) {
    // Unlike joined(), this is for free text such as opponents' names: appendString writes each
    // one as a JSON string, and an empty list gives "[]".
    std::string out = "[";
    for (std::size_t k = 0; k < items.size(); ++k) {
        if (k) out += ", ";
        engine::json::appendString(out, items[k]);
    }
    return out + "]";
}

std::string recordJson(const MatchRecord& r) {
    // The option and result words go between the quotes unescaped, so they must never hold a quote
    // or a backslash. The keys are the columns of csv() in the same order; a new field belongs in
    // both.
    std::string out = "{\"ended_at\": \"" + utcTime(r.endedAt) + "\", \"seconds\": " + std::to_string(r.seconds) +
                      ", \"players\": " + std::to_string(r.players) + ", \"complexity\": \"" + optionWord(r.complexity) +
                      "\", \"draw_mode\": \"" + optionWord(r.drawMode) + "\", \"twister\": \"" +
                      optionWord(r.twisterMode) + "\", \"win\": \"" + optionWord(r.winCondition) +
                      "\", \"target\": " + std::to_string(r.target) + ", \"opponents\": " + jsonStrings(r.opponents) +
                      ", \"result\": \"" + matchResultWord(r.result) + "\", \"scores\": [" +
                      joined(numbers(r.scores), ", ") + "], \"rounds_played\": " + std::to_string(r.roundsPlayed) +
                      ", \"rounds_won\": " + std::to_string(r.roundsWon) +
                      ", \"cards_played\": " + std::to_string(r.cardsPlayed) +
                      ", \"cards_drawn\": " + std::to_string(r.cardsDrawn) + "}";
    return out;
}

std::string json(const MatchStatistics& s) {
    // Rates stay fractions here, while text() shows percent: a winRate() of 2/3 is 0.6667 here and
    // 66.7 % there. Without a figure for points per round won, the key stays and its value is
    // null.
    std::string out = "{\"played\": " + std::to_string(s.played) + ", \"won\": " + std::to_string(s.won) +
                      ", \"lost\": " + std::to_string(s.lost) + ", \"abandoned\": " + std::to_string(s.abandoned) +
                      ", \"win_rate\": " + decimal(s.winRate(), 4) +
                      ", \"current_streak\": " + std::to_string(s.currentStreak) +
                      ", \"best_streak\": " + std::to_string(s.bestStreak) + ", \"points_per_round_won\": " +
                      (s.pointsPerRoundWon ? decimal(*s.pointsPerRoundWon, 2) : std::string("null")) + ", \"kinds\": [";
    for (std::size_t k = 0; k < s.kinds.size(); ++k) {
        const MatchStatistics::Kind& kind = s.kinds[k];
        // The separator is made a std::string first, because two plain literals cannot be joined
        // with +. The loops below do without, since recordJson() and decimal() already return
        // strings.
        out += std::string(k ? ", " : "") + "{\"complexity\": \"" + optionWord(kind.complexity) +
               "\", \"players\": " + std::to_string(kind.players) + ", \"win\": \"" + optionWord(kind.winCondition) +
               "\", \"played\": " + std::to_string(kind.played) + ", \"won\": " + std::to_string(kind.won) + "}";
    }
    out += "], \"last\": [";
    for (std::size_t k = 0; k < s.last.size(); ++k) out += (k ? ", " : "") + recordJson(s.last[k]);
    out += "], \"win_rate_trend\": [";
    for (std::size_t k = 0; k < s.winRateTrend.size(); ++k) out += (k ? ", " : "") + decimal(s.winRateTrend[k], 4);
    // The only line break is at the very end, so the whole object is one line of output.
    return out + "]}\n";
}

std::string text(const MatchStatistics& s) {
    std::string out = "Matches played: " + std::to_string(s.played) + " (won " + std::to_string(s.won) + ", lost " +
                      std::to_string(s.lost) + ", given up " + std::to_string(s.abandoned) + "), win rate " +
                      decimal(100.0 * s.winRate(), 1) + " %\n";
    out += "Winning streak: " + std::to_string(s.currentStreak) + " now, " + std::to_string(s.bestStreak) +
           " at best\n";
    // A dash stands for a missing figure, where the JSON has null.
    out += "Points per round won: " + (s.pointsPerRoundWon ? decimal(*s.pointsPerRoundWon, 1) : std::string("-")) +
           "\n";
    // Headings appear only when rows follow, so an empty record prints just the three summary
    // lines.
    if (!s.kinds.empty()) out += "By strength, players and win condition:\n";
    for (const MatchStatistics::Kind& kind : s.kinds) {
        out += std::string("  ") + optionWord(kind.complexity) + ", " + std::to_string(kind.players) + " players, " +
               optionWord(kind.winCondition) + ": " + std::to_string(kind.won) + " of " + std::to_string(kind.played) +
               " won\n";
    }
    if (!s.last.empty()) out += "Last matches, newest first:\n";
    // The rows keep the order statisticsOf() gave them; the heading's "newest first" depends on
    // it, as nothing is sorted here.
    for (const MatchRecord& r : s.last) {
        out += "  " + utcTime(r.endedAt) + "  " + matchResultWord(r.result) + ", " + std::to_string(r.players) +
               " players, " + optionWord(r.complexity) + ", " + optionWord(r.winCondition) + " to " +
               std::to_string(r.target) + ": " + joined(numbers(r.scores), " ") + " against " +
               joined(r.opponents, ", ") + "; " + std::to_string(r.roundsPlayed) + " rounds, " +
               std::to_string(r.seconds) + " s\n";
    }
    return out;
}

// A field as a spreadsheet reads it: quoted when it holds a separator, a quote or a line break,
// and a leading character a spreadsheet would take for a formula made plain text.
std::string csvField(const std::string& field) {
    // Such a field gets an apostrophe in front: "=1+1" becomes "'=1+1". The test for quoting comes
    // after, on the changed value.
    const bool formula = !field.empty() && (field[0] == '=' || field[0] == '+' || field[0] == '-' || field[0] == '@');
    std::string value = formula ? "'" : "";
    value += field;
    // The semicolon is not in this set, so lists joined with it stay bare unless an item brings in
    // a comma, a quote or a line break.
    if (value.find_first_of(",\"\r\n") == std::string::npos) return value;
    std::string quoted = "\"";
    // A quote inside the field is doubled, as CSV wants: a,"b becomes "a,""b".
    for (const char c : value) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + '"';
}

std::string csv(const std::vector<MatchRecord>& records) {
    // These names and the fields below are matched by position alone, so a column must be added or
    // moved in both places.
    std::string out =
        "ended_at,seconds,players,complexity,draw_mode,twister,win,target,opponents,result,scores,rounds_played,"
        "rounds_won,cards_played,cards_drawn\n";
    for (const MatchRecord& r : records) {
        // Lists become one field each, with semicolons inside, so every row has the same number of
        // columns however many opponents there were.
        const std::vector<std::string> fields = {
            utcTime(r.endedAt),           std::to_string(r.seconds),     std::to_string(r.players),
            optionWord(r.complexity),     optionWord(r.drawMode),        optionWord(r.twisterMode),
            optionWord(r.winCondition),   std::to_string(r.target),      joined(r.opponents, ";"),
            matchResultWord(r.result),    joined(numbers(r.scores), ";"), std::to_string(r.roundsPlayed),
            std::to_string(r.roundsWon),  std::to_string(r.cardsPlayed), std::to_string(r.cardsDrawn)};
        for (std::size_t k = 0; k < fields.size(); ++k) {
            if (k) out += ',';
            out += csvField(fields[k]);
        }
        out += '\n';
    }
    return out;
}

}  // namespace

std::string statsReport(StatsFormat format, const std::vector<MatchRecord>& records) {
    // CSV takes the raw records in the order given, and with none prints only its header; the
    // other two formats go through statisticsOf(). Text leaves the switch for the last return, so
    // every path returns a report.
    switch (format) {
    case StatsFormat::Json:
        return json(statisticsOf(records));
    case StatsFormat::Csv:
        return csv(records);
    case StatsFormat::Text:
        break;
    }
    return text(statisticsOf(records));
}

}  // namespace app
