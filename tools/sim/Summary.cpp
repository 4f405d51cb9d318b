// The summary as a table, as JSON, and back from JSON.
#include "tools/sim/Summary.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdarg>
#include <limits>
#include <vector>

#include "engine/core/FloatText.h"
#include "engine/core/Json.h"

namespace sim {

namespace json = engine::json;

namespace {

// Writes a run's or shard's totals as a table or as JSON, and rebuilds them from that JSON. The
// writer puts ratios, intervals and groups beside the counts, but the reader takes the counts from
// the combinations alone and adds them up itself. It then holds the sums against the shard's range
// of matches, the failure and the turn cap. All reading helpers share one error string: the first
// message written there makes the later reads return empty values, and the summary is dropped at
// the end.
double ratio(double a, std::int64_t b) { return b > 0 ? a / static_cast<double>(b) : 0.0; }
// The counts become doubles first, so 3 over 2 gives 1.5 and not 1. A divisor of 0 gives 0.0,
// which keeps NaN and infinity out of the output.
double ratio(std::int64_t a, std::int64_t b) { return ratio(static_cast<double>(a), b); }

// The attribute lets the compiler check the arguments of each call against the format. It stands
// on a declaration of its own because GCC does not accept it there on a definition.
void appendf(std::string& out, const char* format, ...) __attribute__((format(printf, 2, 3)));
// Formats twice: the first pass has no buffer and only measures, the second writes straight into
// the grown string. An empty result or a formatting error leaves out as it was.
void appendf(std::string& out, const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    // The measuring pass uses up its argument list, so the writing pass needs a copy taken
    // beforehand.
    va_list again;
    va_copy(again, arguments);
    const int length = std::vsnprintf(nullptr, 0, format, arguments);
    va_end(arguments);
    if (length > 0) {
        const std::size_t at = out.size();
        // One byte more than the text, for the zero that vsnprintf puts at the end; the second
        // resize cuts it off again.
        out.resize(at + static_cast<std::size_t>(length) + 1);
        std::vsnprintf(out.data() + at, static_cast<std::size_t>(length) + 1, format, again);
        out.resize(at + static_cast<std::size_t>(length));
    }
    va_end(again);
}

// The shortest text that reads back as this very float.
std::string shortest(float value) {
    char text[32];
    const auto written = engine::floattext::writeShortest(text, text + sizeof text, value);
    // The end comes from the returned pointer, so the buffer needs no terminating zero.
    return std::string(text, written.ptr);
}

// std::int64_t is long on some platforms and long long on others, while %lld wants exactly long
// long.
long long ll(std::int64_t value) { return static_cast<long long>(value); }

// The counts, their ratios and the seats' wins with their intervals; seatBreak goes between seats.
void appendTally(std::string& out, const Tally& t, const char* seatBreak) {
    appendf(out, "\"matches\": %lld, \"rounds\": %lld, \"turns\": %lld, \"cards_drawn\": %lld, \"frames\": %lld, ",
            ll(t.matches), ll(t.rounds), ll(t.turns), ll(t.cardsDrawn), ll(t.frames));
    // These ratios, like the win rates below, are rounded and not read back. A merge works them
    // out anew from the added counts.
    appendf(out, "\"rounds_per_match\": %.4f, \"turns_per_round\": %.4f, \"cards_drawn_per_round\": %.4f, \"seats\": [",
            ratio(t.rounds, t.matches), ratio(t.turns, t.rounds), ratio(t.cardsDrawn, t.rounds));
    bool first = true;
    for (int seat = 0; seat < 4; ++seat) {
        // In a tally of two-player matches seats 2 and 3 stay at zero and are left out. The
        // separator therefore depends on first and not on the seat number.
        if (t.matchesWithSeat[seat] == 0) continue;
        const Interval interval = wilson(t.matchWins[seat], t.matchesWithSeat[seat]);
        appendf(out,
                "%s{\"seat\": %d, \"matches\": %lld, \"match_wins\": %lld, \"win_rate\": %.5f, \"win_rate_low\": %.5f, "
                "\"win_rate_high\": %.5f, \"rounds\": %lld, \"round_wins\": %lld}",
                first ? "" : seatBreak, seat, ll(t.matchesWithSeat[seat]), ll(t.matchWins[seat]),
                ratio(t.matchWins[seat], t.matchesWithSeat[seat]), interval.low, interval.high,
                ll(t.roundsWithSeat[seat]), ll(t.roundWins[seat]));
        first = false;
    }
    out += ']';
}

// The options fields of a combination, named as on the command line.
void appendOptions(std::string& out, const MatchOptions& o) {
    appendf(out, "\"players\": %d, \"complexity\": \"%s\", \"draw_mode\": \"%s\", \"twister\": \"%s\", ",
            o.playerCount(), optionWord(o.complexity), optionWord(o.drawMode), optionWord(o.twister));
    // The target is written as the number behind its enum value, and readCombination() casts that
    // number back.
    appendf(out, "\"win\": \"%s\", \"target\": %d, ", optionWord(o.winCondition),
            static_cast<int>(o.target));
    // Only a combination with house rules names them: the summaries of matches without stay as
    // they always were.
    if (o.house != HouseRules{}) appendf(out, "\"house_rules\": \"%s\", ", houseRuleNames(o.house).c_str());
}

// The matches of each player count and strength, over the other options.
struct Group {
    int players;
    GameComplexity complexity;
    Tally tally;
};

// Goes through the combinations once and opens a new group whenever the player count or strength
// differs from the last group's. This needs everyCombination() to keep the members of a group next
// to each other; otherwise one pair would appear as several groups. The place in byCombination is
// the place in everyCombination().
std::vector<Group> groupsOf(const RunTotals& totals) {
    std::vector<Group> groups;
    const std::vector<MatchOptions>& all = everyCombination();
    for (std::size_t k = 0; k < all.size(); ++k) {
        const Tally& tally = totals.byCombination[k];
        // Skipped before a group is opened, so no group comes out empty.
        if (tally.matches == 0) continue;
        const int players = all[k].playerCount();
        if (groups.empty() || groups.back().players != players || groups.back().complexity != all[k].complexity) {
            groups.push_back({players, all[k].complexity, {}});
        }
        groups.back().tally.add(tally);
    }
    return groups;
}

// With house rules in the run: each rule's matches played with it beside those played without,
// over the run's combinations (a run cycles through all, so both halves hold the same mix of the
// other options). Derived from the combinations, so a reader need not read it back.
void appendHouseRuleEffects(std::string& out, const RunTotals& totals) {
    const std::vector<MatchOptions>& all = everyCombination();
    bool any = false;
    for (std::size_t k = 0; k < all.size() && !any; ++k) {
        any = totals.byCombination[k].matches > 0 && all[k].house != HouseRules{};
    }
    if (!any) return;
    out += ",\n \"house_rule_effects\": [";
    const char* separator = "\n  ";
    for (const HouseRuleEntry& entry : kHouseRuleEntries) {
        Tally with;
        Tally without;
        // The member pointer picks the rule's flag, so each combination lands on exactly one side.
        // One with two rules on counts as "with" under both, which means the entries overlap and
        // must not be added together.
        for (std::size_t k = 0; k < all.size(); ++k) (all[k].house.*entry.rule ? with : without).add(totals.byCombination[k]);
        appendf(out, "%s{\"rule\": \"%s\", \"with\": {", separator, entry.word);
        appendTally(out, with, ", ");
        out += "}, \"without\": {";
        appendTally(out, without, ", ");
        out += "}}";
        separator = ",\n  ";
    }
    out += ']';
}

// Reading fields, each naming what it found wrong.
class Fields {
public:
    // A null object is allowed: it comes from a member() that failed, whose message is already in
    // error and stays there.
    Fields(const json::Value* object, std::string where, std::string& error)
        : object_(object), where_(std::move(where)), error_(error) {
        if (!object_ || object_->kind != json::Value::Kind::Object) wrong("is not an object");
    }
    // Looks at the shared string, so a mistake found by another reader counts here too. Callers
    // can read several fields in a row and test once.
    bool ok() const { return error_.empty(); }

