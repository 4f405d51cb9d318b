// The expert computer's rules state: one round held in small integers, cheap to copy and to play
// out. A card is its kind (colour and value, see ExpertKinds.h); the seats play the hard
// computer's choices, with the house rules the match plays.
#pragma once

#include <cstdint>

#include "rules/ExpertKinds.h"
#include "rules/GameVocabulary.h"

namespace expert {

// splitmix64: the expert's own random numbers, never the match's.
struct Rng {
    std::uint64_t state = 0;
    std::uint32_t next() {
        std::uint64_t z = (state += 0x9e3779b97f4a7c15ULL);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
        return static_cast<std::uint32_t>((z ^ (z >> 31)) >> 32);
    }
    int below(int bound) { return static_cast<int>(next() % static_cast<std::uint32_t>(bound)); }
};

struct World {
    static constexpr int kMostSeats = 4;
    static constexpr int kMostCards = 112;
    static constexpr int kDiscardsKeptOnRefill = 5;

    // The options of the match.
    int seats = 2;
    bool drawAndPlay = false;
    HouseRules house;

    Kind hands[kMostSeats][kMostCards] = {};
    int handSize[kMostSeats] = {};
    Kind pile[kMostCards] = {};
    int pileSize = 0;
    Kind discards[kMostCards] = {};  // this round's, oldest first; the top card is the last
    int discardCount = 0;

    Kind top = 0;
    CardColor colour = kCardColorRed;  // the colour in force
    int direction = 0;                 // 0: towards higher seats
    int current = 0;
    int shielded = -1;  // the seat a twister protects
    int stacked = 0;    // cards the current seat owes and may still answer
    bool drew = false;  // draw and play: the current seat drew and now plays or passes
    // The last draw four's player, and whether that player held the colour in force then.
    int drawFourPlayer = -1;
    bool drawFourHeldColour = false;
    int winner = -1;

    // Seat `steps` places on in the direction of play.
    int seatAfter(int from, int steps) const {
        const int step = direction == 0 ? steps : -steps;
        return ((from + step) % seats + seats) % seats;
    }
    bool takes(Kind kind) const { return fits(kind, valueOf(top), colour); }

    // Plays the seat's card at that hand position; a wild or draw four names the colour. Every
    // effect follows, up to the move of the next seat (forced draws, stacking, a challenge, a
    // jump-in, the seven and the zero).
    void play(int seat, int position, CardColor named, Rng& rng);
    // The current seat's move as the hard computer makes it: a play, a draw, a pass, or the answer
    // to draws owed.
    void move(Rng& rng);
    // Moves until the round is over or maxMoves are made; the winner, or -1.
    int playOut(Rng& rng, int maxMoves);

    // The hard computer's card for the seat (the hand position), -1 for none; the colour it names.
    int hardChoice(int seat, CardColor& named) const;
    CardColor colourFor(int seat) const;
    // The points of every card in the other seats' hands.
    int pointsFor(int seat) const;

private:
    int deal(int seat, int count, Rng& rng);
    void pileDraw(int seat, Rng& rng);
    void afterDraw();
    void drawFourAnswer(int victim, Rng& rng);
    int positionOf(int seat, Kind kind) const;
    int positionOfValue(int seat, CardValue value) const;
    void sevenOrZero(int seat, Kind played);
    void askForJumpIn(int player, Kind played, Rng& rng);
    void remove(int seat, int position);
};

}  // namespace expert
