// The game table: its fixed nodes, its card lists and the layout it applies to them.
#include "table/QVUILGameLayer.h"

#include <vector>

#include "engine/core/Assert.h"
#include "engine/core/Log.h"
#include "rules/QVCCardInfo.h"
#include "rules/QVCGameInfo.h"
#include "rules/QVCGameLogic.h"
#include "rules/QVCPlayerInfo.h"
#include "rules/QVCString.h"
#include "services/ComfortOptions.h"
#include "services/QVCSettingManager.h"
#include "services/QVCSoundMgr.h"
#include "table/QVUICardLayer.h"
#include "table/QVUICardPile.h"
#include "table/QVUIGameDirectn.h"
#include "table/QVUIPlayerDetails.h"
#include "table/QVUIPlayerPlayArea.h"
#include "ui/QVUIGameButton.h"
#include "ui/QVUILBackgroundLayer.h"
#include "ui/Touches.h"

namespace {

// One seat of the table: the tag it is found by later, its picture and its z order. init() walks
// the rows twice, once to create the seats and once to place them.
struct SpaceSpec {
    int tag;
    const char* picture;
    int zOrder;
};

// In the order the table makes them.
constexpr SpaceSpec kSpaces[] = {
    {kSpaceTop, "game_player_others_1.png", 10},
    {kSpaceRight, "game_player_others_1.png", 11},
    {kSpaceBottom, "game_player_user_1.png", 13},
    {kSpaceLeft, "game_player_others_1.png", 12},
};

// Null when there is no sprite or the sprite has no card; otherwise the pointer stays the card's
// own, so no caller releases it.
const QVCString* ownerOf(const QVUICardLayer* sprite) {
    return sprite && sprite->cardInfo ? sprite->cardInfo->playerId.get() : nullptr;
}

// Collects one colour per item in list order, so each position that colourSortOrder returns is an
// index into items. If it returned 2, 0, 1, the result would hold items 2, 0 and 1 in that order.
// The items themselves are shared with the source array, not copied.
engine::Array* sortedBy(const engine::Array* items, int (*colourOf)(const engine::Ref*)) {
    std::vector<int> colours;
    colours.reserve(items->count());
    for (const engine::Ref* item : *items) colours.push_back(colourOf(item));
    engine::Array* sorted = engine::Array::create();
    sorted->reserve(items->count());
    for (std::size_t position : colourSortOrder(colours)) sorted->addObject(items->objectAtIndex(position));
    return sorted;
}

}  // namespace

QVUILGameLayer* QVUILGameLayer::create() {
    return engine::createInitialised<QVUILGameLayer>([](QVUILGameLayer& table) { return table.init(); });
}

