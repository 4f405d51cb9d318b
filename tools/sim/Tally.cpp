// Adding matches and tallies up.
#include "tools/sim/Tally.h"

namespace sim {

// playerCount must not exceed 4, the size of the per-seat arrays.
void Tally::addMatch(const MatchRecord& record, int playerCount) {
    ++matches;
    rounds += record.rounds;
    turns += record.turns;
    cardsDrawn += record.cardsDrawn;
    frames += record.frames;
    for (int seat = 0; seat < playerCount; ++seat) {
        ++matchesWithSeat[seat];
        // Seats past playerCount gain nothing: a 2-player match of 5 rounds and a 4-player one of
        // 7 give seat 0 12 rounds, seat 3 only 7.
        roundsWithSeat[seat] += record.rounds;
        roundWins[seat] += record.roundWins[seat];
    }
    // A negative winnerSeat counts as a match without a win.
    if (record.winnerSeat >= 0) ++matchWins[record.winnerSeat];
}

// A new field must be summed here too, or merged totals lose it.
void Tally::add(const Tally& other) {
    matches += other.matches;
    rounds += other.rounds;
    turns += other.turns;
    cardsDrawn += other.cardsDrawn;
    frames += other.frames;
    for (int seat = 0; seat < 4; ++seat) {
        matchWins[seat] += other.matchWins[seat];
        roundWins[seat] += other.roundWins[seat];
        matchesWithSeat[seat] += other.matchesWithSeat[seat];
        roundsWithSeat[seat] += other.roundsWithSeat[seat];
    }
}

}  // namespace sim
