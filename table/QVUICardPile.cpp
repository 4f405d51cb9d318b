// The draw pile.
#include "table/QVUICardPile.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/core/Log.h"
#include "table/WidgetPlacement.h"

// The pile starts disabled, already registered for touches and frame updates. Once it is enabled,
// update keeps the picture's animation going and onTouchBegan passes a touch on to the delegate,
// until onExit ends the touch registration.
QVUICardPile* QVUICardPile::create() {
    return engine::createInitialised<QVUICardPile>([](QVUICardPile& pile) { return pile.init(); });
}

bool QVUICardPile::init() {
    if (!QVUIObject::init()) return false;
    engine::Sprite* pile = engine::Sprite::createWithSpriteFrameName("qv_pile_cards_1.png");
    setAnchorPoint({0.5f, 0.5f});
    if (pile) {
        setContentSize(pile->getContentSize());
        placeAtHalfItsSize(pile);
        addChild(pile, 10, kPileSpriteTag);
    }
    pileAnimation_ = loadPlistForAnimationWithName("card_pile_animation", "game_animation");
    enabled_ = false;
    scheduleUpdate();
    engine::Director::shared().touchDispatcher().addTargetedHandler(this, 0, true);
    setScale(getFinalScaleFactor(false));
    return true;
}

// Polled each frame: a new run starts only when the picture has no action running, so runs follow
// one another and never overlap. Disabling stops nothing, it only prevents the next run, so the
// current one plays to its end.
void QVUICardPile::update(float) {
    engine::Node* pile = getChildByTag(kPileSpriteTag);
    if (!pile || !enabled_ || !pileAnimation_ || pile->numberOfRunningActions() > 0) return;
    currentRun_ = pile->runAction(engine::Animate::create(pileAnimation_.get(), false));
}

bool QVUICardPile::onTouchBegan(engine::Touch* touch) {
    if (!boundingBox().containsPoint(pointInParentOf(this, touch->getLocation()))) return false;
    // Returning false leaves the touch unclaimed, so it can reach what lies under the pile.
    if (!enabled_) {
        ENGINE_LOG("pile tap refused: draw pile disabled");
        return false;
    }
    // One touch is enough, whatever the callback's name says. Without a delegate the touch is
    // still claimed.
    if (delegate) delegate->onCardsPileDoubleTapped();
    return true;
}

void QVUICardPile::onExit() {
    engine::Director::shared().touchDispatcher().removeHandler(this);
    QVUIObject::onExit();
}
