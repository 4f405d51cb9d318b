// The play-direction indicator.
#include "table/QVUIGameDirectn.h"

#include "engine/CompositeActions.h"
#include "engine/Sprite.h"
#include "engine/TransformActions.h"
#include "engine/core/Log.h"
#include "table/WidgetPlacement.h"

// Builds the indicator with its arrow as a child and at rest; it turns only after one of the two
// direction methods is called. The spin is run on the arrow, so the node itself, whose box a
// dropped card is tested against, stays still.
QVUIGameDirectn* QVUIGameDirectn::create() {
    return engine::createInitialised<QVUIGameDirectn>([](QVUIGameDirectn& indicator) { return indicator.init(); });
}

bool QVUIGameDirectn::init() {
    ENGINE_LOG("Game Direction init");
    if (!QVUIObject::init()) return false;
    engine::Sprite* arrow = engine::Sprite::createWithSpriteFrameName("game_direction.png");
    if (arrow) {
        placeAtHalfItsSize(arrow);
        // This size is what gives the drop area its extent.
        setContentSize(arrow->getContentSize());
    }
    setAnchorPoint({0.5f, 0.5f});
    setScale(getFinalScaleFactor(false));
    if (arrow) addChild(arrow, 21, kArrowTag);
    return true;
}

void QVUIGameDirectn::directionAnimationClockwise() { spin(true); }

void QVUIGameDirectn::directionAnimationAntiClockwise() { spin(false); }

void QVUIGameDirectn::spin(bool clockwise) {
    auto* arrow = dynamic_cast<engine::Sprite*>(getChildByTag(kArrowTag));
    if (!arrow) return;
    // The running spin repeats forever and would go on turning the arrow beside the new one. The
    // angle is not reset, so the new spin starts from where the arrow stands.
    arrow->stopAllActions();
    arrow->setFlipX(!clockwise);
    arrow->runAction(engine::RepeatForever::create(engine::RotateBy::create(kTurnSeconds, clockwise ? 360.0f : -360.0f)));
}
