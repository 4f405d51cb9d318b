// The card sprite: its pictures, its looks and the drag that plays it.
#include "table/QVUICardLayer.h"

#include <string>

#include "engine/ActionInstant.h"
#include "engine/CompositeActions.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TransformActions.h"
#include "engine/core/Log.h"
#include "rules/QVCCardInfo.h"
#include "services/QVCSoundMgr.h"
#include "table/WidgetPlacement.h"
#include "ui/Touches.h"

namespace {

constexpr float kSpinSeconds = 1.0f;
// How far a shake swings to each side, in the card's widths.
constexpr float kShakeSwing = 0.08f;
// The face and value of a card marked as not playable: darkened, beyond the usual dimming.
constexpr engine::Color3B kNotPlayableTint{120, 120, 130};
constexpr int kOutlineZOrder = 30;  // over the face and the value
// How far a finger may stray and still tap, in the card's widths.
constexpr float kTapSlop = 0.25f;

}  // namespace

QVUICardLayer* QVUICardLayer::create(QVCCardInfo* card, bool enableTouch, CardSpriteProtocol* delegate) {
    return engine::createInitialised<QVUICardLayer>(
        [&](QVUICardLayer& sprite) { return sprite.initWithCardInfo(card, enableTouch, delegate); });
}

QVUICardLayer* QVUICardLayer::createFaceDown(QVCCardInfo* card, CardSpriteProtocol* delegate) {
    return engine::createInitialised<QVUICardLayer>(
        [&](QVUICardLayer& sprite) { return sprite.initWithCardInfoforOtherPlayers(card, delegate); });
}

bool QVUICardLayer::initWithCardInfo(QVCCardInfo* card, bool enableTouch, CardSpriteProtocol* owner) {
    if (!QVUIObject::init()) return false;
    cardInfo = card;
    delegate = owner;
    setAnchorPoint({0.5f, 0.5f});
    addFaceAndValue(card->getCardColorName());
    // The face's size becomes the card's own, and the hit, cover and drop tests all measure
    // against it. When the face picture is missing the size is left as it was.
    if (const engine::Node* face = getChildByTag(kFaceTag)) setContentSize(face->getContentSize());
    isTouchEnabled = enableTouch;
    if (enableTouch) touches().addTargetedHandler(this, 0, true);
    setScale(getFinalScaleFactor(false));
    return true;
}

bool QVUICardLayer::initWithCardInfoforOtherPlayers(QVCCardInfo* card, CardSpriteProtocol* owner) {
    if (!QVUIObject::init()) return false;
    cardInfo = card;
    delegate = owner;
    setAnchorPoint({0.5f, 0.5f});
    addFace("qv_back_face.png");
    if (const engine::Node* face = getChildByTag(kFaceTag)) setContentSize(face->getContentSize());
    setScale(getFinalScaleFactor(false));
    return true;
}

void QVUICardLayer::addFace(const std::string& frame) {
    engine::Sprite* face = engine::Sprite::createWithSpriteFrameName(frame);
    if (!face) return;
    placeAtHalfItsSize(face);
    addChild(face, 0, kFaceTag);
}

void QVUICardLayer::addFaceAndValue(const std::string& faceFrame) {
    addFace(faceFrame);
    engine::Sprite* value = engine::Sprite::createWithSpriteFrameName(cardInfo->getCardValuename());
    const engine::Node* face = getChildByTag(kFaceTag);
    if (!value) return;
    value->setPosition(face ? face->getPosition() : engine::Vec2());
    // The value lies at z 10 over the face at z 0, so a face swapped in later by updateCardImage
    // still goes beneath it.
    addChild(value, 10, kValueTag);
}

// Only the face is taken away, which suits a face-down card: it has no value picture until
// addFaceAndValue gives it one here.
void QVUICardLayer::flipCardViewToCardValue() {
    removeChildByTag(kFaceTag, true);
    addFaceAndValue(cardInfo->isSpecialColorCard() ? cardInfo->getSpecialCardColorName()
                                                   : cardInfo->getCardColorName());
}

void QVUICardLayer::updateCardImage() {
    removeChildByTag(kFaceTag, true);
    addFace(cardInfo->getCardColorName());
    // The two turns cancel out, so a card lying at 30 degrees goes to 390 and comes back to 30.
    runAction(engine::Sequence::create({engine::RotateBy::create(kSpinSeconds, 360.0f),
                                        engine::RotateBy::create(kSpinSeconds, -360.0f)}));
}

void QVUICardLayer::dimTheCard(bool dim) {
    if (engine::Node* face = getChildByTag(kFaceTag)) face->setOpacity(dim ? kDimmedOpacity : kUndimmedOpacity);
}

