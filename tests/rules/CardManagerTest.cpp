// Card records and the deck: picture names, the pile, deals and refills, the starting card and
// the discard record.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <span>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "rules/QVCCardManager.h"
#include "RulesFixtures.h"

namespace {

using rules_test::entryOf;

// Copies the indexes out of the span, which owns nothing, so a test can keep the list while later
// deals change the deck behind it.
std::vector<int> indexesOf(std::span<const CardIndex> indexes) { return {indexes.begin(), indexes.end()}; }

// Keeps the order of the array. The cast is unchecked, so pass only arrays that hold QVCCardInfo
// objects, such as the ones the deck's deal methods return.
std::vector<int> cardIndexes(const engine::Array* cards) {
    std::vector<int> out;
    for (engine::Ref* object : *cards) out.push_back(static_cast<QVCCardInfo*>(object)->index);
    return out;
}

TEST(CardInfo, PictureNamesFollowValueAndCurrentColour) {
    QVCString* owner = QVCString::create("P0");
    struct Case {
        CardValue value;
        CardColor color;
        CardColor chosen;  // applied with updateColorInfoForSpecialCard when not black
        const char* image;
        const char* colour;
        const char* valuePicture;
    };
    // The rows cover a card printed in a colour, a black card left black, and a black card given a
    // colour. A wild left black has a picture name with no colour in it, while a draw4 given blue
    // becomes qv_blue_draw4.png and reports the blue colour picture.
    const Case cases[] = {
        {kCardValue7, kCardColorRed, kCardColorBlack, "qv_red_7.png", "qv_colour_red.png", "qv_number_7.png"},
        {kCardValue0, kCardColorYellow, kCardColorBlack, "qv_yellow_0.png", "qv_colour_yellow.png", "qv_number_0.png"},
        {kCardValueSkip, kCardColorGreen, kCardColorBlack, "qv_green_skip.png", "qv_colour_green.png", "qv_special_skip.png"},
        {kCardValueReverse, kCardColorBlue, kCardColorBlack, "qv_blue_reverse.png", "qv_colour_blue.png", "qv_special_reverse.png"},
        {kCardValueDraw2, kCardColorRed, kCardColorBlack, "qv_red_draw2.png", "qv_colour_red.png", "qv_special_draw2.png"},
        {kCardValueWild, kCardColorBlack, kCardColorBlack, "qv_wild.png", "qv_colour_black.png", "qv_special_wild.png"},
        {kCardValueDraw4, kCardColorBlack, kCardColorBlue, "qv_blue_draw4.png", "qv_colour_blue.png", "qv_special_draw4.png"},
        {kCardValueTwister, kCardColorBlack, kCardColorGreen, "qv_green_twister.png", "qv_colour_green.png", "qv_special_twister.png"},
        // A number card keeps its colour whatever is asked.
        {kCardValue3, kCardColorGreen, kCardColorRed, "qv_green_3.png", "qv_colour_green.png", "qv_number_3.png"},
    };
    for (const Case& c : cases) {
        QVCCardInfo* card = QVCCardInfo::create(5, c.value, c.color, owner);
        if (c.chosen != kCardColorBlack) card->updateColorInfoForSpecialCard(c.chosen);
        std::string out;
        // The name comes back both as the return value and through the out parameter, so both are
        // checked.
        EXPECT_EQ(card->getImageName(&out), c.image);
        EXPECT_EQ(out, c.image);
        EXPECT_EQ(card->getCardColorName(), c.colour) << c.image;
        EXPECT_EQ(card->getCardValuename(), c.valuePicture) << c.image;
        // Expected to be the black picture in every row, even for the red 7 and for the draw4 that
        // was turned blue: this name does not follow the card's current colour.
        EXPECT_EQ(card->getSpecialCardColorName(), "qv_colour_black.png");
        EXPECT_EQ(card->location, QVCCardInfo::kLocationInPlay);
        // Compares pointers, not text: the card refers to the very string object it was created
        // with.
        EXPECT_EQ(card->playerId.get(), owner);
    }
    // This test has no fixture to drain the pool for it, so it does so itself once the last card
    // has been checked.
    engine::AutoreleasePool::shared().drain();
}

// SetUp creates the deck but does not fill it. Each test calls initCardManagerWithTwisterMode
// itself, because the mode decides how many cards the pile gets.
class CardManagerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Has to come before a test initialises the deck, since the card data is read from a file
        // found through the search paths.
        rules_test::useGameAssets();
        // A fixed seed gives a test the same deals on each run, so a failure can be repeated.
        engine::random::seed(1234);
        deck = QVCCardManager::create();
    }
    void TearDown() override {
        // Lets go of the fixture's reference first, so that the drain below is not left with a
        // deck still held from here.
        deck = nullptr;
        engine::AutoreleasePool::shared().drain();
        // The generator is shared by the whole program. Without this, tests that run later would
        // inherit the fixed sequence.
        engine::random::seedFromSystem();
    }

    std::size_t pileCount() const { return deck->getIndexOfCardsInPile().size(); }

    engine::RefPtr<QVCCardManager> deck;
    // The fixture holds plain pointers to the two names and no reference of its own, so the pool
    // must not be drained in the middle of a test that still uses them.
    QVCString* alice = QVCString::create("Alice");
    QVCString* bob = QVCString::create("Bob");
};

