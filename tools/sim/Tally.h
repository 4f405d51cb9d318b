// What a set of matches did, in whole numbers only: sums that come out the same whatever order
// the matches were played and added in, so a run split over processes or machines adds up exactly.
#pragma once

#include <cstdint>
#include <string>
#include <type_traits>

#include "tools/sim/HeadlessTable.h"

namespace sim {

struct Tally {
    std::int64_t matches = 0;
    std::int64_t rounds = 0;
    std::int64_t turns = 0;
    std::int64_t cardsDrawn = 0;
    std::int64_t frames = 0;
    std::int64_t matchWins[4] = {0, 0, 0, 0};
    std::int64_t roundWins[4] = {0, 0, 0, 0};
    std::int64_t matchesWithSeat[4] = {0, 0, 0, 0};  // matches in which the seat was at the table
    std::int64_t roundsWithSeat[4] = {0, 0, 0, 0};

    void addMatch(const SimulatedMatch& record, int playerCount);
    // Every sum must fit: ask overflowWith() first where the counts come from outside.
    void add(const Tally& other);
    // The first count whose sum with other's would not fit 64 bits, named as the JSON names it
    // ("\"turns\"", "seat 2 \"round_wins\""); "" when every sum fits.
    std::string overflowWith(const Tally& other) const;
    // What no run could have produced in the tally of one option combination (players at the
    // table, rounds of at most turnCap turns), as "seat 1 has 5 \"match_wins\" in 4 matches"; ""
    // when a run could have.
    std::string impossibility(int players, int turnCap) const;
    bool operator==(const Tally&) const = default;
};

// Worker processes hand tallies over as bytes.
static_assert(std::is_trivially_copyable_v<Tally>);

}  // namespace sim