void QVUICardLayer::mark(Marking marking) {
    if (marking == marking_) return;
    marking_ = marking;
    removeChildByTag(kOutlineTag, true);
    const engine::Color3B tint = marking == Marking::NotPlayable ? kNotPlayableTint : engine::Color3B::white();
    for (int tag : {kFaceTag, kValueTag})
        if (auto* picture = dynamic_cast<engine::Sprite*>(getChildByTag(tag))) picture->setColor(tint);
    if (marking != Marking::Playable) return;
    engine::Sprite* outline = engine::Sprite::createWithSpriteFrameName("qv_card_outline.png");
    if (!outline) return;
    // Centred on the card as its face is, larger than it: the frame lies round the card's edge.
    outline->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
    addChild(outline, kOutlineZOrder, kOutlineTag);
}

void QVUICardLayer::sendDelegateMsgToPlayCard() {
    QVCSoundMgr::getInstance()->playSoundType(kSoundCardFlip);
    if (!delegate) return;
    delegate->updateCardStateAsAnimating(false);
    delegate->playCard(this);
}

void QVUICardLayer::shake(bool backIntoHand) {
    stopActionByTag(kShakeActionTag);
    const float swing = kShakeSwing * adjustedContentSize().width;
    const float quarter = kShakeSeconds / 6.0f;
    engine::Action* shaking = runAction(engine::Sequence::create(
        {engine::MoveBy::create(quarter, {swing, 0.0f}), engine::MoveBy::create(2.0f * quarter, {-2.0f * swing, 0.0f}),
         engine::MoveBy::create(2.0f * quarter, {2.0f * swing, 0.0f}), engine::MoveBy::create(quarter, {-swing, 0.0f}),
         engine::CallFunc::create([this, backIntoHand] {
             if (backIntoHand && delegate) delegate->reorderAllCards(this);
         })}));
    shaking->setTag(kShakeActionTag);
}

bool QVUICardLayer::onTouchBegan(engine::Touch* touch) {
    if (!isTouchEnabled || !delegate) return false;
    const bool allowed = delegate->isTouchAllowed();
    const engine::Vec2 point = pointInParentOf(this, touch->getLocation());
    if (!boundingBox().containsPoint(point)) return false;
    // The finger is on the card it sees: one of the hand drawn over this one at the point takes it.
    // And one card answers a touch: the hand's fan and pop-up move the others under the finger.
    if (isCoveredAt(point) || touch->getSerial() == lastTouchAnswered_) return false;
    // Only the card under the finger says why it refuses: every card of the hand is asked.
    if (!allowed) return refuse("touch", "table paused");
    lastTouchAnswered_ = touch->getSerial();
    ENGINE_LOG("\nTouched Point X: %f  Y: %f", static_cast<double>(point.x), static_cast<double>(point.y));
    ENGINE_LOG("\nTouched Card: %s", cardInfo->getCardValuename().c_str());
    touchBeganPoint = point;
    delegate->spreadTheCards(this);
    if (cardInfo->location != QVCCardInfo::kLocationInPlay) return refuse("touch", "not in a hand");
    if (!delegate->isCurrPlayerCard(this)) return refuse("touch", "not the human's card");
    const bool humansTurn = delegate->isMoveAllowed(this);
    if (humansTurn && delegate->isCardPlayable(this)) {
        ++dragsBegun_;
        strayed_ = false;
        return true;
    }
    delegate->bringTouchedCardToFront(this);
    if (!humansTurn) return refuse("touch", "not the human's turn");
    // Risen to be seen, it says no and goes back: it cannot be dragged.
    shake(true);
    return refuse("touch", "not playable now");
}

bool QVUICardLayer::refuse(const char* what, const char* why) const {
    ENGINE_LOG("%s refused: card %d, %s", what, cardInfo->index, why);
    return false;
}

bool QVUICardLayer::showsPoint(engine::Vec2 pointInParent) const {
    // Against the card's own turned rectangle, not its upright box: in a fan the boxes overlap far
    // more than the pictures do.
    const engine::Vec2 local = parentToNodeTransform().apply(pointInParent);
    // In the card's own space the picture is an upright rectangle from (0, 0) to its size, edges
    // included: a card of 100 by 140 shows (100, 70) but not (101, 70).
    const engine::Size size = getContentSize();
    return local.x >= 0.0f && local.y >= 0.0f && local.x <= size.width && local.y <= size.height;
}

