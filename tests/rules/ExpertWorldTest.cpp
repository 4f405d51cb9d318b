// The expert's compact rules: each card's effect as the match controller plays it, with the house
// rules, on small hand-made rounds.
#include <gtest/gtest.h>

#include <initializer_list>
#include <vector>

#include "rules/ExpertWorld.h"

namespace {

using expert::kindOf;
using expert::World;

constexpr expert::Kind kRed5 = kindOf(kCardValue5, kCardColorRed);
constexpr expert::Kind kRed7 = kindOf(kCardValue7, kCardColorRed);
constexpr expert::Kind kRed0 = kindOf(kCardValue0, kCardColorRed);
constexpr expert::Kind kRedSkip = kindOf(kCardValueSkip, kCardColorRed);
constexpr expert::Kind kRedReverse = kindOf(kCardValueReverse, kCardColorRed);
constexpr expert::Kind kRedDraw2 = kindOf(kCardValueDraw2, kCardColorRed);
constexpr expert::Kind kBlueDraw2 = kindOf(kCardValueDraw2, kCardColorBlue);
constexpr expert::Kind kBlue3 = kindOf(kCardValue3, kCardColorBlue);
constexpr expert::Kind kDraw4 = kindOf(kCardValueDraw4, kCardColorBlack);

// Seat 0 to move on a red nine; every seat holds three blue threes after its own cards, and the
// pile holds twenty of them.
World round(int seats, std::initializer_list<std::vector<expert::Kind>> hands, HouseRules house = {}) {
    World w;
    w.seats = seats;
    w.house = house;
    w.top = kindOf(kCardValue9, kCardColorRed);
    w.colour = kCardColorRed;
    int seat = 0;
    for (const std::vector<expert::Kind>& hand : hands) {
        for (expert::Kind kind : hand) w.hands[seat][w.handSize[seat]++] = kind;
        ++seat;
    }
    for (int s = 0; s < seats; ++s) {
        for (int k = 0; k < 3; ++k) w.hands[s][w.handSize[s]++] = kBlue3;
    }
    for (int k = 0; k < 20; ++k) w.pile[w.pileSize++] = kBlue3;
    return w;
}

struct After {
    int current;
    std::vector<int> sizes;
    int stacked = 0;
    int direction = 0;
};

void expectAfter(const World& w, const After& after) {
    EXPECT_EQ(w.current, after.current);
    EXPECT_EQ(std::vector<int>(w.handSize, w.handSize + w.seats), after.sizes);
    EXPECT_EQ(w.stacked, after.stacked);
    EXPECT_EQ(w.direction, after.direction);
}

TEST(ExpertWorldTest, EachCardMovesTheTurnAsTheControllerDoes) {
    struct Case {
        const char* what;
        World world;
        int shielded;
        After after;
    };
    const HouseRules stacking{.stacking = true};
    const Case cases[] = {
        {"a number", round(4, {{kRed5}}), -1, {1, {3, 3, 3, 3}}},
        {"a skip at two players", round(2, {{kRedSkip}}), -1, {0, {3, 3}}},
        {"a reverse at two players", round(2, {{kRedReverse}}), -1, {0, {3, 3}, 0, 1}},
        {"a reverse at four", round(4, {{kRedReverse}}), -1, {3, {3, 3, 3, 3}, 0, 1}},
        {"a draw two, drawn and the turn lost", round(4, {{kRedDraw2}}), -1, {2, {3, 5, 3, 3}}},
        {"a draw two on a shield, passed on", round(4, {{kRedDraw2}}), 1, {2, {3, 3, 5, 3}}},
        {"a draw two stacked on its victim", round(4, {{kRedDraw2}, {kBlueDraw2}}, stacking), -1, {1, {3, 4, 3, 3}, 2}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        World w = c.world;
        w.shielded = c.shielded;
        expert::Rng rng{1};
        w.play(0, 0, kCardColorBlack, rng);
        expectAfter(w, c.after);
    }
}

TEST(ExpertWorldTest, AStackedDrawIsAnsweredOrTakenWhole) {
    World w = round(4, {{kRedDraw2}, {kBlueDraw2}}, {.stacking = true});
    expert::Rng rng{1};
    w.play(0, 0, kCardColorBlack, rng);
    w.move(rng);  // seat 1 passes the four on to seat 2, who holds no draw two
    expectAfter(w, {3, {3, 3, 7, 3}});
}

TEST(ExpertWorldTest, AChallengedDrawFourCostsWhoeverWasWrong) {
    const HouseRules challenge{.challenge = true};
    // Seat 0 held a red card, the colour in force: it draws four and seat 1 plays on.
    World held = round(4, {{kDraw4, kRed5}}, challenge);
    expert::Rng rng{1};
    held.play(0, 0, kCardColorGreen, rng);
    expectAfter(held, {1, {8, 3, 3, 3}});
    EXPECT_EQ(held.colour, kCardColorGreen);
    // Seat 0 held no red card: the challenger draws six and loses its turn.
    World fair = round(4, {{kDraw4, kBlueDraw2}}, challenge);
    fair.play(0, 0, kCardColorGreen, rng);
    expectAfter(fair, {2, {4, 9, 3, 3}});
    // Down to three cards, the draw four is taken without a challenge.
    World few = round(4, {{kDraw4}}, challenge);
    few.play(0, 0, kCardColorGreen, rng);
    expectAfter(few, {2, {3, 7, 3, 3}});
}

TEST(ExpertWorldTest, AnIdenticalCardJumpsInAndPlayGoesOnFromItsPlayer) {
    World w = round(4, {{kRedSkip}, {}, {kRedSkip}}, {.jumpIn = true});
    expert::Rng rng{1};
    w.play(0, 0, kCardColorBlack, rng);
    // Seat 2 was to move anyway; seat 3 is asked first and holds none; seat 1, skipped, neither.
    expectAfter(w, {2, {3, 3, 4, 3}});
    World jump = round(4, {{kRedSkip}, {}, {}, {kRedSkip}}, {.jumpIn = true});
    jump.play(0, 0, kCardColorBlack, rng);
    // Seat 3 jumps in, and its skip passes seat 0 by.
    expectAfter(jump, {1, {3, 3, 3, 3}});
}

TEST(ExpertWorldTest, ASevenSwapsWithTheFewestCardsAndAZeroPassesEveryHandOn) {
    const HouseRules sevenZero{.sevenZero = true};
    World seven = round(4, {{kRed7, kRed5}, {kRed5}, {}, {kRed5, kRed5}}, sevenZero);
    expert::Rng rng{1};
    seven.play(0, 0, kCardColorBlack, rng);
    expectAfter(seven, {1, {3, 4, 4, 5}});
    World zero = round(4, {{kRed0, kRed5}, {kRed5}, {}, {kRed5, kRed5}}, sevenZero);
    zero.play(0, 0, kCardColorBlack, rng);
    expectAfter(zero, {1, {5, 4, 4, 3}});
}

}  // namespace
