// Shared set-ups for the rules tests: the game's card data, fixed match options, and matches
// whose hands and discard pile are chosen card by card.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/RefPtr.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCPlayerInfo.h"
#include "tests/support/FixedSettings.h"

namespace rules_test {

// "P0" for seat 0 and so on.
inline std::string seatName(int seat) { return std::string(1, 'P') + static_cast<char>('0' + seat); }

inline void useGameAssets() { engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR}); }

// The entry number of a card in assets/GameCardsData.plist. Per colour: one 0, then two of each
// from 1 to 9, skip, reverse and draw two (25 entries); then four wilds, four draw fours and four
// twisters. copy picks among equal cards (0 or 1; up to 3 for the black ones).
inline int entryOf(CardValue value, CardColor color, int copy = 0) {
    if (value == kCardValueWild) return 100 + copy;
    if (value == kCardValueDraw4) return 104 + copy;
    if (value == kCardValueTwister) return 108 + copy;
    const int base = (static_cast<int>(color) - 1) * 25;
    if (value == kCardValue0) return base;
    return base + 1 + (static_cast<int>(value) - 1) * 2 + copy;
}

// A match of n players named "P0".."P3" on the game's full deck, with nothing dealt.
class MatchTest : public ::testing::Test {
protected:
    void SetUp() override { useGameAssets(); }
    void TearDown() override {
        game = nullptr;
        engine::AutoreleasePool::shared().drain();
    }

    void makeMatch(int playerCount) {
        game = QVCGameInfo::create();
        game->initNewSinglePlayerGameWithTryoutGame(false, settings);
        for (int seat = 0; seat < playerCount; ++seat) {
            QVCString* id = QVCString::create(seatName(seat));
            QVCPlayerInfo* player = QVCPlayerInfo::create(id, id);
            player->seqNo = static_cast<PlayerSequence>(seat);
            player->isComputer = seat == 0 ? 0 : 1;
            game->addPlayerInfo(player);
        }
    }

    QVCPlayerInfo* seat(int s) const { return game->getPlayerInfoForSeqNo(static_cast<PlayerSequence>(s)); }
    QVCString* idOf(int s) const { return seat(s)->playerId; }

    // Deals this very card from the pile into the seat's hand.
    QVCCardInfo* give(int s, CardValue value, CardColor color, int copy = 0) {
        QVCCardInfo* card = game->cardManager->dealCardWithIndex(entryOf(value, color, copy), idOf(s));
        EXPECT_NE(card, nullptr) << "card already out of the pile";
        if (card) {
            EXPECT_EQ(card->value, value);
            if (value < kCardValueWild) {
                EXPECT_EQ(card->color, color);
            }
        }
        return card;
    }

    // Puts this card on top of the discard pile, as if the given seat had played it.
    QVCCardInfo* discard(int s, CardValue value, CardColor color, int copy = 0,
                         CardColor chosen = kCardColorBlack) {
        QVCCardInfo* card = give(s, value, color, copy);
        if (card && chosen != kCardColorBlack) card->updateColorInfoForSpecialCard(chosen);
        game->updateCardToDicardPile(card);
        return card;
    }

    FixedSettings settings;
    engine::RefPtr<QVCGameInfo> game;
};

}  // namespace rules_test