// The total of 112 is made up of four colours with one 0 and two each of the twelve values from 1
// to draw2, which is 4 x 25 = 100, plus four wilds, four draw4 and four twisters.
TEST_F(CardManagerTest, DataFileHoldsTheStandardDeckPlusFourTwisters) {
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    ASSERT_EQ(deck->getNumberOfCardEntries(), 112u);
    ASSERT_EQ(pileCount(), 112u);
    // The pile starts in entry order, and every entry's index is its own number.
    std::vector<int> expected(112);
    for (int k = 0; k < 112; ++k) expected[static_cast<std::size_t>(k)] = k;
    EXPECT_EQ(indexesOf(deck->getIndexOfCardsInPile()), expected);

    // Asking for the full 112 is how the test gets to see each card. It also empties the pile,
    // which the last check relies on.
    engine::Array* all = deck->getNumberOfCardsForPlayer(112, alice);
    int perColourValue[5][16] = {};
    for (engine::Ref* object : *all) {
        auto* card = static_cast<QVCCardInfo*>(object);
        // The colour is used as a row number below. A fatal check ends the test before a value
        // outside the five rows can index the array.
        ASSERT_GE(card->color, kCardColorBlack);
        ASSERT_LE(card->color, kCardColorBlue);
        ++perColourValue[card->color][card->value];
    }
    // Starts at green because black, the lowest colour, holds only the special cards counted
    // separately below.
    for (int colour = kCardColorGreen; colour <= kCardColorBlue; ++colour) {
        EXPECT_EQ(perColourValue[colour][0], 1);
        for (int value = 1; value <= kCardValueDraw2; ++value) EXPECT_EQ(perColourValue[colour][value], 2);
    }
    EXPECT_EQ(perColourValue[kCardColorBlack][kCardValueWild], 4);
    EXPECT_EQ(perColourValue[kCardColorBlack][kCardValueDraw4], 4);
    EXPECT_EQ(perColourValue[kCardColorBlack][kCardValueTwister], 4);
    EXPECT_EQ(pileCount(), 0u);
}

TEST_F(CardManagerTest, TwisterModeDecidesWhetherTwistersAreDealt) {
    for (GameTwisterMode mode : {kGameTwisterDisabled, kGameTwisterEnabled}) {
        // A new deck for each mode, so the second pass does not start from the hands and the empty
        // pile of the first.
        deck = QVCCardManager::create();
        // Must exist before the deck is initialised, because the count line is written during that
        // call.
        engine::LogCapture log;
        deck->initCardManagerWithTwisterMode(mode);
        const bool enabled = mode == kGameTwisterEnabled;
        // The newline belongs to the expected text: it pins the end of the number, so a count such
        // as 1120 would not pass for 112.
        EXPECT_TRUE(log.contains(enabled ? "indexOfCardsInPile.count:112\n" : "indexOfCardsInPile.count:108\n"));
        int twisters = 0;
        // Asks for 112 in both modes. With twisters off the pile holds only 108, and the deal then
        // returns what there is instead of failing.
        for (engine::Ref* object : *deck->getNumberOfCardsForPlayer(112, alice)) {
            if (static_cast<QVCCardInfo*>(object)->value == kCardValueTwister) ++twisters;
        }
        EXPECT_EQ(twisters, enabled ? 4 : 0);
    }
}

