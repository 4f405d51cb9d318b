// The headless table's checks of what each move changed: a deck broken in the middle of a round
// is reported in the very step that broke it, with no check of the whole deck in between.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/core/AutoreleasePool.h"
#include "engine/core/FileUtils.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/RefPtr.h"
#include "tools/sim/HeadlessTable.h"
#include "tools/sim/MatchRunner.h"

namespace {

enum class Break { CardIntoTwoHands, PileLosesACard, CardChangesHands };

// Plays by the rules until its fifth card, then breaks the deck once.
class BreakingController : public QVCSinglePlayerGameController {
public:
    BreakingController(QVCSinglePlayerSettings& settings, Break how)
        : QVCSinglePlayerGameController(settings, nullptr), how_(how) {}

    void playCard(QVCCardInfo* card) override {
        QVCSinglePlayerGameController::playCard(card);
        if (++plays_ == 5) breakTheDeck(card);
    }

    bool broke = false;

private:
    void breakTheDeck(QVCCardInfo* played) {
        QVCCardManager* deck = gameInfo->cardManager;
        const int mover = seatOf(played->playerId);
        QVCString* other = gameInfo->getPlayerInfoForSeqNo(static_cast<PlayerSequence>((mover + 1) % 4))->playerId;
        const std::vector<QVCCardInfo*>& hand = *deck->getHandOfPlayer(played->playerId);
        QVCCardInfo* held = hand.front();
        switch (how_) {
            case Break::CardIntoTwoHands: {
                // A second record of a card the mover holds, dealt to the next seat.
                QVCCardInfo* twin = QVCCardInfo::create(held->index, held->value, held->color, other);
                const_cast<engine::Array*>(deck->getCardsUnderPlay())->addObject(twin);
                break;
            }
            case Break::PileLosesACard:
                const_cast<engine::Array*>(deck->getIndexOfCardsInPile())->removeLastObject();
                break;
            case Break::CardChangesHands:
                held->playerId = other;
                break;
        }
        broke = true;
    }

    int seatOf(const QVCString* id) const {
        const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(id);
        return player ? static_cast<int>(player->seqNo) : 0;
    }

    Break how_;
    int plays_ = 0;
};

struct BreakCase {
    Break how;
    const char* reported;  // a part of the failure text
    friend void PrintTo(const BreakCase& c, std::ostream* out) { *out << '"' << c.reported << '"'; }
};

class MoveChecksTest : public ::testing::TestWithParam<BreakCase> {
protected:
    void SetUp() override {
        engine::FileUtils::shared().setSearchPaths({SPECTRA_ASSETS_DIR});
        engine::log::setThreshold(engine::LogLevel::Warning);
    }
    void TearDown() override {
        engine::AutoreleasePool::shared().drain();
        engine::random::seedFromSystem();
    }
};

TEST_P(MoveChecksTest, ABrokenDeckIsReportedAtTheMoveThatBrokeIt) {
    sim::TemporarySettings store;
    store.apply(sim::MatchOptions{});  // four players
    engine::random::seed(17);
    sim::HeadlessTable::Setup setup;
    setup.wholeDeckCheckOneIn = 0;  // only the moves' own checks until the round ends
    sim::HeadlessTable table(setup);
    auto* controller = new BreakingController(store.settings(), GetParam().how);
    controller->autorelease();
    engine::RefPtr<QVCSinglePlayerGameController> kept = controller;

    ASSERT_TRUE(table.begin(controller));
    bool going = true;
    while (going && !controller->broke) going = table.step();
    ASSERT_TRUE(controller->broke) << table.failure();
    EXPECT_FALSE(going) << "the step that broke the deck went on";
    EXPECT_EQ(table.record().rounds, 1);
    EXPECT_NE(table.failure().find(GetParam().reported), std::string::npos) << table.failure();
}

INSTANTIATE_TEST_SUITE_P(
    Breaks, MoveChecksTest,
    ::testing::Values(BreakCase{Break::CardIntoTwoHands, "is in two places"},
                      BreakCase{Break::PileLosesACard, "cards of the deck are nowhere"},
                      BreakCase{Break::CardChangesHands, "belongs to seat"}));

}  // namespace
