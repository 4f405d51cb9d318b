// The twister-protection badge.
#include "table/QVUITwisterProtection.h"

#include "engine/Animate.h"
#include "engine/Animation.h"
#include "engine/CompositeActions.h"
#include "engine/Sprite.h"

// Makes a node that holds one picture and, when its animation can be loaded, repeats that
// animation on it without end.
QVUITwisterProtection* QVUITwisterProtection::create() {
    return engine::createInitialised<QVUITwisterProtection>(
        [](QVUITwisterProtection& badge) { return badge.initTwisterMode(); });
}

bool QVUITwisterProtection::initTwisterMode() {
    if (!QVUIObject::init()) return false;
    engine::Sprite* badge = engine::Sprite::createWithSpriteFrameName("twister_protection_1.png");
    // A missing picture still counts as success: the caller gets an empty node, and the animation
    // is not loaded, as there is nothing to run it on.
    if (!badge) return true;
    addChild(badge, 0);
    setContentSize(badge->getContentSize());
    badgeAnimation_ = loadPlistForAnimationWithName("twister_protection_animation", "game_animation");
    if (badgeAnimation_)
        badge->runAction(engine::RepeatForever::create(engine::Animate::create(badgeAnimation_.get(), false)));
    return true;
}