// The starting card lies face up without having been dealt: it shows in the last four discards,
// but it is not taken from the pile, not entered in the discard record and not counted as under
// play.
TEST_F(CardManagerTest, OpeningHandsTakeTwentyEightCardsAndTheStartingCardNone) {
    deck->initCardManagerWithTwisterMode(kGameTwisterDisabled);
    QVCCardInfo* start = deck->getCardToBeginPlay();
    ASSERT_NE(start, nullptr);
    EXPECT_LE(start->value, kCardValue9);
    // The starting card belongs to no player. It carries this fixed text as its owner, so a lookup
    // by a player's name does not find it.
    EXPECT_EQ(start->playerId->getString(), "specialFirstCardDraw");
    EXPECT_EQ(pileCount(), 108u);
    EXPECT_EQ(deck->getIndexOfCardsDiscarded().size(), 0u);
    ASSERT_EQ(deck->getLastFourDiscardedCards()->count(), 1u);
    EXPECT_EQ(deck->getLastFourDiscardedCards()->objectAtIndex(0), start);

    std::set<int> seen;
    for (int player = 0; player < 4; ++player) {
        engine::Array* hand = deck->getDealCardsForPlayer(QVCString::create(rules_test::seatName(player)));
        EXPECT_EQ(hand->count(), 7u);
        // insert reports false in second when the index is already in the set, which catches a
        // card dealt to two hands or twice to one.
        for (int index : cardIndexes(hand)) EXPECT_TRUE(seen.insert(index).second) << "dealt twice: " << index;
    }
    // Four hands of seven leave 108 - 28 = 80. The starting card makes no difference to either
    // number.
    EXPECT_EQ(pileCount(), 80u);
    EXPECT_EQ(deck->getNumberOfCardsUnderPlay(), 28u);
    // The starting card is not one of the hands.
    for (const QVCHand& hand : deck->getHands()) EXPECT_EQ(std::find(hand.begin(), hand.end(), start), hand.end());
}

// Alice is dealt three cards, Bob two, then Alice two more. Her hand must read as her first three
// followed by her last two, with Bob's deal in between leaving no trace.
TEST_F(CardManagerTest, HandsListCardsInDealingOrderAndMatchOwnersByText) {
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    std::vector<int> expected = cardIndexes(deck->getNumberOfCardsForPlayer(3, alice));
    deck->getNumberOfCardsForPlayer(2, bob);
    for (int index : cardIndexes(deck->getNumberOfCardsForPlayer(2, alice))) expected.push_back(index);

    // A different string object with the same text. Matching owners by pointer would find no cards
    // for it.
    QVCString* aliceAgain = QVCString::create("Alice");
    EXPECT_EQ(cardIndexes(deck->getAllCardInfoForPlayer(aliceAgain)), expected);
    EXPECT_EQ(deck->getTotalNumberOfCardsForPlayer(aliceAgain), 5);
    EXPECT_EQ(deck->getTotalNumberOfCardsForPlayer(bob), 2);
    // A name that was never dealt to gives zero, not an error.
    EXPECT_EQ(deck->getTotalNumberOfCardsForPlayer(QVCString::create("Carol")), 0);
}