    // Returns null exactly when an error stands. While there is none, object_ is known to be an
    // object, since the constructor reports anything else.
    const json::Value* member(const char* key) {
        const json::Value* value = ok() ? object_->find(key) : nullptr;
        if (ok() && !value) wrong(std::string("has no \"") + key + "\"");
        return value;
    }
    // Both limits are allowed values. A failure returns 0 even where low is above 0, so the result
    // means something only while ok() holds.
    std::int64_t integer(const char* key, std::int64_t low, std::int64_t high) {
        const json::Value* value = member(key);
        if (!value) return 0;
        const std::optional<std::int64_t> number = value->integer();
        if (!number || *number < low || *number > high) {
            wrong(std::string("has no whole number from ") + std::to_string(low) + " to " + std::to_string(high) +
                  " in \"" + key + "\"");
            return 0;
        }
        return *number;
    }
    std::string text(const char* key) {
        const json::Value* value = member(key);
        if (value && value->kind != json::Value::Kind::String) wrong(std::string("has no text in \"") + key + "\"");
        // Empty text and a failure both return an empty string; ok() tells them apart.
        return value && ok() ? value->text : std::string();
    }
    // The index of the key's text among the choices.
    int choice(const char* key, std::initializer_list<std::string_view> choices) {
        const std::string value = text(key);
        int k = 0;
        for (std::string_view name : choices) {
            if (value == name) return k;
            ++k;
        }
        if (ok()) wrong(std::string("has an unknown \"") + key + "\": " + value);
        // 0 is also the first choice, so a caller learns of the failure from ok() alone.
        return 0;
    }
    // Keeps the first message, so an error that merely follows from it cannot replace it.
    void wrong(const std::string& what) {
        if (ok()) error_ = where_ + " " + what;
    }

private:
    const json::Value* object_;
    std::string where_;
    // Shared by all readers of one summary; empty means that nothing is wrong so far.
    std::string& error_;
};

constexpr std::int64_t kMost = std::numeric_limits<std::int64_t>::max();
// Bounds the matches, shard index and shard count to 31 bits. ShardPlace::of() multiplies matches
// by index, and with both below 2^31 the product stays below 2^62 and fits std::int64_t. The bound
// also lets index and count be cast to int.
constexpr std::int64_t kMostMatches = std::numeric_limits<std::int32_t>::max();

// fields must have been built on the same error string, since the result is read from error. Seats
// that the list leaves out keep their zeros, which is how the writer treats a seat without
// matches.
bool readSeats(Fields& fields, const std::string& where, int players, Tally& tally, std::string& error) {
    const json::Value* seats = fields.member("seats");
    if (seats && seats->kind != json::Value::Kind::Array) fields.wrong("has no list of \"seats\"");
    if (!fields.ok()) return false;
    bool seen[4] = {false, false, false, false};
    for (std::size_t k = 0; k < seats->items.size() && error.empty(); ++k) {
        Fields entry(&seats->items[k], where + " seat entry " + std::to_string(k + 1), error);
        // A two-player combination takes seats 0 and 1 only. After a failed read the seat is 0,
        // which still lies inside the arrays, and the loop ends behind this entry.
        const auto seat = static_cast<std::size_t>(entry.integer("seat", 0, players - 1));
        if (entry.ok() && seen[seat]) entry.wrong("repeats seat " + std::to_string(seat));
        seen[seat] = true;
        tally.matchesWithSeat[seat] = entry.integer("matches", 0, kMost);
        tally.matchWins[seat] = entry.integer("match_wins", 0, kMost);
        tally.roundsWithSeat[seat] = entry.integer("rounds", 0, kMost);
        tally.roundWins[seat] = entry.integer("round_wins", 0, kMost);
    }
    return error.empty();
}

// One entry of "combinations" into its place in the totals, which goes on the end of order.
bool readCombination(const json::Value& item, std::size_t number, RunTotals& totals, std::vector<std::size_t>& order,
                     std::string& error) {
    const std::string where = "combination " + std::to_string(number + 1);
    Fields fields(&item, where, error);
    MatchOptions o;
    const std::int64_t players = fields.integer("players", 2, 4);
    // A count of 3 passes the range above and becomes two players here, so the test of players
    // further down is what refuses it.
    o.players = players == 4 ? kGameMode4Players : kGameMode2Players;
    // The words count from 0 and the enum from 1: the third word is choice 2 and becomes the value
    // 3.
    o.complexity =
        static_cast<GameComplexity>(1 + fields.choice("complexity", {kComplexityWords[0], kComplexityWords[1],
                                                                     kComplexityWords[2], kComplexityWords[3]}));
    o.drawMode = fields.choice("draw_mode", {kDrawModeWords[0], kDrawModeWords[1]}) == 0 ? kGameDrawModeDrawOnly
                                                                              : kGameDrawModeDrawAndPlay;
    o.twister = fields.choice("twister", {kTwisterModeWords[0], kTwisterModeWords[1]}) == 0 ? kGameTwisterEnabled
                                                                                 : kGameTwisterDisabled;
    o.winCondition = fields.choice("win", {kWinConditionWords[0], kWinConditionWords[1]}) == 0 ? kGameWinConditionScore
                                                                                    : kGameWinConditionRounds;
    // The range is only a first sieve. Whether the target goes with the other options shows in the
    // index looked up below.
    o.target = static_cast<GameTypeDetails>(fields.integer("target", 1, 1000));
    // Written only for a combination with house rules.
    if (fields.ok() && item.find("house_rules")) {
        const std::string names = fields.text("house_rules");
        if (fields.ok() && (names.empty() || !readHouseRuleNames(names, o.house)))
            fields.wrong("has unknown \"house_rules\": " + names);
    }
    // Failed reads leave the first choices in o, and those could name a real combination, so the
    // lookup must not go ahead with them.
    if (!fields.ok()) return false;
    const std::size_t index = combinationIndex(o);
    if (players == 3 || index >= everyCombination().size()) {
        fields.wrong("is no combination of the game's options");
        return false;
    }
    Tally& tally = totals.byCombination[index];
    // A combination is read with at least 1 match, so a count other than 0 means that an earlier
    // entry filled this place.
    if (tally.matches != 0) fields.wrong("repeats an earlier combination");
    order.push_back(index);
    tally.matches = fields.integer("matches", 1, kMost);
    tally.rounds = fields.integer("rounds", 0, kMost);
    tally.turns = fields.integer("turns", 0, kMost);
    tally.cardsDrawn = fields.integer("cards_drawn", 0, kMost);
    tally.frames = fields.integer("frames", 0, kMost);
    return readSeats(fields, where, static_cast<int>(players), tally, error);
}

// Every round and match of a sound run ended, with a winner; a broken run's last one may not have.
void checkEveryEnd(const RunTotals& totals, std::string& error) {
    // Allows for the one match and round that a failure may have cut short: with 10 matches a
    // broken run needs 9 match wins, a sound one all 10.
    const std::int64_t unended = totals.failure.empty() ? 0 : 1;
    const std::string ended = unended ? ", all but the broken one ended" : " that all ended";
    std::int64_t matchWins = 0;
    std::int64_t roundWins = 0;
    for (int seat = 0; seat < 4; ++seat) {
        matchWins += totals.matchWins[seat];
        roundWins += totals.roundWins[seat];
    }
    // These are lower bounds, tried in turn, and the first one missed gives the message.
    if (totals.rounds < totals.matches - unended) {
        error = "the summary has " + std::to_string(totals.rounds) + " \"rounds\" in " +
                std::to_string(totals.matches) + " matches" + ended;
    } else if (matchWins < totals.matches - unended) {
        error = "the summary has " + std::to_string(matchWins) + " \"match_wins\" in " +
                std::to_string(totals.matches) + " matches" + ended;
    } else if (roundWins < totals.rounds - unended) {
        error = "the summary has " + std::to_string(roundWins) + " \"round_wins\" in " + std::to_string(totals.rounds) +
                " rounds" + ended;
    }
}

}  // namespace

// mergeShards() compares these identities to tell whether shards belong together, so a setting
// that changes the matches has to show in one of the fields.
RunIdentity RunIdentity::of(const RunConfig& config) {
    RunIdentity identity;
    identity.seed = config.seed;
    identity.matches = config.matches;
    // A run with fixed options is named by them. One that cycles is named by what it cycles over,
    // plus what it holds fixed: the house rules and the player count. Without those additions two
    // different runs could carry the same text.
    if (!config.cyclesOptions()) {
        identity.options = config.options.describe();
    } else {
        identity.options = config.allHouseRules ? "all option and house rule combinations" : "all option combinations";
        if (!config.allHouseRules && config.options.house != HouseRules{})
            identity.options += ", house rules " + houseRuleNames(config.options.house);
        if (!config.bothPlayerCounts)
            identity.options = std::to_string(config.options.playerCount()) + " players, " + identity.options;
    }
    identity.human = humanPlayName(config.human);
    identity.frameTime = config.frameTime;
    identity.turnCap = config.turnCap;
    identity.checks = config.checkInvariants;
    return identity;
}

// index counts from 1, count must not be 0, and end is the first match after the shard. One
// shard's end and the next one's first come from the same product, so no match is lost or doubled
// by rounding: 10 matches in 3 shards give 0 to 3, 3 to 6 and 6 to 10. With more shards than
// matches some are empty; 2 matches in 3 shards give 0 to 0, 0 to 1 and 1 to 2.
ShardPlace ShardPlace::of(std::int64_t matches, int index, int count) {
    return {index, count, matches * (index - 1) / count, matches * index / count};
}

// end is exclusive: 3 and 6 give "matches 3 to 5", 5 and 6 give "match 5".
std::string matchesInWords(std::int64_t first, std::int64_t end) {
    if (end <= first) return "no match";
    return first + 1 == end ? "match " + std::to_string(first)
                            : "matches " + std::to_string(first) + " to " + std::to_string(end - 1);
}

// The Wilson score interval at 95%. Unlike the plain p plus or minus an error, it keeps a width
// when the wins are none or all: 0 wins in 10 give 0 to about 0.28. Without trials p would be 0
// divided by 0, so that case returns zeros.
Interval wilson(std::int64_t wins, std::int64_t trials) {
    if (trials == 0) return {0.0, 0.0};
    const double z = 1.959964;
    const double n = static_cast<double>(trials);
    const double p = static_cast<double>(wins) / n;
    const double denominator = 1.0 + z * z / n;
    const double centre = (p + z * z / (2.0 * n)) / denominator;
    const double half = z * std::sqrt(p * (1.0 - p) / n + z * z / (4.0 * n * n)) / denominator;
    return {centre - half, centre + half};
}

// Of what is written here, summaryFromJson() needs "run", "shard", "combinations", "failure" and
// "failed_match". A change to one of those has to be made in the reader too, while the other parts
// can change alone.
std::string toJson(const Summary& summary) {
    const RunIdentity& run = summary.run;
    const RunTotals& totals = summary.totals;
    std::string out = "{\"run\": {";
    appendf(out, "\"seed\": %llu, \"matches\": %lld, \"options\": ", static_cast<unsigned long long>(run.seed),
            ll(run.matches));
    engine::json::appendString(out, run.options);
    out += ", \"human\": ";
    engine::json::appendString(out, run.human);
    // The frame time is part of the identity that a merge compares for equality. Rounded to fixed
    // digits it could read back as another float, and shards could differ from a run made in one
    // piece.
    appendf(out, ", \"frame_time\": %s, \"turn_cap\": %d, \"checks\": %s},\n", shortest(run.frameTime).c_str(),
            run.turnCap, run.checks ? "true" : "false");
    appendf(out, " \"shard\": {\"index\": %d, \"count\": %d, \"first_match\": %lld, \"end_match\": %lld},\n ",
            summary.shard.index, summary.shard.count, ll(summary.shard.first), ll(summary.shard.end));
    appendTally(out, totals, ",\n  ");
    out += ",\n \"groups\": [";
    const char* separator = "\n  ";
    for (const Group& group : groupsOf(totals)) {
        appendf(out, "%s{\"players\": %d, \"complexity\": \"%s\", ", separator, group.players,
                optionWord(group.complexity));
        appendTally(out, group.tally, ", ");
        out += '}';
        separator = ",\n  ";
    }
    out += "],\n \"combinations\": [";
    separator = "\n  ";
    const std::vector<MatchOptions>& all = everyCombination();
    for (std::size_t k = 0; k < all.size(); ++k) {
        // Left out rather than written with zeros: the reader refuses a combination with fewer
        // than 1 match.
        if (totals.byCombination[k].matches == 0) continue;
        out += separator;
        out += '{';
        appendOptions(out, all[k]);
        appendTally(out, totals.byCombination[k], ", ");
        out += '}';
        separator = ",\n  ";
    }
    out += ']';
    appendHouseRuleEffects(out, totals);
    out += ",\n \"failure\": ";
    if (totals.failure.empty()) {
        // Both keys are written even for a sound run, because the reader takes a missing one for
        // an error.
        out += "null, \"failed_match\": null}\n";
    } else {
        engine::json::appendString(out, totals.failure);
        appendf(out, ", \"failed_match\": %lld}\n", ll(totals.failedMatch));
    }
    return out;
}

void printTable(std::FILE* out, const Summary& summary, const Speed& speed) {
    const RunTotals& totals = summary.totals;
    std::fprintf(out, "spectra-sim: %lld matches, seed %llu, %s, human plays %s%s", ll(totals.matches),
                 static_cast<unsigned long long>(summary.run.seed), summary.run.options.c_str(),
                 summary.run.human.c_str(), summary.run.checks ? "" : ", no checks");
    // For a shard, the count at the start of the line is what it played, and the one here is the
    // size of the whole run.
    if (summary.shard.count > 1) {
        std::fprintf(out, ", shard %d/%d (%s of %lld)", summary.shard.index, summary.shard.count,
                     matchesInWords(summary.shard.first, summary.shard.end).c_str(), ll(summary.run.matches));
    }
    std::fprintf(out, "\n\n%-6s %-10s %8s %8s %18s %11s %8s\n", "seat", "plays", "matches", "won", "win rate (95%)",
                 "rounds won", "rate");
    for (int seat = 0; seat < 4; ++seat) {
        if (totals.matchesWithSeat[seat] == 0) continue;
        const Interval interval = wilson(totals.matchWins[seat], totals.matchesWithSeat[seat]);
        std::fprintf(out, "%-6d %-10s %8lld %8lld %5.1f%% [%4.1f, %4.1f] %11lld %7.1f%%\n", seat,
                     seat == 0 ? "human" : "computer", ll(totals.matchesWithSeat[seat]), ll(totals.matchWins[seat]),
                     100.0 * ratio(totals.matchWins[seat], totals.matchesWithSeat[seat]), 100.0 * interval.low,
                     100.0 * interval.high, ll(totals.roundWins[seat]),
                     100.0 * ratio(totals.roundWins[seat], totals.roundsWithSeat[seat]));
    }
    // Two times are in use: this one, from speed, gives the rates per second, while the time per
    // turn further down comes from the seconds in the totals.
    const double wall = speed.seconds;
    std::fprintf(out, "\n%-26s %12.2f\n", "rounds per match", ratio(totals.rounds, totals.matches));
    std::fprintf(out, "%-26s %12.2f\n", "turns per round", ratio(totals.turns, totals.rounds));
    std::fprintf(out, "%-26s %12.2f\n", "cards drawn per round", ratio(totals.cardsDrawn, totals.rounds));
    std::fprintf(out, "%-26s %12.2f\n", "frames per turn", ratio(totals.frames, totals.turns));
    std::fprintf(out, "%-26s %12d\n", "workers", speed.workers);
    std::fprintf(out, "%-26s %12.0f\n", "rounds per second", wall > 0 ? static_cast<double>(totals.rounds) / wall : 0.0);
    std::fprintf(out, "%-26s %12.0f\n", "matches per second", wall > 0 ? static_cast<double>(totals.matches) / wall : 0.0);
    // Per worker: the rules' own speed, whatever the number of workers.
    std::fprintf(out, "%-26s %12.3f\n", "microseconds per turn", ratio(totals.seconds * 1e6, totals.turns));
    std::fprintf(out, "%-26s %12.3f\n", "seconds", wall);
}

// Reads the run first, then the shard, the combinations and the failure, as the later checks need
// the earlier values. After an error the remaining steps do little or nothing, and the return at
// the end drops what was filled in.
std::optional<Summary> summaryFromJson(std::string_view text, std::string& error) {
    // An empty string means "no error" to every reader below, so a message left from an earlier
    // call would make them all fail.
    error.clear();
    const std::optional<json::Value> root = json::parse(text, error);
    if (!root) {
        error = "not JSON: " + error;
        return std::nullopt;
    }
    Summary summary;
    Fields top(&*root, "the summary", error);

    Fields run(top.member("run"), "its \"run\"", error);
    summary.run.seed = static_cast<std::uint64_t>(run.integer("seed", 0, kMost));
    summary.run.matches = run.integer("matches", 1, kMostMatches);
    summary.run.options = run.text("options");
    summary.run.human = run.text("human");
    const json::Value* frameTime = run.member("frame_time");
    if (frameTime && !frameTime->single()) run.wrong("has no number in \"frame_time\"");
    // ok() here means that the member exists and holds a number, which both dereferences need.
    if (run.ok()) summary.run.frameTime = *frameTime->single();
    // Written as a negated >= so that a NaN would be refused as well.
    if (run.ok() && !(summary.run.frameTime >= HeadlessTable::kShortestFrameTime)) {
        run.wrong("has no frame time of " + shortest(HeadlessTable::kShortestFrameTime) +
                  " s or more in \"frame_time\"");
    }
    summary.run.turnCap = static_cast<int>(run.integer("turn_cap", 1, std::numeric_limits<int>::max()));
    const json::Value* checks = run.member("checks");
    if (checks && checks->kind != json::Value::Kind::Bool) run.wrong("has no true or false in \"checks\"");
    summary.run.checks = checks && checks->boolean;

    Fields shard(top.member("shard"), "its \"shard\"", error);
    ShardPlace& place = summary.shard;
    place.index = static_cast<int>(shard.integer("index", 1, kMostMatches));
    place.count = static_cast<int>(shard.integer("count", 1, kMostMatches));
    place.first = shard.integer("first_match", 0, kMost);
    place.end = shard.integer("end_match", 0, kMost);
    const std::string name = std::to_string(place.index) + "/" + std::to_string(place.count);
    if (shard.ok() && place.index > place.count) shard.wrong("is no shard: " + name);
    if (shard.ok()) {
        // Works the range out again from index and count and accepts no other, so the sweep in
        // mergeShards() meets only ranges cut by the same rule. ok() also means that count is at
        // least 1, and so the division is defined.
        const ShardPlace expected = ShardPlace::of(summary.run.matches, place.index, place.count);
        if (expected.first != place.first || expected.end != place.end) {
            shard.wrong("does not hold the matches of shard " + name + " of a run of " +
                        std::to_string(summary.run.matches));
        }
    }

    RunTotals& totals = summary.totals;
    const json::Value* combinations = top.member("combinations");
    if (combinations && combinations->kind != json::Value::Kind::Array) top.wrong("has no list of \"combinations\"");
    std::vector<std::size_t> order;  // the combinations as the file lists them
    // top.ok() comes first in the condition, because combinations may be null or no list once an
    // error stands.
    for (std::size_t k = 0; top.ok() && k < combinations->items.size(); ++k) {
        if (!readCombination(combinations->items[k], k, totals, order, error)) break;
    }
    // Fills the run's own counts, since those at the top of the file are not read. Each addition
    // is tested beforehand, as signed overflow is undefined in C++.
    for (const Tally& tally : totals.byCombination) {
        if (!error.empty()) break;
        const std::string overflow = totals.overflowWith(tally);
        if (!overflow.empty()) {
            error = "the summary's combinations add up past " + std::to_string(kMost) + " in " + overflow;
        } else {
            totals.add(tally);
        }
    }

    const json::Value* failure = top.member("failure");
    const json::Value* failedMatch = top.member("failed_match");
    if (top.ok() && failure->kind == json::Value::Kind::String) {
        totals.failure = failure->text;
        // A failed match that is missing its whole number becomes -1. That lies before any shard's
        // first match, so the range test below refuses it.
        totals.failedMatch = failedMatch->integer().value_or(-1);
        if (totals.failure.empty() || totals.failedMatch < place.first || totals.failedMatch >= place.end) {
            top.wrong("has a failure without a match of its shard");
        }
    } else if (top.ok() && (failure->kind != json::Value::Kind::Null || failedMatch->kind != json::Value::Kind::Null)) {
        top.wrong("has neither a failure nor null in \"failure\" and \"failed_match\"");
    }
    // A shard plays its matches to the end, or to its first broken one.
    const std::int64_t played = (totals.failure.empty() ? place.end : totals.failedMatch + 1) - place.first;
    // A shard of matches 100 to 199 that broke in match 141 has to add up to 42 matches; without a
    // failure it has to reach 100.
    if (top.ok() && totals.matches != played) {
        top.wrong("adds up to " + std::to_string(totals.matches) + " matches where shard " + name + " played " +
                  std::to_string(played));
    }
    // Goes through order and not through byCombination, so the number in the message is the
    // entry's place in the file.
    for (std::size_t k = 0; top.ok() && k < order.size(); ++k) {
        const std::string impossible = totals.byCombination[order[k]].impossibility(
            everyCombination()[order[k]].playerCount(), summary.run.turnCap);
        if (!impossible.empty()) error = "combination " + std::to_string(k + 1) + " " + impossible;
    }
    // Left until the failure is known, because a broken run is allowed one unfinished end.
    if (top.ok()) checkEveryEnd(totals, error);
    if (!error.empty()) return std::nullopt;
    return summary;
}

}  // namespace sim