// A failed base init returns before the card lists exist, and the destructor relies on that: a
// null handCardSprites_ tells it there are no sprites to take out of touch dispatch.
bool QVUILGameLayer::init() {
    if (!QVUILBaseLayer::init()) return false;
    gameSpeed_ = comfort::gameSpeed();
    if (QVCSettingManager::getInstance()->isSoundOn()) QVCSoundMgr::getInstance()->loadBackgroundSoundForMusic(kMusicBasicTheme);
    handCardSprites_ = engine::Array::create();
    discardCardSprites_ = engine::Array::create();

    QVUILBackgroundLayer* background = QVUILBackgroundLayer::create(QVUILBackgroundLayer::Picture::Menu);
    for (const SpaceSpec& space : kSpaces) {
        QVUIPlayerPlayArea* area = QVUIPlayerPlayArea::create(space.picture);
        addChild(area, space.zOrder, space.tag);
    }
    QVUICardPile* pile = QVUICardPile::create();
    pile->delegate = this;
    QVUIGameButton* question = QVUIGameButton::create("question.png", "question_glow.png", nullptr, true, this);
    question->setPosition(questionButtonPosition(windowSize_));
    addChild(question, 12, kQuestionButtonTag);
    QVUIGameButton* pause = QVUIGameButton::create("btn_pause.png", "btn_pause_glow.png", nullptr, true, this);

    // The casts are used unchecked because the loop above has just added a play area under each of
    // these tags. Flip and quarter turn come before the placing below, which asks each area for
    // its size.
    dynamic_cast<QVUIPlayerPlayArea*>(getChildByTag(kSpaceRight))->flipSpriteX(true);
    dynamic_cast<QVUIPlayerPlayArea*>(getChildByTag(kSpaceTop))->rotateSprite(90.0f);
    for (const SpaceSpec& space : kSpaces) {
        auto* area = dynamic_cast<QVUIPlayerPlayArea*>(getChildByTag(space.tag));
        area->setPosition(playerSpacePosition(space.tag, windowSize_, area->adjustedContentSize()));
    }
    background->setPosition(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
    // The pile is placed from the left seat's bounding box, so this has to follow the loop that
    // positions the seats.
    pile->setPosition(drawPilePosition(getChildByTag(kSpaceLeft)->boundingBox(), pile->adjustedContentSize()));
    pause->setPosition(pauseButtonPosition(pause->adjustedContentSize()));

    // Added after the seats and the question button, yet given z order 0 against their 10 to 13,
    // so the background lies beneath them.
    addChild(background, 0, kBackgroundTag);
    addChild(pile, 42, kDrawPileTag);
    addChild(pause, 12, kPauseButtonTag);
    return true;
}

// Takes the pile and the hand sprites out of touch dispatch while the child nodes and the card
// lists still exist, since members and base classes are destroyed only after this body. Sprites
// that went through moveCardToDiscardPile left dispatch there and are no longer in the hand list.
QVUILGameLayer::~QVUILGameLayer() {
    if (auto* pile = dynamic_cast<QVUICardPile*>(getChildByTag(kDrawPileTag))) touches().removeHandler(pile);
    if (!handCardSprites_) return;  // init failed or never ran: no card was ever shown
    for (engine::Ref* item : *handCardSprites_) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        sprite->isTouchEnabled = false;
        touches().removeHandler(sprite);
    }
}

// --- where things stand --------------------------------------------------------------------------

int QVUILGameLayer::getPlayerSpaceTagForPlayerSeqNo(PlayerSequence seq) const {
    return playerSpaceTagForSeq(seq, gameInfo->localPlayerSeq, gameInfo->getTotalPlayerCount());
}

// A tag with no node under it yields a default geometry instead of a failure, so callers go on
// calculating with default values.
SpaceGeometry QVUILGameLayer::spaceGeometry(int spaceTag) const {
    const auto* space = dynamic_cast<const QVUIObject*>(getChildByTag(spaceTag));
    if (!space) return {};
    return {space->getPosition(), space->adjustedContentSize(), space->boundingBox()};
}

// The card argument is not used; index and hand size decide the place. The hand size comes from
// the match record, while the badge counts the sprites on the table. With 7 cards on record and 3
// shown, the badge says 3 but the card is placed as one of 7, so cards already down need not shift
// as the rest arrive.
CardPostionDetails QVUILGameLayer::calculateSpritePositionDetailsWithCardInfo(QVCCardInfo*, QVCString* playerId,
                                                                              int index, int spaceTag) {
    const int held = gameInfo->cardManager->getTotalNumberOfCardsForPlayer(playerId);
    // An unknown player or one without a badge skips only the refresh; the layout is still
    // returned. The badge of sequence number 2, for example, is looked up under tag 702.
    if (const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(playerId)) {
        if (auto* badge = dynamic_cast<QVUIPlayerDetails*>(getChildByTag(kBadgeTagBase + player->seqNo)))
            badge->updaetCardCount(noOfCardsDisplayedForPlayer(playerId));
    }
    return handCardLayout(spaceTag, index, held, spaceGeometry(spaceTag), windowSize_.height);
}

engine::Vec2 QVUILGameLayer::getFinalPoitionsForCardSpirte(QVUICardLayer* card, CardPostionDetails details,
                                                           int spaceTag) const {
    return cardCentre(spaceTag, details, card->adjustedContentSize());
}