engine::Vec2 QVUICardLayer::reachablePoint() const {
    const engine::Size size = getContentSize();
    const engine::AffineTransform toParent = nodeToParentTransform();
    const engine::Node* parent = getParent();
    const auto toWorld = [parent](engine::Vec2 point) { return parent ? parent->convertToWorldSpace(point) : point; };
    // Over the card's own picture, from its middle row outwards.
    for (float fy : {0.5f, 0.6f, 0.4f, 0.7f, 0.3f, 0.8f, 0.2f}) {
        // Each row is sampled in steps of 4% of the width, from 4% to 96%, so a card 100 wide is
        // tried at 4, 8 and so on up to 96. A visible strip narrower than one step can be missed.
        for (float fx = 0.04f; fx < 0.97f; fx += 0.04f) {
            const engine::Vec2 point = toParent.apply({fx * size.width, fy * size.height});
            // These are the same box and cover tests that onTouchBegan makes, so the point found
            // is one where the card would not refuse the finger for its place.
            if (boundingBox().containsPoint(point) && !isCoveredAt(point)) return toWorld(point);
        }
    }
    return toWorld(toParent.apply({size.width / 2.0f, size.height / 2.0f}));
}

bool QVUICardLayer::isCoveredAt(engine::Vec2 point) const {
    const engine::Node* parent = getParent();
    if (!parent) return false;
    bool above = false;  // children are in drawing order: those after this one lie over it
    for (const engine::RefPtr<engine::Node>& child : parent->getChildren()) {
        if (child.get() == this) {
            above = true;
            continue;
        }
        if (!above) continue;
        // Only touchable cards count as cover. Face-down cards and cards already dropped have
        // isTouchEnabled false and let the finger through to this one.
        const auto* card = dynamic_cast<const QVUICardLayer*>(child.get());
        if (card && card->isTouchEnabled && card->showsPoint(point)) return true;
    }
    return false;
}

void QVUICardLayer::onTouchMoved(engine::Touch* touch) {
    strayed_ = strayed_ || !isNearItsStart(touch);
    setPosition(pointInParentOf(this, touch->getLocation()));
}

void QVUICardLayer::onTouchEnded(engine::Touch* touch) {
    if (!delegate) return;
    // A tap: the finger never went far, so a drag taken back to where it began is no tap.
    if (delegate->playGesture() != kComfortPlayByDrag && !strayed_ && isNearItsStart(touch)) return endTap(touch);
    // Lifted where it was taken: a tap, not a drop.
    const bool moved = getPosition() != touchBeganPoint;
    if (!moved || !delegate->isCardPlayable(this)) {
        delegate->reorderAllCards(this);
        if (moved) {
            refuse("drop", "not playable now");
            shake(false);
        }
        return;
    }
    const auto* target = getParent() ? dynamic_cast<const QVUIObject*>(getParent()->getChildByTag(kDropTargetTag)) : nullptr;
    if (!target || !target->adjustedBoundingBox().intersectsRect(adjustedBoundingBox())) {
        refuse("drop", "not over the indicator");
        delegate->reorderAllCards(this);
        return;
    }
    playFromTheHand();
}

void QVUICardLayer::playFromTheHand() {
    touches().removeHandler(this);
    getParent()->reorderChild(this, kDroppedZOrder);
    isTouchEnabled = false;
    setPosition(windowSize_.width / 2.0f, windowSize_.height / 2.0f);
    sendDelegateMsgToPlayCard();
}

bool QVUICardLayer::isNearItsStart(const engine::Touch* touch) const {
    const engine::Vec2 stray = touch->getLocation() - touch->getStartLocation();
    const float slop = kTapSlop * adjustedContentSize().width;
    return stray.x * stray.x + stray.y * stray.y <= slop * slop;
}

void QVUICardLayer::endTap(const engine::Touch* touch) {
    if (delegate->playGesture() == kComfortPlayByDoubleTap && !isSecondTap(touch)) {
        // The choice, risen above the rest of the hand, waiting for the second tap.
        delegate->reorderAllCards(this);
        delegate->bringTouchedCardToFront(this);
        return;
    }
    if (delegate->isCardPlayable(this)) return playFromTheHand();
    // It stopped being playable under the finger: it says no where it lies, as a drop does.
    delegate->reorderAllCards(this);
    refuse("tap", "not playable now");
    shake(false);
}

bool QVUICardLayer::isSecondTap(const engine::Touch* touch) {
    // The tap before this one, on any card, was this card's first, and not long ago.
    const bool second = firstTap_ == lastTap_ && getActionByTag(kSecondTapActionTag);
    lastTap_ = touch->getSerial();
    stopActionByTag(kSecondTapActionTag);
    if (second) return true;
    firstTap_ = lastTap_;
    runAction(engine::DelayTime::create(kDoubleTapSeconds))->setTag(kSecondTapActionTag);
    return false;
}