TEST_F(CardManagerTest, DiscardKeepsTheFourNewestOnTopAndRecordsEveryIndex) {
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    engine::Array* hand = deck->getNumberOfCardsForPlayer(6, alice);
    std::vector<int> played;
    for (std::size_t k = 0; k < 5; ++k) {
        // The array returned by the deal is separate from the hand. It still holds all six cards
        // after the discards, so positions in it stay valid here and in the comparison below.
        auto* card = hand->objectAtIndexAs<QVCCardInfo>(k);
        deck->discardCardWithCardInfo(card);
        played.push_back(card->index);
        EXPECT_EQ(card->location, QVCCardInfo::kLocationDiscarded);
    }
    engine::Array* top = deck->getLastFourDiscardedCards();
    ASSERT_EQ(top->count(), 4u);
    // The newest card comes first: position 0 is the fifth card played, hand[4], and position 3 is
    // hand[1]. The first one played, hand[0], has been pushed out.
    for (std::size_t k = 0; k < 4; ++k) EXPECT_EQ(top->objectAtIndex(k), hand->objectAtIndex(4 - k));
    // The record runs the other way, oldest first, and still has all five indexes. The refill
    // depends on this order to tell old discards from new ones.
    EXPECT_EQ(indexesOf(deck->getIndexOfCardsDiscarded()), played);
    EXPECT_EQ(deck->getTotalNumberOfCardsForPlayer(alice), 1);
    // The list handed out is a copy.
    top->removeAllObjects();
    EXPECT_EQ(deck->getLastFourDiscardedCards()->count(), 4u);
}

// Empties the pile down to `pileLeft`, then discards `discards` of the dealt cards, oldest first.
struct RefillCase {
    std::size_t pileLeft;
    // At most 112 - pileLeft, because the discards are taken from the cards dealt to empty the
    // pile.
    std::size_t discards;
    int asked;
    std::size_t dealt;      // cards returned
    std::size_t moved;      // indexes that went back from the discard record to the pile
    // Equals pileLeft + moved - dealt. With 1 in the pile, 7 discards and 7 asked for, 2 move
    // back, 3 are dealt and 0 remain.
    std::size_t pileAfter;
};

class RefillTest : public CardManagerTest, public ::testing::WithParamInterface<RefillCase> {};

// A refill happens only when the pile holds fewer cards than were asked for. It moves the discards
// beyond the newest five, so 12 discards give back 7 and 5 give back none.
TEST_P(RefillTest, ShortPileTakesBackAllButTheFiveNewestDiscards) {
    const RefillCase& c = GetParam();
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    engine::Array* dealt = deck->getNumberOfCardsForPlayer(static_cast<int>(112 - c.pileLeft), alice);
    ASSERT_EQ(pileCount(), c.pileLeft);
    std::vector<int> discarded;
    for (std::size_t k = 0; k < c.discards; ++k) {
        auto* card = dealt->objectAtIndexAs<QVCCardInfo>(k);
        discarded.push_back(card->index);
        deck->discardCardWithCardInfo(card);
    }
    // Taken before the deal under test, which may change both the pile and the discard record. The
    // oldest discards are then added by hand to model the refilled pile.
    std::vector<int> expectedPile = indexesOf(deck->getIndexOfCardsInPile());
    expectedPile.insert(expectedPile.end(), discarded.begin(), discarded.begin() + static_cast<long>(c.moved));

    engine::Array* result = deck->getNumberOfCardsForPlayer(c.asked, bob);
    EXPECT_EQ(result->count(), c.dealt);
    EXPECT_EQ(pileCount(), c.pileAfter);
    // The moved indexes leave from the front of the record. What stays is the newest part, still
    // in the order it was discarded.
    EXPECT_EQ(indexesOf(deck->getIndexOfCardsDiscarded()),
              std::vector<int>(discarded.begin() + static_cast<long>(c.moved), discarded.end()));
    // Every card dealt came from the pile as it stood after the refill.
    for (int index : cardIndexes(result)) {
        EXPECT_NE(std::find(expectedPile.begin(), expectedPile.end(), index), expectedPile.end()) << index;
    }
    // Bob had no cards before, so his total is exactly what this deal gave him, even when that is
    // less than he asked for.
    EXPECT_EQ(deck->getTotalNumberOfCardsForPlayer(bob), static_cast<int>(c.dealt));
}