// Lays out the hand as a fan. The index given to the layout is the sprite's place in the
// colour-sorted list, not in handCardSprites_, so a new card slips in among its colour and the
// others move along. Rotation, position and z order are all set afresh, whatever the cards had
// before.
void QVUILGameLayer::rearrangeCardsForPlayer(QVCString* playerId) {
    const QVCPlayerInfo* player = gameInfo->getPlayerInfoForPlayerId(playerId);
    if (!player) return;
    const int spaceTag = getPlayerSpaceTagForPlayerSeqNo(player->seqNo);
    const engine::Array* sprites = cardSpritesDisplayedForPlayer(playerId);
    for (std::size_t i = 0; i < sprites->count(); ++i) {
        auto* sprite = sprites->objectAtIndexAs<QVUICardLayer>(i);
        const CardPostionDetails details =
            calculateSpritePositionDetailsWithCardInfo(sprite->cardInfo, playerId, static_cast<int>(i), spaceTag);
        sprite->setRotation(details.rotation);
        sprite->setPosition(getFinalPoitionsForCardSpirte(sprite, details, spaceTag));
        reorderChild(sprite, static_cast<int>(details.zOrder));
    }
}

void QVUILGameLayer::spreadTheCardsForLocalPlayer() {
    QVCString* local = localPlayerId();
    if (!local) return;
    const engine::Array* sprites = cardSpritesDisplayedForPlayer(local);
    if (sprites->empty()) return;
    auto* first = sprites->objectAtIndexAs<QVUICardLayer>(0);
    const CardPostionDetails details = calculateSpritePositionDetailsWithCardInfo(
        first->cardInfo, local, 0, kSpaceBottom);
    // The fan's height for card 0 becomes the common line of the whole row. It holds no marking
    // shift, so each card's own shift can be added to it below.
    const float y = getFinalPoitionsForCardSpirte(first, details, kSpaceBottom).y;
    const SpaceGeometry bottom = spaceGeometry(kSpaceBottom);
    const int count = static_cast<int>(sprites->count());
    for (int i = 0; i < count; ++i) {
        auto* sprite = sprites->objectAtIndexAs<QVUICardLayer>(static_cast<std::size_t>(i));
        sprite->setRotation(0.0f);
        // The spacing uses the first card's width for every card, which supposes that all sprites
        // of the hand are equally wide.
        sprite->setPosition(spreadCardX(i, count, bottom, first->adjustedContentSize().width),
                            y + markingShift(sprite));
    }
}

// Moves a sprite from the hand list to the front of the discard list, where index 0 is the newest
// card and the one topDiscardSprite returns. The sprite stays a child of the table throughout;
// only its list, touch registration, turn and z order change.
void QVUILGameLayer::moveCardToDiscardPile(QVUICardLayer* card) {
    ENGINE_ASSERT(card != nullptr, "(cardSprite != __null)");
    card->retain();  // across the move from one list to the other
    handCardSprites_->removeObject(card);
    discardCardSprites_->insertObjectAtFront(card);
    card->release();
    touches().removeHandler(card);
    // One card comes in per call, so dropping one is enough: with four shown, a fifth pushes out
    // the last. The sprite leaves its parent first, while the list still holds a reference that
    // keeps it alive.
    if (discardCardSprites_->count() > kDiscardPileShown) {
        auto* oldest = static_cast<QVUICardLayer*>(discardCardSprites_->lastObject());
        oldest->removeFromParentAndCleanup(true);
        discardCardSprites_->removeLastObject();
    }
    // This turn is added to whatever angle the card had, and the z orders below are provisional
    // too; rearrangeDicardPile later replaces both with values that depend only on depth in the
    // pile.
    card->setRotation(card->getRotation() + kDiscardTurnOnMove);
    for (std::size_t i = 0; i < discardCardSprites_->count(); ++i)
        reorderChild(discardCardSprites_->objectAtIndexAs<QVUICardLayer>(i), unsettledDiscardZOrder(i));
}

// Angle and z order are set from the index alone, so calling this again changes nothing. Positions
// are left as they are.
void QVUILGameLayer::rearrangeDicardPile() {
    for (std::size_t i = 0; i < discardCardSprites_->count(); ++i) {
        auto* sprite = discardCardSprites_->objectAtIndexAs<QVUICardLayer>(i);
        sprite->setRotation(discardRotation(i));
        reorderChild(sprite, discardZOrder(i));
    }
}

