// The menus' wheel.
#include "screens/MenuWheel.h"

#include <string>

#include "engine/CompositeActions.h"
#include "engine/Director.h"
#include "engine/Sprite.h"
#include "engine/TransformActions.h"
#include "services/QVCGameUtils.h"
#include "ui/QVUIObject.h"

// Lets adjustImageName settle the picture's name, then places, scales and turns the sprite.
// Callers must test for null before they add or measure it.
engine::Sprite* makeMenuWheel() {
    std::string name = "game_wheel.png";
    QVCGameUtils::getInstance()->adjustImageName(&name);
    engine::Sprite* wheel = engine::Sprite::create(name);
    if (!wheel) return nullptr;
    const engine::Size window = engine::Director::shared().winSize();
    wheel->setPosition(0.0f, 0.5f * window.height);
    wheel->setScale(QVUIObject::getFinalScaleFactor(true));
    // Each repeat ends at the angle it began with, so the endless turn shows no jump.
    wheel->runAction(engine::RepeatForever::create(engine::RotateBy::create(kMenuWheelTurnSeconds, 360.0f)));
    return wheel;
}
