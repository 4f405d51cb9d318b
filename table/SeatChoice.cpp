// A seat offered as a choice.
#include "table/SeatChoice.h"

#include <utility>

#include "engine/CompositeActions.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/Touch.h"
#include "engine/TransformActions.h"
#include "engine/core/RefPtr.h"
#include "table/QVUIPlayerDetails.h"
#include "table/WidgetPlacement.h"
#include "ui/Touches.h"

namespace {

// Lays a pulsing light over a seat's badge and turns one completed tap into one call of the given
// callback. Initialising copies the badge's place and size, lights its name and registers for
// touches; a release inside the box unregisters and reports the seat. Leaving the scene undoes the
// registration and the lit name, whether or not a pick was made.
constexpr engine::Color3B kLitName{255, 221, 64};
constexpr engine::Color3B kPlainName{255, 255, 255};

}  // namespace

SeatChoice* SeatChoice::create(QVUIPlayerDetails* badge, PlayerSequence seat, Picked picked) {
    return engine::createInitialised<SeatChoice>(
        [&](SeatChoice& choice) { return choice.initOver(badge, seat, std::move(picked)); });
}

bool SeatChoice::initOver(QVUIPlayerDetails* badge, PlayerSequence seat, Picked picked) {
    if (!QVUIObject::init() || !badge) return false;
    badge_ = badge;
    seat_ = seat;
    picked_ = std::move(picked);
    setAnchorPoint({0.5f, 0.5f});
    // The badge's own box, its name below the picture included: a finger on either picks it.
    setContentSize(badge->adjustedContentSize());
    setScale(1.0f);
    setPosition(badge->getPosition());
    if (engine::Sprite* light = engine::Sprite::createWithSpriteFrameName("qv_card_outline.png")) {
        const engine::Size picture = light->getContentSize();
        // The guard avoids dividing by zero for an empty picture. Each axis is stretched on its
        // own: a 100 by 50 picture over a 200 by 200 box is scaled by 2 and 4.
        if (picture.width > 0.0f && picture.height > 0.0f)
            light->setScale(getContentSize().width / picture.width, getContentSize().height / picture.height);
        placeAtHalfItsSize(light);
        // This replaces any position set by the call above: the light must sit in the middle of
        // the choice's box, which need not match the picture's own size.
        light->setPosition(getContentSize().width / 2.0f, getContentSize().height / 2.0f);
        addChild(light, 0);
    }
    runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::ScaleTo::create(kPulseSeconds, kPulseScale), engine::ScaleTo::create(kPulseSeconds, 1.0f)})));
    lightName(true);
    touches().addTargetedHandler(this, 0, true);
    return true;
}

bool SeatChoice::onTouchBegan(engine::Touch* touch) {
    // The bounding box is in the parent's coordinates, so the touch is converted to those before
    // the test.
    return boundingBox().containsPoint(pointInParentOf(this, touch->getLocation()));
}

void SeatChoice::onTouchEnded(engine::Touch* touch) {
    // A finger that slides off before lifting picks nothing, and the choice stays registered for
    // another try.
    if (!boundingBox().containsPoint(pointInParentOf(this, touch->getLocation()))) return;
    // The answer may take every choice off the table, this one too.
    const engine::RefPtr<SeatChoice> keep(this);
    touches().removeHandler(this);
    // The callback is moved to a local so that it outlives whatever it does to this object. The
    // member is then cleared explicitly, since a moved-from std::function has no specified
    // content, and a second release finds nothing to call.
    Picked picked = std::move(picked_);
    picked_ = nullptr;
    if (picked) picked(seat_);
}

void SeatChoice::onExit() {
    // After a pick the handler has already been removed; this call covers a choice that leaves the
    // scene unpicked.
    touches().removeHandler(this);
    // The name goes back to plain white, the colour the badge gives it when built, not to a
    // remembered one.
    lightName(false);
    QVUIObject::onExit();
}

void SeatChoice::lightName(bool lit) {
    if (auto* name = dynamic_cast<engine::Label*>(badge_->getChildByTag(QVUIPlayerDetails::kNameTag)))
        name->setColor(lit ? kLitName : kPlainName);
}
