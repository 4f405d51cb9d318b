// Shards into their run: one identity, matches covered once, added up in match order.
#include "tools/sim/ShardMerge.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace sim {

namespace {

// How b differs from a, in the first field that does.
std::string difference(const RunIdentity& a, const RunIdentity& b) {
    // x is the value expected and y the one found, so seeds 7 and 9 give "seed 9, not 7".
    auto pair = [](const std::string& name, const std::string& x, const std::string& y) {
        return name + " " + y + ", not " + x;
    };
    if (a.seed != b.seed) return pair("seed", std::to_string(a.seed), std::to_string(b.seed));
    if (a.matches != b.matches) return pair("matches", std::to_string(a.matches), std::to_string(b.matches));
    if (a.options != b.options) return pair("options", a.options, b.options);
    if (a.human != b.human) return pair("human", a.human, b.human);
    if (a.frameTime != b.frameTime) return pair("frame time", std::to_string(a.frameTime), std::to_string(b.frameTime));
    if (a.turnCap != b.turnCap) return pair("turn cap", std::to_string(a.turnCap), std::to_string(b.turnCap));
    // The last field needs no test, because the caller asks only about identities already found
    // unequal. Two equal ones would still be reported as differing here.
    return pair("checks", a.checks ? "on" : "off", b.checks ? "on" : "off");
}

std::string named(const ShardFile& shard) {
    return shard.name + " (shard " + std::to_string(shard.summary.shard.index) + "/" +
           std::to_string(shard.summary.shard.count) + ")";
}

}  // namespace

// Compares the identities, then sorts its own copy of the shards by first match and sweeps over
// them once. A shard has to start exactly at covered: further on means a gap, further back an
// overlap. With shards 0 to 2 and 6 to 9 of a run of 10, the sweep stops at the second with
// "matches 3 to 5 are in no shard".
std::optional<Summary> mergeShards(std::vector<ShardFile> shards, std::string& error) {
    if (shards.empty()) {
        error = "no shards to merge";
        return std::nullopt;
    }
    // This refers into the vector, so after the sort it may name another shard's identity. By then
    // the loop below has found them all equal.
    const RunIdentity& run = shards.front().summary.run;
    for (const ShardFile& shard : shards) {
        if (!(shard.summary.run == run)) {
            error = shard.name + " is not of the run of " + shards.front().name + ": " +
                    difference(run, shard.summary.run);
            return std::nullopt;
        }
    }
    std::stable_sort(shards.begin(), shards.end(), [](const ShardFile& a, const ShardFile& b) {
        return a.summary.shard.first < b.summary.shard.first;
    });

    // The result is placed as shard 1 of 1, which covers the run from match 0 to its end.
    Summary whole{run, ShardPlace::of(run.matches, 1, 1), {}};
    std::int64_t covered = 0;  // every match before this is in exactly one shard so far
    const ShardFile* last = nullptr;
    for (const ShardFile& shard : shards) {
        const ShardPlace& place = shard.summary.shard;
        if (place.first == place.end) continue;  // an empty shard holds no match
        if (place.first > covered) {
            error = matchesInWords(covered, place.first) + " are in no shard";
            return std::nullopt;
        }
        // Since no first match is read below 0, covered has moved by now and last points to the
        // shard that moved it.
        if (place.first < covered) {
            error = matchesInWords(place.first, std::min(covered, place.end)) + " are in two shards: " + named(*last) +
                    " and " + named(shard);
            return std::nullopt;
        }
        // After a broken shard nothing is added.
        const std::string overflow =
            whole.totals.failure.empty() ? whole.totals.overflowWith(shard.summary.totals) : std::string();
        if (!overflow.empty()) {
            error = named(shard) + " adds up past " + std::to_string(std::numeric_limits<std::int64_t>::max()) +
                    " in " + overflow + " with the shards before it";
            return std::nullopt;
        }
        whole.totals.append(shard.summary.totals);
        // This moves on even behind a broken shard, so the later ones are still checked for gaps
        // and overlaps.
        covered = place.end;
        last = &shard;
    }
    // The loop finds a gap only in front of a shard. This finds one after the last, or a run whose
    // shards are all empty.
    if (covered < run.matches) {
        error = matchesInWords(covered, run.matches) + " are in no shard";
        return std::nullopt;
    }
    return whole;
}

int mergeCommand(int count, char** files) {
    auto refuse = [](const std::string& message) {
        std::fprintf(stderr, "spectra-sim merge: %s\n", message.c_str());
        return 2;
    };
    if (count == 0) return refuse("usage: spectra-sim merge FILE... (the --json summaries of a run's shards)");
    std::vector<ShardFile> shards;
    for (int k = 0; k < count; ++k) {
        std::ifstream in(files[k], std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        // Tested after the copy, which shows a file that did not open. An empty file gets past
        // this and is left to the JSON reader.
        if (!in) return refuse(std::string("cannot read ") + files[k] + ": " + std::strerror(errno));
        std::string error;
        std::optional<Summary> summary = summaryFromJson(text.str(), error);
        if (!summary) return refuse(std::string(files[k]) + ": " + error);
        shards.push_back({files[k], std::move(*summary)});
    }
    std::string error;
    const std::optional<Summary> whole = mergeShards(std::move(shards), error);
    if (!whole) return refuse(error);
    // The JSON goes to standard output for a broken run too; only the exit code and the line on
    // standard error differ.
    std::fputs(toJson(*whole).c_str(), stdout);
    if (!whole->totals.failure.empty()) {
        std::fprintf(stderr, "spectra-sim: BROKEN: %s\n", whole->totals.failure.c_str());
        return 1;
    }
    return 0;
}

}  // namespace sim
