// The self-playing finger at the human's seat.
#include "drive/SelfPlayingSeat.h"

#include "drive/TableMoves.h"
#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCCardManager.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/SeatChoice.h"
#include "ui/QVUIGameButton.h"

namespace {

using Table = QVUILSinglePlayerGameLayer;
using Move = Gesture::Move;

// Apart from the mouse's and the fingers' ids, so that a player's own touches never mix with
// the demo's.
constexpr int kFingerTouchId = 1000;
// The pause between press and release, for a caller that keeps the pauses; playNow() sends both at
// once.
constexpr float kTapSeconds = 0.1f;
constexpr int kDragMoves = 6;

// Red is also the answer for any value that is not one of the other three colours.
int chooserTagOf(CardColor colour) {
    switch (colour) {
    case kCardColorGreen: return QVCChangeColorOption::kGreenTag;
    case kCardColorYellow: return QVCChangeColorOption::kYellowTag;
    case kCardColorBlue: return QVCChangeColorOption::kBlueTag;
    default: return QVCChangeColorOption::kRedTag;
    }
}

// Every node must be a SeatChoice, as the cast is not checked; movesOn() puts only those in the
// list. The comparison is strict, so a tie goes to the earlier seat: with 5, 3 and 3 cards, the
// second is chosen. If no seat has a player the result is null, which tap() turns into an empty
// gesture.
const engine::Node* seatWithFewestCards(Table* table, const std::vector<engine::Node*>& seats) {
    const engine::Node* fewest = nullptr;
    int least = 0;
    for (const engine::Node* node : seats) {
        const QVCPlayerInfo* player = table->gameInfo->getPlayerInfoForSeqNo(static_cast<const SeatChoice*>(node)->seat());
        if (!player) continue;
        const int held = table->gameInfo->cardManager->getTotalNumberOfCardsForPlayer(player->playerId);
        if (!fewest || held < least) {
            fewest = node;
            least = held;
        }
    }
    return fewest;
}

// The hard computer's test for a challenge: the draw four's player has cards enough to have held
// the colour.
bool drawFoursPlayerHoldsFour(const Table* table) {
    const QVCCardInfo* top = table->gameInfo->cardManager->getTopDiscardedCard();
    // The count is the one held now, with the draw four already on the discard pile: 4 cards are
    // enough, 3 are not.
    return top && table->gameInfo->cardManager->getTotalNumberOfCardsForPlayer(top->playerId) >= 4;
}

}  // namespace

// The node's centre is read once, here, so the gesture does not follow a node that moves before
// the steps are sent. A null node gives an empty gesture, which tests false.
Gesture Gesture::tap(Move move, const engine::Node* node, float after) {
    if (!node) return {};
    const engine::Vec2 at = node->worldCentre();
    return Gesture(move, {{FingerStep::Phase::Began, at, after}, {FingerStep::Phase::Ended, at, kTapSeconds}});
}

void Gesture::send(const FingerStep& step) {
    engine::Director& director = engine::Director::shared();
    // Steps are kept in the game's points and converted only on sending, as the dispatcher is
    // given view coordinates. All phases carry the same touch id, which ties them together as one
    // finger.
    const engine::Vec2 inView = director.convertToUI(step.at);
    engine::TouchDispatcher& touches = director.touchDispatcher();
    switch (step.phase) {
    case FingerStep::Phase::Began: touches.touchBegan(kFingerTouchId, inView); break;
    case FingerStep::Phase::Moved: touches.touchMoved(kFingerTouchId, inView); break;
    case FingerStep::Phase::Ended: touches.touchEnded(kFingerTouchId, inView); break;
    }
}

void Gesture::playNow() const {
    for (const FingerStep& step : steps_) send(step);
}

// The order of the tests is the order of preference. What lies open over the table comes first,
// then jump-ins, which must stand before the turn test because they are played out of turn. After
// it, a playable card goes before a challenge, the challenge before taking, and pass before the
// pile.
Gesture SelfPlayingSeat::nextMove(Table* table) {
    const TableMoves moves = movesOn(table);
    if (moves.board) return Gesture::tap(Move::Board, moves.board, kBoardReadingSeconds);
    if (moves.chooser) {
        // The colour the hard computer names for this hand: the one it named for the wild it
        // chose, and so also for a chooser found open, as in a continued match.
        const CardColor colour =
            QVCGameLogic::getInstance()->getNewColorChangeForCardsInHand(table->localPlayerId(), table->gameInfo);
        return Gesture::tap(Move::Colour, moves.chooser->getChildByTag(chooserTagOf(colour)), kThinkingSeconds);
    }
    if (!moves.seats.empty()) return Gesture::tap(Move::Seat, seatWithFewestCards(table, moves.seats), kThinkingSeconds);
    // The hard computer always jumps in.
    if (!moves.jumpIns.empty()) return drag(table, moves.jumpIns.front());
    if (!table->isHumanToMove()) return {};
    // With nothing playable the card is null, and control falls through to the buttons and the
    // pile.
    if (QVUICardLayer* card = chosenCard(table, moves.playable)) return drag(table, card);
    if (moves.challenge && drawFoursPlayerHoldsFour(table)) return Gesture::tap(Move::Challenge, moves.challenge, kThinkingSeconds);
    if (moves.take) return Gesture::tap(Move::Take, moves.take, kThinkingSeconds);
    if (moves.pass) return Gesture::tap(Move::Pass, moves.pass, kThinkingSeconds);
    if (moves.pile) return Gesture::tap(Move::Draw, moves.pile, kThinkingSeconds);
    return {};
}

QVUICardLayer* SelfPlayingSeat::chosenCard(Table* table, const std::vector<QVUICardLayer*>& playable) {
    const QVCCardInfo* choice = table->hardComputersCard();
    QVUICardLayer* chosen = nullptr;
    for (QVUICardLayer* sprite : playable) {
        // Cards are matched by the address of their record, not by colour and value.
        if (sprite->cardInfo == choice) chosen = sprite;
        const bool wildChosen = chosen && namesAColour(chosen->cardInfo->value);
        if (preferWilds && namesAColour(sprite->cardInfo->value) && !wildChosen) {
            chosen = sprite;
        }
    }
    // The first playable card, should the choice not be one the finger can take.
    return chosen ? chosen : (playable.empty() ? nullptr : playable.front());
}

// The press waits kThinkingSeconds and the moves share kDragSeconds, so the whole gesture lasts
// about 0.6 + 0.4 = 1 s when its pauses are kept.
Gesture SelfPlayingSeat::drag(Table* table, const QVUICardLayer* card) {
    const engine::Node* indicator = table->getChildByTag(Table::kDirectionTag);
    if (!indicator) return {};
    const engine::Vec2 from = card->reachablePoint();
    const engine::Vec2 to = indicator->worldCentre();
    std::vector<FingerStep> steps{{FingerStep::Phase::Began, from, kThinkingSeconds}};
    for (int i = 1; i <= kDragMoves; ++i) {
        // The cast keeps this from being an integer division, which would give 0 for every move
        // but the last. Counting from 1 leaves out the starting point and makes the sixth move
        // land on the target: from x = 100 to x = 400, the moves go to 150, 200 and so on up to
        // 400.
        const float share = static_cast<float>(i) / kDragMoves;
        steps.push_back({FingerStep::Phase::Moved, from + (to - from) * share, kDragSeconds / kDragMoves});
    }
    // The release needs no pause or travel of its own, as the last move already reached this
    // point.
    steps.push_back({FingerStep::Phase::Ended, to, 0.0f});
    return Gesture(Move::Play, std::move(steps));
}
