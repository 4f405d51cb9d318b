// The finger at the human's seat.
#include "tests/support/HumanSeat.h"

#include "engine/Director.h"
#include "engine/TouchDispatcher.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameLogic.h"
#include "screens/QVUILSinglePlayerGameLayer.h"
#include "table/QVCChangeColorOption.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "tests/support/ScreenFixture.h"
#include "tests/support/TableStaging.h"
#include "ui/QVUIGameButton.h"

namespace testsupport {

namespace {

using Table = QVUILSinglePlayerGameLayer;

// Picks the human's next action from what the table shows and performs it as touches through the
// shared dispatcher. nextMove only looks: it hands back a closure, and nothing is touched until
// the caller runs it. Points arrive in game coordinates and are converted to view coordinates just
// before dispatch. The closures hold raw pointers to the table, its nodes and this seat, so one
// must be run while these still exist.
engine::Vec2 toView(engine::Vec2 at) { return engine::Director::shared().convertToUI(at); }
engine::TouchDispatcher& touches() { return engine::Director::shared().touchDispatcher(); }

bool isWild(const QVCCardInfo* card) { return card->value == kCardValueWild || card->value == kCardValueDraw4; }

}  // namespace

void HumanSeat::touchBegan(engine::Vec2 at) { touches().touchBegan(0, toView(at)); }
void HumanSeat::touchMoved(engine::Vec2 at) { touches().touchMoved(0, toView(at)); }
void HumanSeat::touchEnded(engine::Vec2 at) { touches().touchEnded(0, toView(at)); }

void HumanSeat::tap(const engine::Node* node) {
    const engine::Vec2 at = ScreenFixture::centreOf(node);
    touchBegan(at);
    touchEnded(at);
}

std::function<void()> HumanSeat::nextMove(Table* table) const {
    // lastMove is written ahead of each test, so whichever return is taken leaves the matching
    // value behind. A new branch needs its own assignment before its test, and its position sets
    // its priority.
    lastMove = Move::Board;
    if (engine::Node* board = table->getChildByTag(Table::kScoreBoardTag)) return [board] { tap(board); };
    lastMove = Move::Colour;
    if (engine::Node* chooser = table->getChildByTag(Table::kColourChooserTag))
        return [chooser] { tap(chooser->getChildByTag(QVCChangeColorOption::kRedTag)); };
    lastMove = Move::Pass;
    auto* pass = dynamic_cast<QVUIGameButton*>(table->getChildByTag(Table::kPassButtonTag));
    if (pass && pass->isRegisteredForTouches()) return [pass] { tap(pass); };
    lastMove = Move::None;
    if (!table->isHumansTurn() || table->isCardAnimating || table->isPaused || table->isDrawingCards ||
        table->dealQueue)
        return {};
    const engine::Array* valid =
        QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(table->localPlayerId(), table->gameInfo);
    QVUICardLayer* chosen = nullptr;
    for (engine::Ref* item : *table->cardLayerDisplayedForPlayer(table->localPlayerId())) {
        auto* card = static_cast<QVUICardLayer*>(item);
        if (!valid->containsObject(card->cardInfo) || !card->isRegisteredForTouches()) continue;
        // The first playable card is kept. With preferWilds the first wild replaces an ordinary
        // choice and then stays: from a 5, a wild and a draw-four, all playable, the wild is
        // dragged.
        if (!chosen || (preferWilds && isWild(card->cardInfo) && !isWild(chosen->cardInfo))) chosen = card;
    }
    lastMove = Move::Play;
    if (chosen) return [this, table, chosen] { drag(table, chosen); };
    lastMove = Move::Draw;
    auto* pile = dynamic_cast<QVUICardPile*>(table->getChildByTag(Table::kDrawPileTag));
    if (pile && pile->isEnabled()) return [pile] { tap(pile); };
    lastMove = Move::None;
    return {};
}

void HumanSeat::drag(Table* table, QVUICardLayer* card) const {
    const engine::Vec2 from = visiblePointOf(card);
    const engine::Vec2 to = ScreenFixture::centreOf(table->getChildByTag(Table::kDirectionTag));
    touchBegan(from);
    // The midpoint makes the drag two moves, from (100, 50) to (500, 350) by way of (300, 200),
    // and gives halfWay its moment.
    touchMoved((from + to) * 0.5f);
    if (halfWay) halfWay();
    touchMoved(to);
    touchEnded(to);
}

}  // namespace testsupport