engine::Array* QVUILGameLayer::sortedCardes(const engine::Array* cards) const {
    return sortedBy(cards, [](const engine::Ref* card) { return static_cast<int>(static_cast<const QVCCardInfo*>(card)->color); });
}

// Reads cardInfo without a check, so every sprite passed in must carry its card.
engine::Array* QVUILGameLayer::sortedCardSprites(const engine::Array* sprites) const {
    return sortedBy(sprites, [](const engine::Ref* sprite) {
        return static_cast<int>(static_cast<const QVUICardLayer*>(sprite)->cardInfo->color);
    });
}

// Counts sprites in the hand list, not cards in the match record: a card dealt on record but not
// yet shown is not counted, and a sprite moved to the discard pile no longer is.
int QVUILGameLayer::noOfCardsDisplayedForPlayer(const QVCString* playerId) const {
    return static_cast<int>(cardLayerDisplayedForPlayer(playerId)->count());
}

// The hand in colour order, which is what layouts index by; cardLayerDisplayedForPlayer gives the
// same sprites in order of creation.
engine::Array* QVUILGameLayer::cardSpritesDisplayedForPlayer(const QVCString* playerId) const {
    return sortedCardSprites(cardLayerDisplayedForPlayer(playerId));
}

// The result is a separate array, so moving a sprite out of handCardSprites_ does not disturb a
// caller that is walking it.
engine::Array* QVUILGameLayer::cardLayerDisplayedForPlayer(const QVCString* playerId) const {
    engine::Array* mine = engine::Array::create();
    for (engine::Ref* item : *handCardSprites_)
        if (sameText(ownerOf(static_cast<QVUICardLayer*>(item)), playerId)) mine->addObject(item);
    return mine;
}

void QVUILGameLayer::showAllPlayerDetails() {
    for (const engine::Ref* item : *gameInfo->players) {
        const auto* player = static_cast<const QVCPlayerInfo*>(item);
        const int tag = kBadgeTagBase + player->seqNo;
        if (getChildByTag(tag)) continue;
        const int spaceTag = getPlayerSpaceTagForPlayerSeqNo(player->seqNo);
        QVUIPlayerDetails* badge = QVUIPlayerDetails::create(player->playerAlias.get(), spaceTag);
        const std::optional<engine::Vec2> place =
            playerBadgePosition(spaceTag, spaceGeometry(spaceTag), badge->adjustedContentSize(), windowSize_.height);
        // Without a place for this seat the badge keeps the position it was created with, but it
        // is still added, so its tag is taken and a later call will not make a second one.
        if (place) badge->setPosition(*place);
        addChild(badge, kBadgeZOrder, tag);
    }
}

void QVUILGameLayer::addGameDirection() {
    if (getChildByTag(kDirectionTag)) return;
    QVUIGameDirectn* direction = QVUIGameDirectn::create();
    direction->setPosition(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
    addChild(direction, kDirectionZOrder, kDirectionTag);
    direction->directionAnimationClockwise();
}

// The marking is read before it is cleared, and the loop does not stop at the first marked card
// because every card has to be cleared.
bool QVUILGameLayer::unmarkHumansHand() {
    QVCString* local = localPlayerId();
    if (!local) return false;
    bool marked = false;
    for (engine::Ref* item : *cardLayerDisplayedForPlayer(local)) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        marked = marked || sprite->marking() != QVUICardLayer::Marking::None;
        sprite->mark(QVUICardLayer::Marking::None);
    }
    return marked;
}

// Negative because up is positive: the card sinks by a fraction of its own height. Callers add it
// to a y they set afresh, so repeated layouts do not sink the card further.
float QVUILGameLayer::markingShift(const QVUICardLayer* card) const {
    return card->marking() == QVUICardLayer::Marking::NotPlayable
               ? -kNotPlayableSink * card->adjustedContentSize().height
               : 0.0f;
}

