// The expert computer's choice of card: it deals the cards it has not seen into the other hands
// and the pile many times, consistent with its memory of the round, plays each card it may play
// out to the round's end in every such world, and keeps the card (and colour) whose rounds end best
// for the match as it stands.
#pragma once

#include <cstdint>
#include <vector>

#include "rules/ExpertMemory.h"
#include "rules/ExpertWorld.h"
#include "rules/QVCGameInfo.h"

namespace expert {

// Bounded by playouts, so that one position always gives one choice; the time is only a guard.
struct Budget {
    int playouts = 8000;
    double seconds = 0.04;
    int movesPerPlayout = 400;  // a round still running then counts as won by nobody
};

// The round as one seat sees it: its own hand in hand order, the other hands' sizes and what it
// remembers of them, and the cards it has not seen, to be dealt into them and the pile.
struct View {
    World known;  // the other hands and the pile still empty
    int seat = 0;
    std::vector<Memory::Group> groups[World::kMostSeats];  // the other seats' hands as remembered
    int sizes[World::kMostSeats] = {};
    std::vector<Kind> unseen;
    // For the worth of a round's end.
    GameWinConditionType winCondition = kGameWinConditionScore;
    int target = 250;
    int scores[World::kMostSeats] = {};
};

// drew: draw and play, and the seat has drawn this turn.
View viewOf(const QVCGameInfo& game, int seat, const Memory& memory, bool drew);
// The view with the unseen cards dealt: each remembered group from the kinds it may hold while
// the unseen cards have such, the rest into the pile.
void sampleWorld(const View& view, Rng& rng, World& out);
// How good the round's end is for the seat: its win is worth more the nearer it brings the target.
double worthOf(const View& view, const World& end);

struct Choice {
    int position = -1;                   // in the seat's hand; -1: nothing may be played
    CardColor colour = kCardColorBlack;  // named for a wild or draw four
};
Choice choose(const View& view, std::uint64_t seed, const Budget& budget);

}  // namespace expert