INSTANTIATE_TEST_SUITE_P(Deals, RefillTest,
                         ::testing::Values(RefillCase{2, 12, 4, 4, 7, 5},    // 2 + 7 oldest = 9, deal 4
                                           RefillCase{10, 12, 4, 4, 0, 6},   // enough: no refill
                                           RefillCase{2, 5, 4, 2, 0, 0},     // five discards never move
                                           RefillCase{1, 7, 7, 3, 2, 0},     // short even after refill
                                           RefillCase{0, 0, 3, 0, 0, 0},     // nothing anywhere
                                           RefillCase{3, 9, 7, 7, 4, 0}));   // exactly enough after refill

// A card's index has one record for the deck's life: dealt again after a refill it is that record
// made new, a wild without the colour it was given the last time.
TEST_F(CardManagerTest, ACardDealtAgainIsItsRecordDealtAfresh) {
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    int wildIndex = -1;
    for (const CardIndex index : deck->getIndexOfCardsInPile()) {
        // A pile index is looked up in the card data because the pile holds only numbers. Any wild
        // will do, so the loop simply keeps the last one it meets.
        const QVCCardData::Card* entry = deck->getCardData()->cardWithIndex(index);
        if (entry && entry->value == kCardValueWild) wildIndex = index;
    }
    ASSERT_GE(wildIndex, 0);
    QVCCardInfo* wild = deck->dealCardWithIndex(wildIndex, alice);
    ASSERT_NE(wild, nullptr);
    // Gives the wild a colour that must be gone when the card is dealt the next time.
    wild->updateColorInfoForSpecialCard(kCardColorBlue);
    deck->discardCardWithCardInfo(wild);
    // Five newer discards, then a pile run dry: the wild is the one index the refill moves back.
    engine::Array* others = deck->getNumberOfCardsForPlayer(5, alice);
    for (engine::Ref* object : *others) deck->discardCardWithCardInfo(static_cast<QVCCardInfo*>(object));
    // Asks for exactly what the pile holds, which empties it without a refill. The wild is
    // therefore still in the discard record, the oldest of six, when the next card is asked for.
    deck->getNumberOfCardsForPlayer(static_cast<int>(pileCount()), bob);
    const QVCHand* hand = deck->getHandOfPlayer(bob);
    ASSERT_NE(hand, nullptr);
    // Read before the deal. The hand pointer refers to Bob's live hand, so the same call
    // afterwards sees the new card.
    const int wildsBefore = hand->countOfValue(kCardValueWild);
    // The pile is empty and 6 - 5 = 1 discard can move back, so the one card dealt has to be the
    // wild.
    EXPECT_EQ(deck->getNumberOfCardsForPlayer(1, bob)->count(), 1u);
    // Checked through the old pointer: the deal reuses the same record and changes its owner, so a
    // pointer kept from an earlier deal shows the new state.
    EXPECT_EQ(wild->playerId.get(), bob);
    EXPECT_EQ(wild->color, kCardColorBlack);
    EXPECT_EQ(wild->location, QVCCardInfo::kLocationInPlay);
    EXPECT_TRUE(deck->isInItsOwnersHand(wild));
    EXPECT_EQ(hand->countOfValue(kCardValueWild), wildsBefore + 1);
}

