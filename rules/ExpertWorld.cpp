// One round on small integers, as the match controller plays it.
#include "rules/ExpertWorld.h"

#include <algorithm>

namespace expert {

namespace {

// Plays a round by changing one world in place, with hands, pile and discards as plain arrays of
// kinds. playOut repeats move, which settles a stacked draw, plays the card hardChoice picks,
// draws or passes. play carries out a card's whole effect and leaves current at the seat to move
// next; it can call itself through askForJumpIn when another seat holds the same card. Cards enter
// a hand through deal, and afterDraw then decides whether the turn goes on. The hands, the pile,
// the top card and the colour in force must be set before the first move.
bool isJumpInCard(CardValue value) {
    return value <= kCardValue9 || value == kCardValueSkip || value == kCardValueReverse;
}

}  // namespace

// Black cards are counted but not compared. A tie goes to the earlier of green, red, yellow and
// blue, so two green and two red cards give green, as does a hand with no coloured card.
CardColor World::colourFor(int seat) const {
    int counts[kCardColorBlue + 1] = {};
    for (int k = 0; k < handSize[seat]; ++k) ++counts[colourOf(hands[seat][k])];
    CardColor chosen = kCardColorGreen;
    for (CardColor c : {kCardColorRed, kCardColorYellow, kCardColorBlue}) {
        if (counts[c] > counts[chosen]) chosen = c;
    }
    return chosen;
}

// Other hands holding a 7, a draw two and a wild give 7 + 20 + 30 = 57.
int World::pointsFor(int seat) const {
    int total = 0;
    for (int s = 0; s < seats; ++s) {
        if (s == seat) continue;
        for (int k = 0; k < handSize[s]; ++k) total += pointsOf(hands[s][k]);
    }
    return total;
}

int World::positionOf(int seat, Kind kind) const {
    for (int k = 0; k < handSize[seat]; ++k) {
        if (hands[seat][k] == kind) return k;
    }
    return -1;
}

// The hard computer's order of preference, played on kinds.
int World::hardChoice(int seat, CardColor& named) const {
    const Kind* hand = hands[seat];
    const int size = handSize[seat];
    auto firstOf = [&](CardValue value) {
        for (int k = 0; k < size; ++k) {
            if (valueOf(hand[k]) == value && takes(hand[k])) return k;
        }
        return -1;
    };
    auto chosen = [&](int k) {
        if (namesAColour(valueOf(hand[k]))) named = colourFor(seat);
        return k;
    };
    int first = -1;
    for (int k = 0; k < size && first < 0; ++k) {
        if (takes(hand[k])) first = k;
    }
    if (first < 0) return -1;
    // Attack when the next seat is about to go out.
    if (handSize[seatAfter(seat, 1)] < 3) {
        for (CardValue value : {kCardValueDraw2, kCardValueSkip, kCardValueReverse, kCardValueWild, kCardValueDraw4}) {
            if (int k = firstOf(value); k >= 0) return chosen(k);
        }
    }
    // A seat already shielded holds its twister back; the last line still plays it when nothing
    // else can go.
    if (shielded != seat) {
        if (int k = firstOf(kCardValueTwister); k >= 0) return k;
    }
    // A match in colour is enough for fits, so the value is not looked at.
    for (int k = 0; k < size; ++k) {
        if (colourOf(hand[k]) == colour) return k;
    }
    if (!namesAColour(valueOf(top))) {
        if (int k = firstOf(valueOf(top)); k >= 0) return k;
    }
    if (int k = firstOf(kCardValueWild); k >= 0) return chosen(k);
    if (int k = firstOf(kCardValueDraw4); k >= 0) return chosen(k);
    return chosen(first);
}

// The last card moves into the gap, so the hand's order changes and positions found earlier no
// longer hold.
void World::remove(int seat, int position) {
    Kind* hand = hands[seat];
    hand[position] = hand[--handSize[seat]];
}

// Returns how many cards were dealt, which is fewer than count when the pile runs out even after
// the refill. Kinds carry no named colour, so a wild goes back blank.
int World::deal(int seat, int count, Rng& rng) {
    if (pileSize < count && discardCount > kDiscardsKeptOnRefill) {
        // The older discards go back; the top card and those just under it stay on show.
        const int back = discardCount - kDiscardsKeptOnRefill;
        for (int k = 0; k < back; ++k) pile[pileSize++] = discards[k];
        std::copy(discards + back, discards + discardCount, discards);
        discardCount = kDiscardsKeptOnRefill;
    }
    int dealt = 0;
    for (; dealt < count && pileSize > 0; ++dealt) {
        // A random position is taken at each draw, so the pile needs no shuffling.
        const int at = rng.below(pileSize);
        hands[seat][handSize[seat]++] = pile[at];
        pile[at] = pile[--pileSize];
    }
    return dealt;
}

void World::pileDraw(int seat, Rng& rng) {
    if (!house.drawToPlay) {
        deal(seat, 1, rng);
        return;
    }
    // The count is tested first: once the pile is empty the loop ends without looking at a card
    // the seat already held.
    while (deal(seat, 1, rng) == 1 && !takes(hands[seat][handSize[seat] - 1])) {}
}

// Acts on current, so callers must first give the turn to the seat whose draw this was.
void World::afterDraw() {
    if (drawAndPlay) {
        drew = true;
    } else {
        current = seatAfter(current, 1);
        drew = false;
    }
}

void World::drawFourAnswer(int victim, Rng& rng) {
    // The hard computer challenges a player that still holds four cards or more.
    if (drawFourPlayer >= 0 && handSize[drawFourPlayer] >= 4) {
        // A challenge that succeeds costs the player 4 cards and leaves the victim a full turn.
        // One that fails costs the victim 6, the 4 owed and 2 more.
        if (drawFourHeldColour) {
            deal(drawFourPlayer, 4, rng);
            current = victim;
            drew = false;
        } else {
            deal(victim, 6, rng);
            afterDraw();
        }
        return;
    }
    deal(victim, 4, rng);
    afterDraw();
}

void World::sevenOrZero(int seat, Kind played) {
    if (valueOf(played) == kCardValue7) {
        int with = -1;
        for (int s = 1; s < seats; ++s) {
            const int other = seatAfter(seat, s);
            // Strictly fewer, so of equal hands the nearest in the direction of play is taken:
            // with 3 and 3 cards, the next seat.
            if (with < 0 || handSize[other] < handSize[with]) with = other;
        }
        std::swap(hands[seat], hands[with]);
        std::swap(handSize[seat], handSize[with]);
        return;
    }
    // Every hand passes on to the next seat in the direction of play.
    Kind before[kMostSeats][kMostCards];
    int sizes[kMostSeats];
    // All hands are copied first, because writing a hand to its new seat would destroy one not yet
    // moved.
    for (int s = 0; s < seats; ++s) {
        std::copy(hands[s], hands[s] + handSize[s], before[s]);
        sizes[s] = handSize[s];
    }
    for (int s = 0; s < seats; ++s) {
        const int to = seatAfter(s, 1);
        std::copy(before[s], before[s] + sizes[s], hands[to]);
        handSize[to] = sizes[s];
    }
}

void World::askForJumpIn(int player, Kind played, Rng& rng) {
    // From the seat after the one to move, round to the card's player.
    for (int s = 1; s < seats; ++s) {
        const int seat = seatAfter(current, s);
        if (seat == player) continue;
        // The match is on kind, so both value and colour must be the same. The first holder found
        // plays, and its own play asks again; each jump uses up a card, so the chain ends.
        if (int k = positionOf(seat, played); k >= 0) {
            play(seat, k, kCardColorBlack, rng);
            return;
        }
    }
}

void World::play(int seat, int position, CardColor named, Rng& rng) {
    const Kind kind = hands[seat][position];
    const CardValue value = valueOf(kind);
    if (value == kCardValueDraw4) {
        drawFourPlayer = seat;
        drawFourHeldColour = false;
        // Looked at before the card leaves the hand and before colour changes, as the challenge is
        // about the colour under the draw four. The draw four itself is black and does not count.
        for (int k = 0; k < handSize[seat]; ++k) {
            if (colourOf(hands[seat][k]) == colour) drawFourHeldColour = true;
        }
    }
    remove(seat, position);
    discards[discardCount++] = kind;
    if (value == kCardValueTwister) {
        shielded = seat;  // the colour in force stays: the twister takes the colour under it
    } else {
        colour = namesAColour(value) ? named : colourOf(kind);
    }
    top = kind;
    drew = false;
    // A draw two on a stack of 2 makes 4 owed. The stack is cleared here and set again only if the
    // victim can pass it on.
    const int owed = stacked + (value == kCardValueDraw2 ? 2 : value == kCardValueDraw4 ? 4 : 0);
    const bool stackedUnder = stacked > 0;
    stacked = 0;
    // The win comes before any penalty or swap: owed cards are not dealt, so they add nothing to
    // the points, and a last card of 7 or 0 moves no hands.
    if (handSize[seat] == 0) {
        winner = seat;
        return;
    }
    if (house.sevenZero && (value == kCardValue7 || value == kCardValue0)) sevenOrZero(seat, kind);

    if (value == kCardValueReverse) {
        direction ^= 1;
        // The direction is turned first, so seatAfter already goes the new way. Between two
        // players a reverse gives the same seat another turn.
        current = seats == 2 ? seat : seatAfter(seat, 1);
    } else {
        current = seatAfter(seat, value == kCardValueSkip ? 2 : 1);
    }
    if (owed > 0) {
        const int victim = current;
        // The shield is tested before stacking: a shielded victim hands a draw two on to the seat
        // after it even if it could have added its own.
        if (value == kCardValueDraw2 && victim == shielded) {
            deal(seatAfter(victim, 1), owed, rng);
            afterDraw();
        } else if (house.stacking && positionOfValue(victim, value) >= 0) {
            // The turn stays with the victim, whose next move answers the stack.
            stacked = owed;
        } else if (value == kCardValueDraw4 && house.challenge && !stackedUnder) {
            // Not after a stack, since the answer deals fixed numbers of 4 or 6 and not the sum
            // owed.
            drawFourAnswer(victim, rng);
        } else {
            deal(victim, owed, rng);
            afterDraw();
        }
        return;
    }
    if (house.jumpIn && isJumpInCard(value)) askForJumpIn(seat, kind, rng);
}

int World::positionOfValue(int seat, CardValue value) const {
    for (int k = 0; k < handSize[seat]; ++k) {
        if (valueOf(hands[seat][k]) == value) return k;
    }
    return -1;
}

void World::move(Rng& rng) {
    const int seat = current;
    if (stacked > 0) {
        // The hard computer always passes stacked draws on when it can.
        if (int k = positionOfValue(seat, valueOf(top)); k >= 0) {
            play(seat, k, colourFor(seat), rng);
        } else {
            deal(seat, stacked, rng);
            stacked = 0;
            afterDraw();
        }
        return;
    }
    CardColor named = kCardColorBlack;
    if (const int k = hardChoice(seat, named); k >= 0) {
        play(seat, k, named, rng);
    } else if (drew) {
        // The seat has already drawn this turn and still cannot play, so it passes.
        drew = false;
        current = seatAfter(seat, 1);
    } else {
        pileDraw(seat, rng);
        afterDraw();
    }
}

// The limit is needed because a round can stall, with the pile dry and every seat passing. The
// result is then negative, for no winner.
int World::playOut(Rng& rng, int maxMoves) {
    for (int moves = 0; winner < 0 && moves < maxMoves; ++moves) move(rng);
    return winner;
}

}  // namespace expert
