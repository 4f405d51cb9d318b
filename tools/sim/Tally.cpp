// Adding matches and tallies up, and what their counts can be.
#include "tools/sim/Tally.h"

#include <limits>
#include <utility>

#include "engine/core/Assert.h"

namespace sim {

namespace {

// Counting, summing and checking for a run's tallies. The two tables pair each count's JSON name
// with a pointer to its member, so add() and overflowWith() walk the same counts in the same
// order; a count missing here would be neither summed nor checked. addMatch() feeds in one played
// match, and add() joins whole tallies. For counts from outside, overflowWith() must come before
// add(), which merely asserts that the sums fit, and impossibility() tests the tally of one option
// combination against what its matches could give.
constexpr std::pair<const char*, std::int64_t Tally::*> kCounts[] = {
    {"matches", &Tally::matches},        {"rounds", &Tally::rounds}, {"turns", &Tally::turns},
    {"cards_drawn", &Tally::cardsDrawn}, {"frames", &Tally::frames},
};
// Pointers to whole arrays of four. The names repeat those of the table above, so messages put the
// seat in front to tell them apart.
constexpr std::pair<const char*, std::int64_t (Tally::*)[4]> kSeatCounts[] = {
    {"matches", &Tally::matchesWithSeat},
    {"match_wins", &Tally::matchWins},
    {"rounds", &Tally::roundsWithSeat},
    {"round_wins", &Tally::roundWins},
};

std::string quoted(const char* name) { return std::string("\"") + name + "\""; }
std::string seatCount(int seat, std::int64_t count, const char* name) {
    return "seat " + std::to_string(seat) + " has " + std::to_string(count) + " " + quoted(name);
}

// Whether the seats' counts add up past limit; sum is their sum, or the largest count when that
// does not fit.
bool sumAbove(const std::int64_t (&counts)[4], int players, std::int64_t limit, std::int64_t& sum) {
    sum = 0;
    for (int seat = 0; seat < players; ++seat) {
        // Seats that each pass their own check can still overflow together: 5e18 and 5e18 are past
        // 64 bits. With counts of zero or more, such a sum is above any limit.
        if (__builtin_add_overflow(sum, counts[seat], &sum)) {
            sum = std::numeric_limits<std::int64_t>::max();
            return true;
        }
    }
    return sum > limit;
}

}  // namespace

void Tally::addMatch(const SimulatedMatch& record, int playerCount) {
    ++matches;
    rounds += record.rounds;
    turns += record.turns;
    cardsDrawn += record.cardsDrawn;
    frames += record.frames;
    // Stops at playerCount, so a match of two adds nothing to seats 2 and 3. A match of 7 rounds
    // adds 7 to rounds and 7 to roundsWithSeat of both seats.
    for (int seat = 0; seat < playerCount; ++seat) {
        ++matchesWithSeat[seat];
        roundsWithSeat[seat] += record.rounds;
        roundWins[seat] += record.roundWins[seat];
    }
    // A negative winnerSeat means that nobody won, so the seats' wins may add up to less than
    // matches.
    if (record.winnerSeat >= 0) ++matchWins[record.winnerSeat];
}

void Tally::add(const Tally& other) {
    // Asked before the first addition, because signed overflow is undefined and a half-added tally
    // could not be taken back.
    ENGINE_ASSERT(overflowWith(other).empty(), "a tally's sum does not fit 64 bits");
    for (const auto& [name, count] : kCounts) this->*count += other.*count;
    for (const auto& [name, counts] : kSeatCounts) {
        for (int seat = 0; seat < 4; ++seat) (this->*counts)[seat] += (other.*counts)[seat];
    }
}

std::string Tally::overflowWith(const Tally& other) const {
    std::int64_t sum = 0;
    for (const auto& [name, count] : kCounts) {
        // The sum goes to a scratch variable, so neither tally changes.
        if (__builtin_add_overflow(this->*count, other.*count, &sum)) return quoted(name);
    }
    for (const auto& [name, counts] : kSeatCounts) {
        for (int seat = 0; seat < 4; ++seat) {
            if (__builtin_add_overflow((this->*counts)[seat], (other.*counts)[seat], &sum)) {
                return "seat " + std::to_string(seat) + " " + quoted(name);
            }
        }
    }
    return "";
}

std::string Tally::impossibility(int players, int turnCap) const {
    const std::string inMatches = " in " + std::to_string(matches) + " matches";
    const std::string inRounds = " in " + std::to_string(rounds) + " rounds";
    for (int seat = 0; seat < players; ++seat) {
        // Every seat at the table plays every match and round of its combination.
        if (matchesWithSeat[seat] != matches) {
            return seatCount(seat, matchesWithSeat[seat], "matches") + " where its combination has " +
                   std::to_string(matches);
        }
        if (roundsWithSeat[seat] != rounds) {
            return seatCount(seat, roundsWithSeat[seat], "rounds") + " where its combination has " +
                   std::to_string(rounds);
        }
        if (matchWins[seat] > matches) return seatCount(seat, matchWins[seat], "match_wins") + inMatches;
        if (roundWins[seat] > rounds) return seatCount(seat, roundWins[seat], "round_wins") + inRounds;
        // A match is won with its last round.
        if (roundWins[seat] < matchWins[seat]) {
            return seatCount(seat, roundWins[seat], "round_wins") + " but " + std::to_string(matchWins[seat]) + " " +
                   quoted("match_wins");
        }
    }
    // Wins that fit seat by seat can be too many together: in 4 matches, 3 and 2 wins make 5.
    std::int64_t sum = 0;
    if (sumAbove(matchWins, players, matches, sum)) {
        return "seats have " + std::to_string(sum) + " " + quoted("match_wins") + inMatches;
    }
    if (sumAbove(roundWins, players, rounds, sum)) {
        return "seats have " + std::to_string(sum) + " " + quoted("round_wins") + inRounds;
    }
    // The round that breaks the turn cap has one turn more.
    std::int64_t most = 0;
    // Widened before adding 1, since a cap at the largest int would overflow. With a cap of 5000,
    // 3 rounds allow 15003 turns; if the product itself overflows, no 64-bit count of turns can
    // exceed it and the check is passed over.
    const std::int64_t perRound = static_cast<std::int64_t>(turnCap) + 1;
    if (!__builtin_mul_overflow(rounds, perRound, &most) && turns > most) {
        return "has " + std::to_string(turns) + " " + quoted("turns") + inRounds + " of at most " +
               std::to_string(perRound);
    }
    return "";
}

}  // namespace sim