// A hand's counts by colour and value are those of its cards, whatever was dealt and played.
TEST_F(CardManagerTest, HandCountsFollowEveryDealAndDiscard) {
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    QVCString* owners[] = {alice, bob, QVCString::create("Carol")};
    // The moves are random but follow from the seed in SetUp. Three owners over 400 moves use up
    // the pile many times short of a fresh deck, so refilled cards are counted too.
    for (int move = 0; move < 400; ++move) {
        QVCString* owner = owners[engine::random::arc4random() % 3];
        // Null for an owner without a hand. Such an owner is always dealt cards, as there is
        // nothing to discard.
        const QVCHand* hand = deck->getHandOfPlayer(owner);
        if (hand && engine::random::arc4random() % 2 == 0) {
            QVCCardInfo* card = (*hand)[engine::random::arc4random() % hand->size()];
            // A wild is named on its way out: it still counts as dealt until it has gone.
            card->updateColorInfoForSpecialCard(kCardColorYellow);
            deck->discardCardWithCardInfo(card);
            EXPECT_FALSE(deck->isInItsOwnersHand(card));
        } else {
            deck->getNumberOfCardsForPlayer(1 + static_cast<int>(engine::random::arc4random() % 3), owner);
        }
        for (QVCString* who : owners) {
            const QVCHand* held = deck->getHandOfPlayer(who);
            int colours[QVCHand::kColours] = {};
            int values[QVCHand::kValues] = {};
            // An owner without a hand is treated as having an empty list, and the held test in the
            // two loops below then skips the comparison.
            for (const QVCCardInfo* card : held ? held->cards() : std::vector<QVCCardInfo*>()) {
                EXPECT_TRUE(deck->isInItsOwnersHand(card));
                const QVCCardData::Card* entry = deck->getCardData()->cardWithIndex(card->index);
                ASSERT_NE(entry, nullptr);
                // The colour is taken from the card data and not from the card, whose colour can
                // change when a wild is named. The hand counts a card under the colour it was
                // dealt with.
                ++colours[entry->color];
                ++values[card->value];
            }
            for (std::size_t c = 0; c < QVCHand::kColours && held; ++c) {
                // A fatal check, so the test stops at the first move after which a count is wrong
                // and names that move.
                ASSERT_EQ(held->countOfColour(static_cast<CardColor>(c)), colours[c]) << "move " << move;
            }
            for (std::size_t v = 0; v < QVCHand::kValues && held; ++v) {
                ASSERT_EQ(held->countOfValue(static_cast<CardValue>(v)), values[v]) << "move " << move;
            }
        }
    }
}

TEST_F(CardManagerTest, MissingDataFileLeavesAnEmptyDeckThatNeverFails) {
    // Replaces the search paths arranged in SetUp, so the initialisation below finds no card data.
    engine::FileUtils::shared().setSearchPaths({});
    engine::LogCapture log;
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    EXPECT_EQ(pileCount(), 0u);
    EXPECT_TRUE(log.contains("indexOfCardsInPile.count:0\n"));
    // An empty deck has no starting card and answers null, while the deals below still return an
    // array, only an empty one.
    EXPECT_EQ(deck->getCardToBeginPlay(), nullptr);
    EXPECT_EQ(deck->getDealCardsForPlayer(alice)->count(), 0u);
    EXPECT_EQ(deck->getLastFourDiscardedCards()->count(), 0u);
}

TEST_F(CardManagerTest, StartingCardIsNeverSpecial) {
    // 76 of the 112 cards are number cards, so an unrestricted draw would pass a single try about
    // two times in three. Fifty seeds make such luck very unlikely.
    for (std::uint64_t s = 0; s < 50; ++s) {
        engine::random::seed(s);
        deck = QVCCardManager::create();
        deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
        QVCCardInfo* start = deck->getCardToBeginPlay();
        ASSERT_NE(start, nullptr);
        EXPECT_LE(start->value, kCardValue9);
        EXPECT_NE(start->color, kCardColorBlack);
    }
}

TEST_F(CardManagerTest, ChosenCardsComeOutOfThePileOnce) {
    deck->initCardManagerWithTwisterMode(kGameTwisterEnabled);
    QVCCardInfo* card = deck->dealCardWithIndex(entryOf(kCardValueSkip, kCardColorYellow, 1), alice);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->value, kCardValueSkip);
    EXPECT_EQ(card->color, kCardColorYellow);
    // The index has already left the pile, so asking for it again gives null and takes no other
    // card in its place: the pile goes from 112 to 111, not 110.
    EXPECT_EQ(deck->dealCardWithIndex(card->index, bob), nullptr);
    EXPECT_EQ(pileCount(), 111u);
}

}  // namespace