// --- the card sprites' questions -----------------------------------------------------------------

QVUICardLayer* QVUILGameLayer::topDiscardSprite() const {
    return discardCardSprites_->empty() ? nullptr : discardCardSprites_->objectAtIndexAs<QVUICardLayer>(0);
}

QVCString* QVUILGameLayer::localPlayerId() const {
    const QVCPlayerInfo* local = gameInfo ? gameInfo->getPlayerInfoForSeqNo(gameInfo->localPlayerSeq) : nullptr;
    return local ? local->playerId.get() : nullptr;
}

bool QVUILGameLayer::isLocalPlayer(const QVCString* playerId) const { return sameText(playerId, localPlayerId()); }

// Goes over the whole hand, not just the touched card, so that a card popped up earlier drops back
// to the line. Only y changes; the spread along x is kept.
void QVUILGameLayer::bringTouchedCardToFront(QVUICardLayer* card) {
    const float height = card->adjustedContentSize().height;
    for (engine::Ref* item : *cardSpritesDisplayedForPlayer(ownerOf(card))) {
        auto* sprite = static_cast<QVUICardLayer*>(item);
        sprite->setPosition(sprite->getPositionX(), poppedCardY(sprite == card, height) + markingShift(sprite));
    }
}

// The flight is stopped first, or it would go on moving a card that now belongs to the pile. The
// sprite leaves the hand list before the hand is laid out again, so the fan closes without it, and
// the card's record is updated last, after its owner has been read for that layout.
void QVUILGameLayer::playCard(QVUICardLayer* card) {
    card->stopActionByTag(kHandsFlightActionTag);  // played before its hand had landed
    unmarkHumansHand();  // the turn is played
    moveCardToDiscardPile(card);
    rearrangeCardsForPlayer(card->cardInfo->playerId.get());
    rearrangeDicardPile();
    card->cardInfo->updateCardLocationToDiscardPile();
}

// Asks only whose turn it is or whether a jump-in is open; whether this card fits is decided in
// isCardPlayable.
bool QVUILGameLayer::isMoveAllowed(QVUICardLayer* card) { return isHumansTurn() || mayJumpIn(card->cardInfo); }

bool QVUILGameLayer::isCurrPlayerCard(QVUICardLayer* card) { return isLocalPlayer(ownerOf(card)); }

void QVUILGameLayer::reorderAllCards(QVUICardLayer* card) {
    // Out of turn (a jump-in taken back) the hand folds back into its fan.
    if (isHumansTurn()) {
        spreadTheCardsForLocalPlayer();
        return;
    }
    rearrangeCardsForPlayer(card->cardInfo->playerId.get());
}

// Not a pure question: a yes also lifts the card to kDraggedZOrder, above the rest of the table,
// ready for dragging. Out of turn the answer rests on mayJumpIn alone, which says no unless a game
// screen overrides it.
bool QVUILGameLayer::isCardPlayable(QVUICardLayer* card) {
    if (isCardAnimating || !gameInfo || isChoosingSeat()) return false;
    if (!isHumansTurn()) {
        if (!mayJumpIn(card->cardInfo)) return false;
        reorderChild(card, kDraggedZOrder);
        return true;
    }
    // A null list counts as no valid card. The check looks for the sprite's card record, not the
    // sprite, in the list the rules return.
    const engine::Array* valid = QVCGameLogic::getInstance()->getValidCardsThatCanBePlayed(ownerOf(card), gameInfo);
    if (!valid || !valid->containsObject(card->cardInfo)) return false;
    reorderChild(card, kDraggedZOrder);
    return true;
}

// A sprite from another player's hand is ignored, since only the local hand is ever laid flat.
void QVUILGameLayer::spreadTheCards(QVUICardLayer* card) {
    if (isLocalPlayer(ownerOf(card))) spreadTheCardsForLocalPlayer();
}

ComfortPlayGesture QVUILGameLayer::playGesture() { return comfort::playGesture(); }

void QVUILGameLayer::onGameButtonClick(QVUIGameButton* button) {
    ENGINE_LOG("table button %d pressed", button->getTag());
}
