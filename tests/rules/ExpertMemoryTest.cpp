// The expert's memory of the hidden hands: what a pass, a play and a draw to play say of the
// cards held then, and that cards arriving later are free of it.
#include <gtest/gtest.h>

#include <vector>

#include "rules/ExpertMemory.h"

namespace {

using expert::bit;
using expert::kindOf;
using expert::Memory;

const expert::KindMask kNotOnRedFive = expert::kAnyKind & ~expert::fittingKinds(kCardValue5, kCardColorRed);

TEST(ExpertMemoryTest, APassBindsTheCardsHeldThenAndNotTheCardsDrawnAfter) {
    Memory memory;
    memory.sawNothingFits(1, kCardValue5, kCardColorRed, 7);
    // Two cards drawn since (a forced draw the memory did not see arrive).
    const std::vector<Memory::Group> groups = memory.groupsOf(1, 9);
    EXPECT_EQ(groups, (std::vector<Memory::Group>{{7, kNotOnRedFive}, {2, expert::kAnyKind}}));
    EXPECT_EQ(groups[0].allowed & bit(kindOf(kCardValue3, kCardColorRed)), 0u) << "red fits red";
    EXPECT_EQ(groups[0].allowed & bit(kindOf(kCardValue5, kCardColorBlue)), 0u) << "a five fits a five";
    EXPECT_EQ(groups[0].allowed & bit(kindOf(kCardValueWild, kCardColorBlack)), 0u) << "a wild fits anything";
    EXPECT_NE(groups[0].allowed & bit(kindOf(kCardValue3, kCardColorBlue)), 0u);
    EXPECT_EQ(memory.groupsOf(2, 7), (std::vector<Memory::Group>{{7, expert::kAnyKind}})) << "other seats";
}

TEST(ExpertMemoryTest, APlayedCardLeavesTheNewestGroupThatMayHoldIt) {
    Memory memory;
    memory.sawNothingFits(1, kCardValue5, kCardColorRed, 3);
    // A red card can only have come from the free group; a blue three from the newest one.
    memory.sawPlay(1, kindOf(kCardValue3, kCardColorRed), 5);
    EXPECT_EQ(memory.groupsOf(1, 4), (std::vector<Memory::Group>{{3, kNotOnRedFive}, {1, expert::kAnyKind}}));
    memory.sawPlay(1, kindOf(kCardValue3, kCardColorBlue), 4);
    EXPECT_EQ(memory.groupsOf(1, 3), (std::vector<Memory::Group>{{3, kNotOnRedFive}}));
    // A card no group may hold (a human who passed holding it): the newest group gives it.
    memory.sawPlay(1, kindOf(kCardValue5, kCardColorRed), 3);
    EXPECT_EQ(memory.groupsOf(1, 2), (std::vector<Memory::Group>{{2, kNotOnRedFive}}));
}

TEST(ExpertMemoryTest, ADrawToPlayEndsWithTheOneCardThatFits) {
    Memory memory;
    memory.sawDrawToPlay(2, 4, true, kCardValue5, kCardColorRed, 6);
    const expert::KindMask fitting = expert::fittingKinds(kCardValue5, kCardColorRed);
    EXPECT_EQ(memory.groupsOf(2, 10),
              (std::vector<Memory::Group>{{6, expert::kAnyKind}, {3, expert::kAnyKind & ~fitting}, {1, fitting}}));
    memory.forgetRound();
    memory.sawDrawToPlay(2, 3, false, kCardValue5, kCardColorRed, 0);
    EXPECT_EQ(memory.groupsOf(2, 3), (std::vector<Memory::Group>{{3, expert::kAnyKind & ~fitting}}))
        << "a dry pile: none of them fits";
}

TEST(ExpertMemoryTest, HandsThatChangeSeatsTakeWhatWasSeenOfThemAlong) {
    Memory memory;
    memory.sawNothingFits(0, kCardValue5, kCardColorRed, 2);
    memory.sawHandsSwapped(0, 3);
    EXPECT_EQ(memory.groupsOf(3, 2), (std::vector<Memory::Group>{{2, kNotOnRedFive}}));
    memory.sawHandsPassedOn(4, true);
    EXPECT_EQ(memory.groupsOf(0, 2), (std::vector<Memory::Group>{{2, kNotOnRedFive}})) << "from seat 3 to seat 0";
    memory.sawHandsPassedOn(4, false);
    EXPECT_EQ(memory.groupsOf(3, 2), (std::vector<Memory::Group>{{2, kNotOnRedFive}}));
}

}  // namespace
