// A run's summary: what identifies the run, which of its matches were played, and what they did;
// written as a table for people or as JSON, and read back from JSON to merge a run's shards.
#pragma once

#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>

#include "tools/sim/MatchRunner.h"

namespace sim {

// Everything that decides what the matches of a run do: two shards with equal identities are
// parts of one run.
struct RunIdentity {
    std::uint64_t seed = 1;
    std::int64_t matches = 0;
    std::string options;  // "4 players, hard, ..." or "all option combinations"
    std::string human;
    float frameTime = 0.5f;
    int turnCap = 5000;
    bool checks = true;

    static RunIdentity of(const RunConfig& config);
    bool operator==(const RunIdentity&) const = default;
};

// Shard index of count (from 1): the matches first to end - 1 of the run, by match number.
struct ShardPlace {
    int index = 1;
    int count = 1;
    std::int64_t first = 0;
    std::int64_t end = 0;

    static ShardPlace of(std::int64_t matches, int index, int count);
};

struct Summary {
    RunIdentity run;
    ShardPlace shard;
    RunTotals totals;
};

// Matches first to end - 1 in words: "no match", "match 4", "matches 4 to 7".
std::string matchesInWords(std::int64_t first, std::int64_t end);

// How fast the matches went, which is no part of what they did.
struct Speed {
    double seconds = 0.0;  // on the clock, from the first match to the last
    int workers = 1;
};

// Wilson's score interval for a proportion at 95%.
struct Interval {
    double low;
    double high;
};
Interval wilson(std::int64_t wins, std::int64_t trials);

// The same summary gives the same bytes, however its matches were shared out.
std::string toJson(const Summary& summary);
void printTable(std::FILE* out, const Summary& summary, const Speed& speed);
// Reads what toJson wrote; on bad input the result is empty and error says what is wrong.
std::optional<Summary> summaryFromJson(std::string_view text, std::string& error);

}  // namespace sim
